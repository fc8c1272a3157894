// The Custom Paper Setting dialog (template 115): up to ten named paper
// sizes of the printer, edited in rows that each own a copy of their entry;
// OK stores "CustomPaperData" and brings the spooler's forms in line.
#include <cstring>
#include <memory>

#include <plat/commctrl.h>
#include <plat/memory.h>
#include <plat/text.h>
#include <plat/winspool.h>
#include <vx/device_model.h>
#include <vx/page_services.h>
#include <vx/printer_names.h>
#include <vx/user_locale.h>

#include <dproc/common_helpers.h>
#include <dproc/constraint_engine.h>
#include <dproc/devmode_procedures.h>
#include <dproc/doc_page.h>
#include <dproc/edit_fields.h>
#include <dproc/hints_tooltips.h>
#include <dproc/page_helpers.h>
#include <dproc/paper_lists.h>
#include <dproc/sub_dialog.h>

#include "custom_paper_state.h"

namespace vx::dproc {
namespace {

// The list box rows hold the papers while the dialog is open, and EditedPaperRow() names the one
// shown in the edit controls. Edits go from control to row at once; the rows are gathered into the
// working papers after adding, deleting and OK. Leaving a row by selection or by adding another
// needs its checks to pass. A copy taken at the start lets OK tell the spooler what changed. The
// edited row and the tooltip are state shared with the other custom paper code, so they are set at
// the start and reset when the window is destroyed.
constexpr WORD kCountHintId = 2225;
constexpr DWORD kHelpContext = 8090;
constexpr int kListTabStop = 80;
constexpr LONG kNameLimit = 16;
// The values of an entry's wUnit. They are stored with the paper data, so they must not be
// renumbered.
constexpr WORD kMetricUnit = 0, kInchUnit = 1;

const PageHelpEntry kHelp[] = {
    {kPaperListLabel, 8091}, {kPaperList, 8091}, {kPaperAdd, 8092}, {kPaperDelete, 8093}, {kPaperName, 8094},
    {kPaperWidth, 8095},     {kPaperLength, 8096}, {kPaperUnitMm, 8097}, {kPaperUnitInch, 8097}, {0, 0},
};

PageWork* Work(HWND dialog) { return GetPageWork(GetPageContext(dialog)); }

CustomPaperData* OpeningCopy(HWND dialog) {
  PageWork* work = Work(dialog);
  return work == nullptr ? nullptr : static_cast<CustomPaperData*>(work->pCustomPaperAtOpen);
}

// Called from OK, Cancel and WM_DESTROY. Clearing the pointer makes each further call do nothing,
// so the block is freed once.
void ReleaseOpeningCopy(HWND dialog) {
  PageWork* work = Work(dialog);
  if (work == nullptr || work->pCustomPaperAtOpen == nullptr) return;
  LocalFree(work->pCustomPaperAtOpen);
  work->pCustomPaperAtOpen = nullptr;
}

// The shared index and the list box selection are changed together here; LB_SETCURSEL sends no
// LBN_SELCHANGE and so does not start OnSelectionChange.
void SelectEditedRow(HWND dialog, LONG row) {
  EditedPaperRow() = row;
  SendDlgItemMessageW(dialog, kPaperList, LB_SETCURSEL, WPARAM(row), 0);
}

// A row is left only after its checks: FALSE when they failed (the focus is
// on the offending control).
BOOL LeaveEditedRow(HWND dialog) {
  const LONG row = EditedPaperRow();
  // With no row being edited there is nothing to check, and the caller may go on.
  if (row < 0) return TRUE;
  if (!ValidateEditedPaper(dialog)) return FALSE;
  // Only a declined constraint keeps the user on the row; other results, including a size changed
  // by the engine, let it be rebuilt and left.
  if (CheckEditedPaperSize(dialog, kPaperLength) == kConstraintDeclined) {
    FocusDlgItem(dialog, kPaperWidth);
    return FALSE;
  }
  RebuildPaperRow(dialog, row);
  return TRUE;
}

// ---- Messages ---------------------------------------------------------------------------
void OnInit(HWND dialog, const PageContext* page) {
  // No row is being edited until the list has been filled, and notifications sent during the
  // set-up must not find an index left from before.
  EditedPaperRow() = -1;
  RecreateToolWnds(dialog);
  CustomPaperTooltip() = CreateToolTipWnd(dialog);
  StoreStopIconRect(dialog, StopIconTable());
  PageWork* work = GetPageWork(page);
  CustomPaperData* working = WorkingPapers(page);
  if (work != nullptr && working != nullptr) {
    // A mark left over from an earlier spin step would make the first typed size skip its update
    // of the spin control.
    work->nPageFlags &= ~kSpinDrivenChange;
    ReadCustomPaperData(GetPageHPrinter(page), working);
    // An existing block is used again instead of being replaced, so there is at most one per page
    // work. If the allocation fails the dialog still works, but OK then leaves the spooler's forms
    // alone.
    if (work->pCustomPaperAtOpen == nullptr) work->pCustomPaperAtOpen = LocalAlloc(LPTR, sizeof(CustomPaperData));
    if (work->pCustomPaperAtOpen != nullptr) std::memcpy(work->pCustomPaperAtOpen, working, sizeof(CustomPaperData));
  }
  const int tab = kListTabStop;
  SendDlgItemMessageW(dialog, kPaperList, LB_SETTABSTOPS, 1, LPARAM(&tab));
  SetEditFieldLimit(dialog, page, kPaperName, kNameLimit);
  for (auto [spin, edit] : {std::pair{kPaperWidthSpin, kPaperWidth}, std::pair{kPaperLengthSpin, kPaperLength}}) {
    // Ties each spin control to its edit box; the spin counts in decimal.
    SendDlgItemMessageW(dialog, spin, UDM_SETBUDDY, WPARAM(GetDlgItem(dialog, edit)), 0);
    SendDlgItemMessageW(dialog, spin, UDM_SETBASE, 10, 0);
  }
  for (int i = 0, count = working != nullptr ? CustomPaperCount(working) : 0; i < count; ++i)
    AddPaperRow(dialog, working->Entry[i]);
  // An empty list keeps the index at -1, and ShowEditedPaper then runs without an edited row.
  if (PaperRowCount(dialog) > 0) SelectEditedRow(dialog, 0);
  ShowEditedPaper(dialog);
  DoConstraints(0, dialog, CustomPaperTooltip(), 0, -1);
  DispHintControl(dialog, page, kCountHintId);
}

void OnSelectionChange(HWND dialog) {
  const LONG old = EditedPaperRow();
  const LONG selected = LONG(SendDlgItemMessageW(dialog, kPaperList, LB_GETCURSEL, 0, 0));
  if (selected == old) return;
  if (old >= 0) {
    // The checks read the old row: it is the selection while they run.
    SendDlgItemMessageW(dialog, kPaperList, LB_SETCURSEL, WPARAM(old), 0);
    // On failure the list box already shows the old row again, so selection and edit controls
    // still agree.
    if (!LeaveEditedRow(dialog)) return;
    SendDlgItemMessageW(dialog, kPaperList, LB_SETCURSEL, WPARAM(selected), 0);
  }
  EditedPaperRow() = selected;
  ShowEditedPaper(dialog);
}

// A new paper starts as a copy of the edited one without its name, or from the printer's defaults
// if there is none. The paper code copied along is replaced by OnAdd.
CustomPaperEntry NewEntry(HWND dialog) {
  CustomPaperEntry entry{};
  if (const CustomPaperEntry* edited = EditedPaper(dialog)) {
    entry = *edited;
    std::memset(entry.szName, 0, sizeof(entry.szName));
    return entry;
  }
  const PageContext* page = GetPageContext(dialog);
  WCHAR printer[kDriverNameCapacity] = {};
  GetPrinterNameByHandle(GetPageHPrinter(page), printer, kDriverNameCapacity);
  auto defaults = std::make_unique<OEMDEV>();
  // An empty printer name is passed on as null instead of as an empty string.
  ResetDocDMode(nullptr, defaults.get(), 0, printer[0] != 0 ? printer : nullptr);
  const DeviceModel* model = ModuleDeviceModel();
  LONG margin[4] = {};
  if (model != nullptr) std::memcpy(margin, model->nUserPaperMargin, sizeof margin);
  // The defaults are in tenths of a millimetre and the entry in micrometres: 2100 becomes 210000.
  entry.nWidth = LONG(defaults->sizInUserDefPaperMM.cx) * 100;
  entry.nLength = LONG(defaults->sizInUserDefPaperMM.cy) * 100;
  entry.nLeft = margin[0] * 100;
  entry.nTop = margin[1] * 100;
  // Right and bottom are positions measured from the left and top edges, not margin widths. With a
  // width of 210000 and a right margin of 50, nRight is 210000 - 5000 = 205000.
  entry.nRight = entry.nWidth - margin[2] * 100;
  entry.nBottom = entry.nLength - margin[3] * 100;
  entry.wUnit = IsUsMeasure() ? kInchUnit : kMetricUnit;
  return entry;
}

void OnAdd(HWND dialog) {
  // The limit is tested first, so a full list does not trigger the checks and messages of the
  // current row.
  if (PaperRowCount(dialog) >= kCustomPaperMax || !LeaveEditedRow(dialog)) return;
  CustomPaperEntry entry = NewEntry(dialog);
  SHORT used[kCustomPaperMax + 1] = {};
  const int rows = PaperRowCount(dialog);
  for (int i = 0; i < rows && i < kCustomPaperMax; ++i)
    if (const CustomPaperEntry* row = PaperRowEntry(dialog, i)) used[i] = row->nPaperCode;
  entry.nPaperCode = FirstFreePaperCode(used, rows);
  const LONG row = AddPaperRow(dialog, entry);
  if (row < 0) return;
  // The new row must be the edited one before ShowEditedPaper fills the controls from it.
  SelectEditedRow(dialog, row);
  const PageContext* page = GetPageContext(dialog);
  WritePaperRows(dialog, WorkingPapers(page));
  ShowEditedPaper(dialog);
  FocusDlgItem(dialog, kPaperName);
}

// The row's checks are not run here, so a paper with an unusable name or size can still be
// deleted.
void OnDelete(HWND dialog) {
  const LONG row = LONG(SendDlgItemMessageW(dialog, kPaperList, LB_GETCURSEL, 0, 0));
  if (row < 0) return;
  WCHAR name[kCustomPaperNameUnits] = {};
  GetDlgItemTextW(dialog, kPaperName, name, kCustomPaperNameUnits);
  if (MsgBoxFmtStr(dialog, 5, 6, 330, MB_ICONQUESTION | MB_YESNO, name, nullptr) != IDYES) return;
  DeletePaperRow(dialog, row);
  const LONG rows = PaperRowCount(dialog);
  // The old index points at a row that no longer exists, so it is dropped before another row is
  // selected.
  EditedPaperRow() = -1;
  // The next row moves up into the gap; after the last one, the selection goes back by one.
  // Deleting row 2 of five selects row 2 again, deleting row 4 selects row 3.
  if (rows > 0) SelectEditedRow(dialog, row < rows ? row : rows - 1);
  const PageContext* page = GetPageContext(dialog);
  WritePaperRows(dialog, WorkingPapers(page));
  DoConstraints(0, dialog, CustomPaperTooltip(), 0, -1);
  ShowEditedPaper(dialog);
  FocusDlgItem(dialog, rows == 0 ? kPaperAdd : kPaperList);
}

void OnSizeChanged(HWND dialog, LONG edit) {
  const PageContext* page = GetPageContext(dialog);
  const LONG format = PaperFormat(dialog);
  FilterEditFieldTextRange(dialog, page, edit, TRUE, kUnitTenthMm, format);
  PageWork* work = GetPageWork(page);
  // OnSpin has set the mark when the text came from the arrows. The spin control takes that
  // position itself, so only typed text has to be carried over to it.
  if (work != nullptr && (work->nPageFlags & kSpinDrivenChange) != 0) {
    work->nPageFlags &= ~kSpinDrivenChange;
  } else {
    WCHAR text[32] = {};
    GetDlgItemTextW(dialog, edit, text, 32);
    const LONG spin = edit == kPaperWidth ? kPaperWidthSpin : kPaperLengthSpin;
    SendDlgItemMessageW(dialog, spin, UDM_SETPOS32, 0, ParseLength(text, format));
  }
  // The size is stored before the row is rebuilt, because the row's text is made from the entry.
  StorePaperSize(dialog, edit);
  RebuildPaperRow(dialog, EditedPaperRow());
  UpdatePaperControls(dialog);
}

// Runs before the spin control has moved: the handler works out the coming value and writes the
// text, whose EN_CHANGE then stores it through OnSizeChanged.
void OnSpin(HWND dialog, const NMUPDOWN* step) {
  const LONG edit = step->hdr.idFrom == UINT_PTR(kPaperWidthSpin) ? kPaperWidth : kPaperLength;
  LONG low = 0, high = 0;
  SendMessageW(step->hdr.hwndFrom, UDM_GETRANGE32, WPARAM(&low), LPARAM(&high));
  // An up-down control may have its limits reversed, so they are put in order before the value is
  // held between them. With limits 900 and 2970, position 2970 and a step of 10, 2980 is cut back
  // to 2970.
  if (low > high) std::swap(low, high);
  LONG value = step->iPos + step->iDelta;
  value = value < low ? low : value > high ? high : value;
  // The mark has to be set before SetDlgItemTextW, which sends EN_CHANGE before it returns.
  if (PageWork* work = Work(dialog)) work->nPageFlags |= kSpinDrivenChange;
  WCHAR text[32] = {};
  FormatCustomPaperValue(value, PaperFormat(dialog), text, 32);
  SetDlgItemTextW(dialog, edit, text);
}

void OnUnit(HWND dialog, LONG clicked) {
  CustomPaperEntry* entry = EditedPaper(dialog);
  if (entry == nullptr) return;
  const WORD old = entry->wUnit;
  // The new unit is already in the entry while the constraints run, and a declined or refused
  // change puts the old one back. The controls are then set from the entry, so the radio buttons
  // follow that result.
  entry->wUnit = IsDlgButtonChecked(dialog, kPaperUnitMm) == BST_CHECKED ? kMetricUnit : kInchUnit;
  const LONG result = DoConstraints(0, dialog, CustomPaperTooltip(), WORD(clicked), -1);
  if (result == kConstraintDeclined || result == kConstraintRefused) entry->wUnit = old;
  ShowPaperUnit(dialog);
  DispHintControl(dialog, GetPageContext(dialog), kCustomPaperDialogId);
  ShowPaperRanges(dialog);
  // Only the way the size is written changes with the unit, so both fields and the row's text are
  // produced again.
  ReexpressPaperSize(dialog, kPaperWidth);
  ReexpressPaperSize(dialog, kPaperLength);
  RebuildPaperRow(dialog, EditedPaperRow());
}

void OnOk(HWND dialog) {
  const LONG row = EditedPaperRow();
  if (row >= 0) {
    if (!ValidateEditedPaper(dialog)) {
      SendDlgItemMessageW(dialog, kPaperList, LB_SETCURSEL, WPARAM(row), 0);
      return;
    }
    // The fields are stored once more before the size check, so that the check and the saved data
    // use what is on the screen.
    StorePaperName(dialog);
    StorePaperSize(dialog, kPaperWidth);
    StorePaperSize(dialog, kPaperLength);
    if (CheckEditedPaperSize(dialog, kPaperLength) == kConstraintDeclined) {
      FocusDlgItem(dialog, kPaperWidth);
      return;
    }
    // The constraint engine may have changed the size, so the fields are written again from the
    // entry.
    ShowPaperSize(dialog, kPaperWidth);
    ShowPaperSize(dialog, kPaperLength);
    DispHintControl(dialog, GetPageContext(dialog), kCustomPaperDialogId);
  }
  EditedPaperRow() = -1;
  const PageContext* page = GetPageContext(dialog);
  CustomPaperData* working = WorkingPapers(page);
  if (working != nullptr) {
    WritePaperRows(dialog, working);
    const HANDLE printer = GetPageHPrinter(page);
    const LONG* host_option = GetPageHostOption(page);
    const bool written = SetPrinterDataW(printer, kCustomPaperDataValue, REG_BINARY, reinterpret_cast<LPBYTE>(working),
                                         sizeof(CustomPaperData)) == ERROR_SUCCESS;
    const CustomPaperData* opening = OpeningCopy(dialog);
    // The forms follow only after the data has been stored, and only when the host option is
    // absent or zero. The sync needs the papers as they were at the start, so the copy is released
    // after it.
    if (written && (host_option == nullptr || *host_option == 0) && opening != nullptr)
      SyncCustomPaperForms(printer, *opening, *working);
  }
  ReleaseOpeningCopy(dialog);
  EndDialog(dialog, IDOK);
}

BOOL OnCommand(HWND dialog, WPARAM wparam) {
  const LONG id = LOWORD(wparam);
  const WORD code = HIWORD(wparam);
  switch (id) {
    case kPaperList:
      if (code == LBN_SELCHANGE) OnSelectionChange(dialog);
      return TRUE;
    case kPaperAdd: OnAdd(dialog); return TRUE;
    case kPaperDelete: OnDelete(dialog); return TRUE;
    case kPaperName:
      // EN_UPDATE comes before the changed text is drawn, which is the moment to filter it;
      // EN_CHANGE follows and stores the result.
      if (code == EN_UPDATE) FilterEditFieldText(dialog, GetPageContext(dialog), kPaperName, 0, 0, 0, kNameLimit);
      if (code == EN_CHANGE) {
        StorePaperName(dialog);
        RebuildPaperRow(dialog, EditedPaperRow());
        UpdatePaperControls(dialog);
      }
      return TRUE;
    case kPaperWidth:
    case kPaperLength:
      if (code == EN_CHANGE) OnSizeChanged(dialog, id);
      return TRUE;
    case kPaperUnitMm:
    case kPaperUnitInch:
      if (code == BN_CLICKED) OnUnit(dialog, id);
      return TRUE;
    case IDOK: OnOk(dialog); return TRUE;
    case IDCANCEL:
      ReleaseOpeningCopy(dialog);
      EndDialog(dialog, IDCANCEL);
      return TRUE;
    case 9: ShowDriverHelp(dialog, HELP_CONTEXT, kHelpContext); return TRUE;
    default: return FALSE;
  }
}

}  // namespace

INT_PTR CALLBACK CustomPaperDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  INT_PTR result = 0;
  // A nonzero return means the shared step has answered the message, and its result goes back
  // unchanged.
  if (SubDialogPreProc(kCustomPaperDialogId, CustomPaperStrings(), dialog, message, wparam, lparam, &result))
    return result;
  switch (message) {
    case WM_INITDIALOG:
      OnInit(dialog, reinterpret_cast<const PageContext*>(lparam));
      return TRUE;
    case WM_COMMAND: return OnCommand(dialog, wparam);
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lparam);
      if (header == nullptr || header->code != UINT(UDN_DELTAPOS)) return FALSE;
      // Other up-down controls are turned away here, since OnSpin treats any id but the width's as
      // the length.
      if (header->idFrom != UINT_PTR(kPaperWidthSpin) && header->idFrom != UINT_PTR(kPaperLengthSpin)) return FALSE;
      OnSpin(dialog, reinterpret_cast<const NMUPDOWN*>(lparam));
      // A result of 0 lets the spin control carry out the step; nonzero would cancel it.
      SetWindowLongPtrW(dialog, DWLP_MSGRESULT, 0);
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
      if (item != nullptr && item->CtlID == UINT(kHintIconControl)) DrawStopIconItem(dialog, item);
      if (item != nullptr && item->CtlID == UINT(kPaperFullIcon))
        DrawStopInfoIcon(dialog, kPaperFullIcon, item, StopIconTable());
      return TRUE;
    }
    case WM_HELP: {
      const auto* info = reinterpret_cast<const HELPINFO*>(lparam);
      if (info != nullptr)
        ShowDriverHelp(reinterpret_cast<HWND>(info->hItemHandle), HELP_WM_HELP, reinterpret_cast<DWORD_PTR>(kHelp));
      return TRUE;
    }
    case WM_CONTEXTMENU:
      ShowDriverHelp(reinterpret_cast<HWND>(wparam), HELP_CONTEXTMENU, reinterpret_cast<DWORD_PTR>(kHelp));
      return TRUE;
    case WM_DESTROY:
      // The rows own their entries and are freed while the list box still exists. This also covers
      // a dialog that closes without OK or Cancel.
      FreePaperRows(dialog);
      ReleaseOpeningCopy(dialog);
      EditedPaperRow() = -1;
      CustomPaperTooltip() = nullptr;
      return FALSE;
    default: return FALSE;
  }
}

}  // namespace vx::dproc
