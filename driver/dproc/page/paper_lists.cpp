// The paper lists of the property pages.
#include <cstdio>
#include <cstring>
#include <vector>

#include <plat/memory.h>
#include <plat/text.h>
#include <vx/device_model.h>
#include <vx/printer_names.h>

#include <dproc/paper_lists.h>

#include <dproc/feature_table.h>
#include <dproc/page_step_trace.h>

namespace vx::dproc {
namespace {

// Builds the input and output paper tables that the property pages work with. Each table takes the
// model's own papers first, then the custom papers, then the spooler forms. The output list copies
// its form rows out of the finished input list, so the input list has to be built first. Both
// tables live in the page's PageWork, are created on WM_INITDIALOG and released on WM_DESTROY. A
// form's code is this base plus its position in the spooler's list plus one.
constexpr LONG kFormCodeBase = 0x1000;
constexpr DWORD kFormRecordSize = sizeof(FORM_INFO_1W);
constexpr int kDisplayChars = 48;  // 47 characters and a NUL

// Allocates one row more than asked. LPTR zeroes the block, so fields that a filler leaves alone
// read as 0 and the list ends in a zeroed row; BuildOutputPaperList walks the input list without a
// count and stops where OptionIsRow fails. The block must be released with LocalFree.
PaperListEntry* AllocateRows(int rows) {
  return static_cast<PaperListEntry*>(LocalAlloc(LPTR, SIZE_T(rows + 1) * sizeof(PaperListEntry)));
}

// With a model head, the whole head is copied and keyword and code are ignored, which is why
// callers pass nullptr and 0 for them. Without one, only the keyword, value and icon are written,
// and the rest of the head stays zero from the allocation.
void SetHead(PaperListEntry* row, const OptionHead* model_head, LPCSTR keyword, LONG code) {
  if (model_head) {
    row->head = *model_head;
  } else {
    std::snprintf(row->head.szKeyword, sizeof row->head.szKeyword, "%s", keyword);
    row->head.nValue = code;
    row->head.sIcon = kPaperListIcon;
  }
  // Set after the copy, so that the size in a model's head does not stay in a row of this type.
  row->head.nSize = sizeof(PaperListEntry);
  row->nPaperCode = row->head.nValue;
}

void FillCustomRow(PaperListEntry* row, const CustomPaperEntry& paper, LPCSTR keyword) {
  SetHead(row, nullptr, keyword, paper.nPaperCode);
  WCHAR name[kCustomPaperNameUnits + 1];
  CustomPaperName(paper, name);
  lstrcpynW(row->szDisplay, name, kDisplayChars);
  // Custom sizes are a hundred times finer than the row's unit, and the division drops the
  // remainder: 210000 becomes 2100.
  row->nWidth = paper.nWidth / 100;
  row->nLength = paper.nLength / 100;
  row->nMargin[0] = paper.nLeft / 100;
  row->nMargin[1] = paper.nTop / 100;
  // nRight and nBottom are positions measured from the left and top edges, while the row holds
  // margins. With a width of 210000 and nRight at 205000, the right margin is 5000 / 100 = 50.
  row->nMargin[2] = (paper.nWidth - paper.nRight) / 100;
  row->nMargin[3] = (paper.nLength - paper.nBottom) / 100;
  row->wUnit = paper.wUnit;
}

// The caller must have reserved CustomPaperCount rows from rows[0] on. customs is dereferenced
// only inside the loop, so a count of 0 never touches it.
int FillCustomRows(PaperListEntry* rows, const CustomPaperData* customs, LPCSTR keyword) {
  const int count = CustomPaperCount(customs);
  for (int i = 0; i < count; ++i) FillCustomRow(&rows[i], customs->Entry[i], keyword);
  return count;
}

bool SameAsModelPaper(const DeviceModel* model, const SIZEL& size) {
  for (const OptionHead* row = reinterpret_cast<const OptionHead*>(model->pPaperSize); OptionIsRow(row);
       row = OptionNext(row)) {
    auto* paper = reinterpret_cast<const PaperSizeEntry*>(row);
    // The model's size is multiplied up rather than the form's divided down, so only an exact
    // match counts: 2100 matches a form of 210000 but not one of 210050, which division would also
    // have turned into 2100.
    if (paper->nWidth * 100 == size.cx && paper->nLength * 100 == size.cy) return true;
  }
  return false;
}

// The comparison is case-sensitive and uses the full names, not the ones cut to fit a row.
bool NamedLikeAPaper(const DeviceModel* model, const CustomPaperData* customs, LPCWSTR name) {
  for (const OptionHead* row = reinterpret_cast<const OptionHead*>(model->pPaperSize); OptionIsRow(row);
       row = OptionNext(row)) {
    if (lstrcmpW(name, reinterpret_cast<const PaperSizeEntry*>(row)->szDisplay) == 0) return true;
  }
  WCHAR custom[kCustomPaperNameUnits + 1];
  for (int i = 0; i < CustomPaperCount(customs); ++i) {
    CustomPaperName(customs->Entry[i], custom);
    if (lstrcmpW(name, custom) == 0) return true;
  }
  return false;
}

// Room the spooler needs for the printer's form list; 0 when forms cannot be
// listed.
DWORD FormListBytes(LPCWSTR printer_name) {
  HANDLE printer = nullptr;
  if (!OpenPrinterW(const_cast<LPWSTR>(printer_name), &printer, nullptr)) return 0;
  DWORD needed = 0, returned = 0;
  // A call without a buffer is meant to fail: the spooler then reports ERROR_INSUFFICIENT_BUFFER
  // and puts the size it needs in `needed`. A success means there is nothing to list, and the
  // function returns 0 for it as for other errors.
  const BOOL ok = EnumFormsW(printer, 1, nullptr, 0, &needed, &returned);
  // Read before ClosePrinter, which may change the last error.
  const DWORD error = GetLastError();
  ClosePrinter(printer);
  return !ok && error == ERROR_INSUFFICIENT_BUFFER ? needed : 0;
}

// The usable forms of the printer, at most `room` rows.
int FillFormRows(PaperListEntry* rows, int room, LPCWSTR printer_name, const CustomPaperData* customs) {
  const DeviceModel* model = ModuleDeviceModel();
  HANDLE printer = nullptr;
  if (room <= 0 || !OpenPrinterW(const_cast<LPWSTR>(printer_name), &printer, nullptr)) return 0;
  // The size is asked for again because the form list may have changed since FormListBytes. The
  // table was sized from the earlier answer, so `room` is what keeps the loop inside it.
  DWORD needed = 0, returned = 0;
  EnumFormsW(printer, 1, nullptr, 0, &needed, &returned);
  std::vector<BYTE> buffer(needed);
  int filled = 0;
  if (needed != 0 && EnumFormsW(printer, 1, buffer.data(), needed, &needed, &returned)) {
    auto* forms = reinterpret_cast<const FORM_INFO_1W*>(buffer.data());
    for (DWORD i = 0; i < returned && filled < room; ++i) {
      LONG within = 0;
      // A null model also ends here, since IsUsableSpoolerForm refuses every form without one; the
      // margin copy below relies on that.
      if (!IsUsableSpoolerForm(customs, &forms[i], &within)) continue;
      PaperListEntry* row = &rows[filled++];
      // The code follows the position in the spooler's list, not in this table. If form 0 is
      // refused and form 1 accepted, the first row written gets 0x1002.
      SetHead(row, nullptr, "OutServerPaper", kFormCodeBase + LONG(i) + 1);
      // pName points into the local buffer, so the text has to be copied before the function
      // returns.
      lstrcpynW(row->szDisplay, forms[i].pName, kDisplayChars);
      row->nWidth = forms[i].Size.cx / 100;
      row->nLength = forms[i].Size.cy / 100;
      std::memcpy(row->nMargin, model->nUserPaperMargin, sizeof row->nMargin);
      row->bWithinLimits = within;
    }
  }
  ClosePrinter(printer);
  return filled;
}

// Both tests are needed. A form accepted only because it has the size of a model paper carries
// bWithinLimits 0 and stays out of the output list; model and custom rows keep the 0 they were
// allocated with.
bool IsListedForm(const PaperListEntry& row) { return (row.nPaperCode & kFormCodeBase) != 0 && row.bWithinLimits == 1; }

}  // namespace

BOOL ReadCustomPaperData(HANDLE printer, CustomPaperData* out) {
  if (!out) return FALSE;
  std::memset(out, 0, sizeof *out);
  DWORD type = 0, needed = 0;
  const DWORD status = GetPrinterDataW(printer, kCustomPaperDataValue, &type, reinterpret_cast<LPBYTE>(out),
                                       sizeof *out, &needed);
  // A failed read may already have written part of the data, so the record is cleared again and
  // the caller sees either a full read or zeros.
  if (status != ERROR_SUCCESS) std::memset(out, 0, sizeof *out);
  return status == ERROR_SUCCESS;
}

// A form is usable when its size lies within the user paper limits or equals a model paper, and
// its name is not already taken by a model or custom paper. within_limits tells the two size cases
// apart and stays 0 for a refused form.
BOOL IsUsableSpoolerForm(const CustomPaperData* customs, const FORM_INFO_1W* form, LONG* within_limits) {
  if (within_limits) *within_limits = 0;
  const DeviceModel* model = ModuleDeviceModel();
  if (!model || !form || !form->pName) return FALSE;
  const LONG cx = form->Size.cx, cy = form->Size.cy;
  // The limits are inclusive and in the model's coarser unit: a minimum width of 900 admits forms
  // from 90000 on.
  const bool within = cx >= LONG(model->wUserPaperWidthMin) * 100 && cx <= LONG(model->wUserPaperWidthMax) * 100 &&
                      cy >= LONG(model->wUserPaperLengthMin) * 100 && cy <= LONG(model->wUserPaperLengthMax) * 100;
  if (!within && !SameAsModelPaper(model, form->Size)) return FALSE;
  // Such a model takes no form wider than it is long; a square one passes.
  if (model->nPaperLengthLargerThanWidth && cy < cx) return FALSE;
  if (NamedLikeAPaper(model, customs, form->pName)) return FALSE;
  if (within_limits) *within_limits = within ? 1 : 0;
  return TRUE;
}

// Returns the number of rows filled and hands the table to the caller, who frees it. On failure
// *out is null and the count 0. A null printer_name leaves the forms out, whatever with_forms
// says.
int BuildInputPaperList(LPCWSTR printer_name, const CustomPaperData* customs, BOOL with_forms,
                        PaperListEntry** out) {
  if (!out) return 0;
  *out = nullptr;
  const DeviceModel* model = ModuleDeviceModel();
  if (!model) return 0;
  const int model_rows = OptionRowCount(model->pPaperSize);
  const bool forms = printer_name != nullptr && with_forms;
  // The byte count covers the form names as well as the records, so the quotient is an upper bound
  // on the forms. With 40-byte records, three forms and 60 bytes of names need 180 bytes and give
  // room for four rows. Unused rows stay zeroed.
  const int form_rows = forms ? int(FormListBytes(printer_name) / kFormRecordSize) : 0;
  PaperListEntry* rows = AllocateRows(model_rows + CustomPaperCount(customs) + form_rows);
  if (!rows) return 0;
  int filled = 0;
  for (const OptionHead* head = reinterpret_cast<const OptionHead*>(model->pPaperSize); OptionIsRow(head);
       head = OptionNext(head)) {
    auto* paper = reinterpret_cast<const PaperSizeEntry*>(head);
    PaperListEntry* row = &rows[filled++];
    SetHead(row, head, nullptr, 0);
    lstrcpynW(row->szDisplay, paper->szDisplay, kDisplayChars);
    row->nWidth = paper->nWidth;
    row->nLength = paper->nLength;
    std::memcpy(row->nMargin, paper->nMargin, sizeof row->nMargin);
  }
  filled += FillCustomRows(&rows[filled], customs, "CustomPaper");
  if (form_rows > 0) filled += FillFormRows(&rows[filled], form_rows, printer_name, customs);
  *out = rows;
  return filled;
}

int BuildOutputPaperList(const CustomPaperData* customs, const PaperListEntry* input, PaperListEntry** out) {
  if (!out) return 0;
  *out = nullptr;
  const DeviceModel* model = ModuleDeviceModel();
  if (!model) return 0;
  int form_rows = 0;
  // Counts with the same test as the copy loop below, so the table has exactly the room that loop
  // needs. A null input simply gives no form rows.
  for (const PaperListEntry* row = input; row && OptionIsRow(&row->head); ++row) form_rows += IsListedForm(*row);
  const int model_rows = OptionRowCount(model->pOutPaperSize);
  PaperListEntry* rows = AllocateRows(model_rows + CustomPaperCount(customs) + form_rows);
  if (!rows) return 0;
  int filled = 0;
  for (const OptionHead* head = reinterpret_cast<const OptionHead*>(model->pOutPaperSize); OptionIsRow(head);
       head = OptionNext(head)) {
    PaperListEntry* row = &rows[filled++];
    SetHead(row, head, nullptr, 0);
    lstrcpynW(row->szDisplay, reinterpret_cast<const OutPaperSizeEntry*>(head)->szDisplay, kDisplayChars);
  }
  filled += FillCustomRows(&rows[filled], customs, "OutCustomPaper");
  for (const PaperListEntry* row = input; row && OptionIsRow(&row->head); ++row) {
    // The row is copied whole. FillFormRows already gave it the keyword "OutServerPaper", so
    // nothing has to be changed for the output list.
    if (IsListedForm(*row)) rows[filled++] = *row;
  }
  *out = rows;
  return filled;
}

// Returns TRUE only for the call that builds the lists. A page without work data, or one whose
// lists are already built, gets FALSE and is left as it is.
BOOL InitPagePaperLists(const PageContext* page) {
  PageWork* work = GetPageWork(page);
  if (!work || work->bPaperListsBuilt) return FALSE;
  CustomPaperData* customs = nullptr;
  if (IsSheetStateHost(page)) {
    // The custom papers are read straight into the page's work data, so they last beyond this
    // call. For other hosts customs stays null.
    customs = reinterpret_cast<CustomPaperData*>(work->CustomPaperData);
    ReadCustomPaperData(GetPageHPrinter(page), customs);
  }
  const LONG* host_option = GetPageHostOption(page);
  const DevOption* options = GetPageDevOption(page);
  // Spooler forms are listed only when the host option exists and is 0 and the device option asks
  // for server forms.
  const BOOL with_forms = host_option && *host_option == 0 && options && options->UseServerForm;
  WCHAR name[MAX_PATH] = {};
  const bool named = GetPrinterNameByHandle(GetPageHPrinter(page), name, MAX_PATH);
  if (!work->pInPaperList) {
    PaperListEntry* list = nullptr;
    work->nInPaperCount = BuildInputPaperList(named ? name : nullptr, customs, with_forms, &list);
    work->pInPaperList = list;
  }
  if (!work->pOutPaperList) {
    PaperListEntry* list = nullptr;
    // Must follow the input list, whose form rows it copies.
    work->nOutPaperCount =
        BuildOutputPaperList(customs, static_cast<const PaperListEntry*>(work->pInPaperList), &list);
    work->pOutPaperList = list;
  }
  HangPagePaperLists(work->pInPaperList, work->pOutPaperList);
  work->bPaperListsBuilt = 1;
  return TRUE;
}

void FreePagePaperLists(HWND dialog) {
  PageContext* page = GetPageContext(dialog);
  if (PageWork* work = page ? GetPageWork(page) : nullptr) {
    if (work->pInPaperList) LocalFree(work->pInPaperList);
    if (work->pOutPaperList) LocalFree(work->pOutPaperList);
    work->pInPaperList = work->pOutPaperList = nullptr;
    work->nInPaperCount = work->nOutPaperCount = 0;
    // Cleared so that a later InitPagePaperLists builds the lists anew instead of returning early.
    work->bPaperListsBuilt = 0;
  }
  // Runs even when the page has no context or work data, because the lists hung by
  // InitPagePaperLists must not stay in use once they are freed.
  HangModelPaperLists();
}

// WM_INITDIALOG brings the page context in lparam; on WM_DESTROY it is looked up from the window
// instead.
void PagePaperListStep(HWND page, UINT message, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    TracePageStep("InitPagePaperLists");
    InitPagePaperLists(reinterpret_cast<const PageContext*>(lparam));
  } else if (message == WM_DESTROY) {
    TracePageStep("FreePagePaperLists");
    FreePagePaperLists(page);
  }
}

}  // namespace vx::dproc
