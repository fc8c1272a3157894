// The rows of the Custom Paper Setting dialog and what the edits show of the
// edited row; see custom_paper_state.h.
#include <cstring>

#include <plat/commctrl.h>
#include <plat/memory.h>
#include <plat/text.h>
#include <vx/device_model.h>
#include <vx/user_locale.h>

#include <dproc/edit_fields.h>
#include <dproc/hints_tooltips.h>
#include <dproc/page_helpers.h>

#include "custom_paper_state.h"

namespace vx::dproc {
namespace {

constexpr DWORD kRowTextUnits = 96;
constexpr DWORD kValueUnits = 32;

// Set while the dialog writes an edit itself: the change handlers then leave
// the entry alone.
bool g_showing = false;

// Restores the earlier value rather than false, so that a scope ending inside another one leaves
// the flag set for the outer one.
struct ShowScope {
  ShowScope() : was(g_showing) { g_showing = true; }
  ~ShowScope() { g_showing = was; }
  bool was;
};

// The model's range in 0.1 mm, with each bound replaced on its own when the edit's field
// definition has one. kEditNoBound leaves the model's bound in place.
PaperSizeLimits Limits(LONG control, WORD model_min, WORD model_max) {
  PaperSizeLimits limits{model_min, model_max};
  if (const EditFieldDef* def = FindEditFieldDef(control)) {
    if (def->nMinValue != kEditNoBound) limits.nMin = def->nMinValue;
    if (def->nMaxValue != kEditNoBound) limits.nMax = def->nMaxValue;
  }
  return limits;
}

// Anything other than the width edit is taken as the length edit, a convention the size functions
// below share.
LONG SpinOf(LONG edit) { return edit == kPaperWidth ? kPaperWidthSpin : kPaperLengthSpin; }

}  // namespace

// Handed out by reference so that callers can set it. AddPaperRow and DeletePaperRow leave it as
// it is, so whoever adds or removes rows must move it too.
LONG& EditedPaperRow() {
  static LONG row = -1;
  return row;
}

HWND& CustomPaperTooltip() {
  static HWND tooltip = nullptr;
  return tooltip;
}

// Gives a view into the page's work area, not a copy: writes through the pointer change the
// working copy directly. Null when the page has no work area.
CustomPaperData* WorkingPapers(const PageContext* page) {
  PageWork* work = GetPageWork(page);
  return work == nullptr ? nullptr : reinterpret_cast<CustomPaperData*>(work->CustomPaperData);
}

// LB_GETCOUNT answers a negative value on failure; turned into 0, it keeps the row loops from
// running.
int PaperRowCount(HWND dialog) {
  const LRESULT count = SendDlgItemMessageW(dialog, kPaperList, LB_GETCOUNT, 0, 0);
  return count < 0 ? 0 : int(count);
}

// The row owns the entry returned here, so the pointer is good until DeletePaperRow frees it. An
// index outside the list gives null, which is how EditedPaper answers null while the edited row is
// -1.
CustomPaperEntry* PaperRowEntry(HWND dialog, LONG row) {
  if (row < 0 || row >= PaperRowCount(dialog)) return nullptr;
  const LRESULT data = SendDlgItemMessageW(dialog, kPaperList, LB_GETITEMDATA, WPARAM(row), 0);
  return data == -1 ? nullptr : reinterpret_cast<CustomPaperEntry*>(data);
}

CustomPaperEntry* EditedPaper(HWND dialog) { return PaperRowEntry(dialog, EditedPaperRow()); }

BOOL FinePaperSizes() {
  const DeviceModel* model = ModuleDeviceModel();
  return model != nullptr && model->bPaperSizeFigureMFP != 0;
}

// Without a device model both bounds start at 0, and just the field definition can widen them.
PaperSizeLimits PaperWidthLimits() {
  const DeviceModel* model = ModuleDeviceModel();
  return Limits(kPaperWidth, model ? model->wUserPaperWidthMin : 0, model ? model->wUserPaperWidthMax : 0);
}

PaperSizeLimits PaperLengthLimits() {
  const DeviceModel* model = ModuleDeviceModel();
  return Limits(kPaperLength, model ? model->wUserPaperLengthMin : 0, model ? model->wUserPaperLengthMax : 0);
}

LONG PaperFormat(HWND dialog) {
  const CustomPaperEntry* entry = EditedPaper(dialog);
  // A unit of 0 means millimetres and 1 means inches. The entry's own unit wins, so the format
  // changes as soon as wUnit does.
  const WORD unit = entry != nullptr ? entry->wUnit : IsUsMeasure() ? 1 : 0;
  return CustomPaperFormat(unit, FinePaperSizes());
}

// ---- Rows ----------------------------------------------------------------------------
LONG AddPaperRow(HWND dialog, const CustomPaperEntry& entry) {
  // The row gets a heap copy, so it doesn't depend on the caller's entry. DeletePaperRow releases
  // it with LocalFree, which must stay paired with this LocalAlloc.
  auto* copy = static_cast<CustomPaperEntry*>(LocalAlloc(LPTR, sizeof(CustomPaperEntry)));
  if (copy == nullptr) return -1;
  *copy = entry;
  WCHAR text[kRowTextUnits] = {};
  CustomPaperRowText(entry, FinePaperSizes(), text, kRowTextUnits);
  const LRESULT row = SendDlgItemMessageW(dialog, kPaperList, LB_ADDSTRING, 0, LPARAM(text));
  // LB_ERR and LB_ERRSPACE are both negative. No row took the copy over, so it is freed here.
  if (row < 0) {
    LocalFree(copy);
    return -1;
  }
  // Uses the index the list returned, since a sorted list may insert the row somewhere other than
  // the end.
  SendDlgItemMessageW(dialog, kPaperList, LB_SETITEMDATA, WPARAM(row), LPARAM(copy));
  return LONG(row);
}

// A list box has no message to change a row's text, so the row is deleted and inserted again at
// the same index. The entry itself survives and is attached to the new row; calling DeletePaperRow
// here would free it.
void RebuildPaperRow(HWND dialog, LONG row) {
  CustomPaperEntry* entry = PaperRowEntry(dialog, row);
  if (entry == nullptr) return;
  HWND list = GetDlgItem(dialog, kPaperList);
  // Read before the deletion, because deleting the selected row drops the selection; it is put
  // back at the end.
  const LRESULT selected = SendMessageW(list, LB_GETCURSEL, 0, 0);
  WCHAR text[kRowTextUnits] = {};
  CustomPaperRowText(*entry, FinePaperSizes(), text, kRowTextUnits);
  SendMessageW(list, LB_DELETESTRING, WPARAM(row), 0);
  SendMessageW(list, LB_INSERTSTRING, WPARAM(row), LPARAM(text));
  SendMessageW(list, LB_SETITEMDATA, WPARAM(row), LPARAM(entry));
  if (selected >= 0) SendMessageW(list, LB_SETCURSEL, WPARAM(selected), 0);
}

void DeletePaperRow(HWND dialog, LONG row) {
  // The pointer must be fetched before the row goes, as the item data disappears with it. The rows
  // below then move up by one index.
  CustomPaperEntry* entry = PaperRowEntry(dialog, row);
  if (entry == nullptr) return;
  SendDlgItemMessageW(dialog, kPaperList, LB_DELETESTRING, WPARAM(row), 0);
  LocalFree(entry);
}

void FreePaperRows(HWND dialog) {
  // Runs from the last row to the first, so a deletion doesn't shift the rows still to come. It
  // needs the list window to exist, because the pointers to free are kept in its item data.
  for (LONG row = PaperRowCount(dialog) - 1; row >= 0; --row) DeletePaperRow(dialog, row);
}

void WritePaperRows(HWND dialog, CustomPaperData* working) {
  if (working == nullptr) return;
  const int rows = PaperRowCount(dialog);
  // Bounds the copy to the slots of the working copy: with 12 rows and ten slots, the first ten
  // are stored.
  const int count = rows < kCustomPaperMax ? rows : kCustomPaperMax;
  // Cleared first so that deleted papers don't linger behind a shorter list. A row without an
  // entry leaves its slot zeroed but is still counted.
  std::memset(working->Entry, 0, sizeof(working->Entry));
  for (int i = 0; i < count; ++i)
    if (const CustomPaperEntry* entry = PaperRowEntry(dialog, i)) working->Entry[i] = *entry;
  working->wCount = WORD(count);
}

// ---- Showing the edited entry --------------------------------------------------------
void ShowPaperRanges(HWND dialog) {
  const PageContext* page = GetPageContext(dialog);
  const LONG format = PaperFormat(dialog);
  ShowEditRangeText(dialog, page, kPaperWidth, kPaperWidthSpin, kPaperWidthRange, kUnitTenthMm, format);
  ShowEditRangeText(dialog, page, kPaperLength, kPaperLengthSpin, kPaperLengthRange, kUnitTenthMm, format);
}

void ShowPaperUnit(HWND dialog) {
  // Relies on the order of the format constants: both inch formats must stay at or above
  // kUnitHundredthInch, and both millimetre formats below it.
  const bool inch = PaperFormat(dialog) >= kUnitHundredthInch;
  CheckRadioButton(dialog, kPaperUnitMm, kPaperUnitInch, inch ? kPaperUnitInch : kPaperUnitMm);
}

void ShowPaperName(HWND dialog) {
  // SetDlgItemTextW makes the edit send its change notification before it returns. While the scope
  // lives, StorePaperName ignores that and doesn't write the shown text back into the entry.
  ShowScope scope;
  WCHAR name[kCustomPaperNameUnits + 1] = {};
  if (const CustomPaperEntry* entry = EditedPaper(dialog)) CustomPaperName(*entry, name);
  name[kPaperNameChars] = 0;
  SetDlgItemTextW(dialog, kPaperName, name);
}

void ShowPaperSize(HWND dialog, LONG edit) {
  ShowScope scope;
  const CustomPaperEntry* entry = EditedPaper(dialog);
  WCHAR text[kValueUnits] = {};
  if (entry != nullptr) {
    const LONG format = PaperFormat(dialog);
    const bool width = edit == kPaperWidth;
    // Goes through the limits so that an inch value at a bound is shown rounded inward. With no
    // edited entry the text stays empty and the edit is blanked.
    const LONG shown = CustomPaperEditValue(width ? entry->nWidth : entry->nLength, format,
                                            width ? PaperWidthLimits() : PaperLengthLimits());
    FormatCustomPaperValue(shown, format, text, kValueUnits);
    // The spin counts in steps of the display format, without a decimal point: 210.0 mm in tenths
    // is position 2100.
    SendDlgItemMessageW(dialog, SpinOf(edit), UDM_SETPOS32, 0, shown);
  }
  SetDlgItemTextW(dialog, edit, text);
}

void ShowEditedPaper(HWND dialog) {
  ShowPaperRanges(dialog);
  ShowPaperUnit(dialog);
  ShowPaperName(dialog);
  ShowPaperSize(dialog, kPaperWidth);
  ShowPaperSize(dialog, kPaperLength);
  // Comes last because it reads the name edit, which ShowPaperName has just filled.
  UpdatePaperControls(dialog);
}

void UpdatePaperControls(HWND dialog) {
  const int rows = PaperRowCount(dialog);
  const bool edited = EditedPaperRow() >= 0;
  // Looks at the edit and not at the entry. While the edited paper has no name, Add, the list and
  // OK are disabled, so the user can't leave that row; Delete stays available as the way out.
  const bool unnamed = edited && GetWindowTextLengthW(GetDlgItem(dialog, kPaperName)) == 0;
  ShowWindow(GetDlgItem(dialog, kPaperFullIcon), rows >= kCustomPaperMax ? SW_SHOW : SW_HIDE);
  EnableVisibleWindow(GetDlgItem(dialog, kPaperAdd), rows < kCustomPaperMax && !unnamed);
  EnableVisibleWindow(GetDlgItem(dialog, kPaperDelete), rows > 0);
  EnableVisibleWindow(GetDlgItem(dialog, kPaperList), rows > 0 && !unnamed);
  EnableVisibleWindow(GetDlgItem(dialog, IDOK), !unnamed);
  DispHintControl(dialog, GetPageContext(dialog), kCustomPaperDialogId);
  for (LONG control : {kPaperName, kPaperWidth, kPaperWidthSpin, kPaperLength, kPaperLengthSpin, kPaperUnitMm,
                       kPaperUnitInch})
    EnableVisibleWindow(GetDlgItem(dialog, control), edited);
}

// ---- Storing what was typed ------------------------------------------------------------
void StorePaperSize(HWND dialog, LONG edit) {
  CustomPaperEntry* entry = EditedPaper(dialog);
  // Text the dialog writes itself must not be stored: it is rounded for display and would alter
  // the entry without any typing.
  if (entry == nullptr || g_showing) return;
  WCHAR text[kValueUnits] = {};
  GetDlgItemTextW(dialog, edit, text, kValueUnits);
  const bool width = edit == kPaperWidth;
  // The range isn't checked here; a size outside the limits is stored as typed.
  const LONG stored =
      CustomPaperTypedToStored(text, PaperFormat(dialog), width ? PaperWidthLimits() : PaperLengthLimits());
  // The far edge of the imageable area keeps its margin.
  if (width) {
    // The edge moves before nWidth is overwritten, as the shift needs the old width. Going from
    // 210000 to 200000 takes nRight from 205000 to 195000, and the margin stays 5000.
    entry->nRight += stored - entry->nWidth;
    entry->nWidth = stored;
  } else {
    entry->nBottom += stored - entry->nLength;
    entry->nLength = stored;
  }
}

// The entry's wUnit must already hold the new unit, since PaperFormat reads it from there.
void ReexpressPaperSize(HWND dialog, LONG edit) {
  const CustomPaperEntry* entry = EditedPaper(dialog);
  if (entry == nullptr) return;
  const bool width = edit == kPaperWidth;
  const PaperSizeLimits limits = width ? PaperWidthLimits() : PaperLengthLimits();
  const LONG format = PaperFormat(dialog);
  const PaperSizeLimits shown_limits = CustomPaperLimitsShown(limits, format);
  LONG shown = CustomPaperEditValue(width ? entry->nWidth : entry->nLength, format, limits);
  // The bounds are the limits in the new format, already rounded inward, so the clamped number
  // converts back to a size within them up to the 0.1 mm rounding.
  if (shown < shown_limits.nMin) shown = shown_limits.nMin;
  if (shown > shown_limits.nMax) shown = shown_limits.nMax;
  WCHAR text[kValueUnits] = {};
  FormatCustomPaperValue(shown, format, text, kValueUnits);
  {
    // The scope has to close before StorePaperSize is called, which would otherwise see g_showing
    // set and store nothing.
    ShowScope scope;
    SetDlgItemTextW(dialog, edit, text);
    SendDlgItemMessageW(dialog, SpinOf(edit), UDM_SETPOS32, 0, shown);
  }
  // Storing from the text makes the entry agree with what the edit shows. In hundredths of an
  // inch, 210000 is shown as 8.27 and comes back as 210100.
  StorePaperSize(dialog, edit);
}

void StorePaperName(HWND dialog) {
  CustomPaperEntry* entry = EditedPaper(dialog);
  if (entry == nullptr || g_showing) return;
  WCHAR text[kCustomPaperNameUnits] = {};
  GetDlgItemTextW(dialog, kPaperName, text, kCustomPaperNameUnits);
  // Clears what a longer old name would leave behind, because the copy below takes just the
  // characters and no terminator.
  std::memset(entry->szName, 0, sizeof(entry->szName));
  std::memcpy(entry->szName, text, sizeof(WCHAR) * size_t(lstrlenW(text)));
}

}  // namespace vx::dproc
