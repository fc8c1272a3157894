// The print-item page of the copy-protect dialog (template 2126): which
// items the copy-protect pattern carries (stamp text, date and time, serial,
// distribution and job numbers) and the size and angle of their text. It
// edits the live settings; the frame (frame_dialog.cpp) asks it to store its
// controls (33768) and to show the settings (33769).
#include <cstdio>

#include <vx/device_model.h>
#include <vx/page_services.h>
#include <vx/sheet_state.h>

#include <dproc/constraint_engine.h>
#include <dproc/copy_protect.h>
#include <dproc/device_procedures.h>
#include <dproc/dialog_services.h>
#include <dproc/dialog_strings.h>
#include <dproc/hints_tooltips.h>
#include <dproc/message_tables.h>
#include <dproc/module_state.h>
#include <dproc/page_helpers.h>
#include <dproc/stamp_dialogs.h>
#include <dproc/stamp_page.h>

namespace vx::dproc {
namespace {


// Shows and edits which items the pattern carries, with the size and angle of their text. Commands
// write a field, let the constraint engine judge it and restore field and control on a refusal;
// the frame's messages refresh all controls from the settings or store them back. Each handled
// command and each refresh ends in UpdateEnabling, which also looks for the case that no item is
// left and may switch the stamp text back on. Lists keep pointers to their option rows as item
// data, and selecting, storing and drawing all read the row through them.
enum : int {
  kSelectGroup = 2127, kStamp = 2128, kDateTime = 2130, kFormatLabel = 2131, kFormat = 2132, kFormatEdit = 2133,
  kSerial = 2134, kDistribution = 2135, kStartLabel = 2136, kStart = 2137, kStartEdit = 2138, kJob = 2139,
  kOptionGroup = 2140, kSizeLabel = 2141, kSize = 2142, kAngleLabel = 2143, kAngle = 2144, kStopIcon = 2230,
  kDefault = 1032,
};
// Entry numbers in the message table; they are multiplied by kMessageEntryUnits before they reach
// ShowTableMessage.
constexpr DWORD kCaptionEntry = 7, kNoItemEntry = 260;
constexpr UINT kAngleStrip = 11100, kAngleMask = 11101;
// Used both for measuring the list items and for drawing their picture, so the two must stay
// equal.
constexpr int kAngleItemHeight = 32;

// Pairs of control and help id, closed by a pair of zeros. A label and its button carry the same
// id as the control they belong to.
const DWORD kHelpIds[] = {kStamp, 4730, kCopyProtectStampCombo, 4730, kDateTime, 4740, kFormatLabel, 4740,
                          kFormat, 4740, kFormatEdit, 4740, kSerial, 4750, kDistribution, 4760,
                          kStartLabel, 4760, kStart, 4760, kStartEdit, 4760, kJob, 4770,
                          kSizeLabel, 4780, kSize, 4780, kAngleLabel, 4790, kAngle, 4790,
                          kDefault, 9510, 0, 0};
// Controls handed to DisableWithoutPermission at the end of UpdateEnabling. The two edit buttons,
// kFormatEdit and kStartEdit, are not among them.
const int kLocked[] = {kSelectGroup, kStamp, kCopyProtectStampCombo, kDateTime, kFormatLabel, kFormat,
                       kSerial, kDistribution, kStartLabel, kStart, kJob, kOptionGroup,
                       kSizeLabel, kSize, kAngleLabel, kAngle, kDefault};

// A refusal by the engine and a user who declined count alike: the caller has to put the old value
// back.
bool Refused(LONG result) { return result == kConstraintDeclined || result == kConstraintRefused; }
// Without a device model the page behaves as on the other types and hides nothing.
bool IsType2() {
  const DeviceModel* model = ModuleDeviceModel();
  return model != nullptr && model->nCopyProtectDlgType == 2;
}
bool Ticked(HWND page, int control) { return IsDlgButtonChecked(page, control) == BST_CHECKED; }
void Tick(HWND page, int control, BYTE value) { CheckDlgButton(page, control, value != 0 ? BST_CHECKED : BST_UNCHECKED); }

HWND StampTooltip() { return StampPageTooltip(); }

// The test behind the page's rule that the pattern should carry at least one item; OnInit, Store
// and BringStampBack act on it.
bool NoItem(const OEMDEV& s) {
  return s.bStamp == 0 && s.bTimeDate == 0 && s.bSerialNo == 0 && s.bDistributionNumber == 0 && s.bJobNumber == 0;
}

// ---- Combos ----------------------------------------------------------------------
void FillRows(HWND page, int control, OptionEntry* rows) {
  HWND combo = GetDlgItem(page, control);
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  // The table ends at the first row with an empty keyword.
  for (OptionEntry* row = rows; row->head.szKeyword[0] != 0; ++row) {
    // Index -1 appends the row, and CB_INSERTSTRING does not sort, so the list keeps the table's
    // order.
    const LRESULT at = SendMessageW(combo, CB_INSERTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>(row->szDisplay));
    // The item data is the row's address, not a copy, so the table must outlive the list's
    // contents. Both combo errors, CB_ERR and CB_ERRSPACE, are negative and are skipped.
    if (at >= 0) SendMessageW(combo, CB_SETITEMDATA, WPARAM(at), reinterpret_cast<LPARAM>(row));
  }
}

const OptionEntry* SelectedRow(HWND page, int control) {
  HWND combo = GetDlgItem(page, control);
  const LRESULT at = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  if (at == CB_ERR) return nullptr;
  const LRESULT data = SendMessageW(combo, CB_GETITEMDATA, WPARAM(at), 0);
  // CB_ERR is -1 and would pass for a pointer if it were not caught here.
  return data == CB_ERR || data == 0 ? nullptr : reinterpret_cast<const OptionEntry*>(data);
}

// Finds the row by its value, not its position; with equal values the first row wins. CB_SETCURSEL
// sends no selection notification to the page, so putting an old value back does not start another
// command.
void SelectValue(HWND page, int control, LONG value) {
  HWND combo = GetDlgItem(page, control);
  const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    const LRESULT data = SendMessageW(combo, CB_GETITEMDATA, WPARAM(i), 0);
    if (data != CB_ERR && data != 0 && reinterpret_cast<const OptionEntry*>(data)->head.nValue == value) {
      SendMessageW(combo, CB_SETCURSEL, WPARAM(i), 0);
      return;
    }
  }
  // No row has the value, so the list shows no selection rather than a wrong one.
  SendMessageW(combo, CB_SETCURSEL, WPARAM(-1), 0);
}

// ---- Texts -----------------------------------------------------------------------
// The date and time format; left as it is when the format is not a row of
// the lists.
void ShowFormat(HWND page, const OEMDEV& s) {
  if (FindDateFormatRow(s.CP_DateTime.wDateFormat) == nullptr || FindTimeFormatRow(s.CP_DateTime.wTimeFormat) == nullptr)
    return;
  WCHAR text[kDateTimeTextChars];
  DateTimeText(s.CP_DateTime, text);
  SetDlgItemTextW(page, kFormat, text);
}

void ShowStartNumber(HWND page, const OEMDEV& s) {
  char number[16];
  // A start number of 42 reads "42" when bDigit is set and "00000042" when it is 0. The longest
  // int has 11 characters, so 16 are enough.
  std::snprintf(number, sizeof number, s.bDigit != 0 ? "%d" : "%08d", int(s.dwStartNumber));
  WCHAR text[16] = {};
  // The number is plain ASCII, so each character widens directly; the zeroed array supplies the
  // terminator.
  for (int i = 0; number[i] != 0; ++i) text[i] = WCHAR(number[i]);
  SetDlgItemTextW(page, kStart, text);
}

// ---- Enable update ---------------------------------------------------------------
// With no item left and the data file's warning shown, the stamp text comes
// back on; TRUE when it did.
bool BringStampBack(HWND page, OEMDEV* s) {
  // The warning is put up only when the settings have no item. If ShowTableMessage returns 0,
  // nothing is changed and the settings stay without an item.
  if (!NoItem(*s) || !ShowTableMessage(page, kCaptionEntry * kMessageEntryUnits, kNoItemEntry * kMessageEntryUnits,
                                       MB_ICONWARNING))
    return false;
  FocusDlgItem(page, kStamp);
  // Setting and box change together, as the callers go on from the setting without reading the box
  // again.
  s->bStamp = 1;
  Tick(page, kStamp, 1);
  return true;
}

void UpdateEnabling(HWND page, const PageContext* context, OEMDEV* s) {
  // First, because it may set bStamp, on which the next line's enabling depends.
  BringStampBack(page, s);
  EnableVisibleWindow(GetDlgItem(page, kCopyProtectStampCombo), s->bStamp != 0);
  for (int control : {kFormatLabel, kFormat, kFormatEdit}) EnableVisibleWindow(GetDlgItem(page, control), s->bTimeDate != 0);
  for (int control : {kStartLabel, kStart, kStartEdit})
    EnableVisibleWindow(GetDlgItem(page, control), s->bDistributionNumber != 0);
  // Has to follow the loops above, which may have enabled the start number's controls. They are
  // disabled as well as hidden, since hiding a window does not disable it.
  if (IsType2()) {
    for (int control : {kStopIcon, kDistribution, kStartLabel, kStart, kStartEdit, kJob}) {
      ShowDlgItem(page, control, FALSE);
      EnableWindow(GetDlgItem(page, control), FALSE);
    }
  }
  // Last, so that no enabling above undoes the lock.
  DisableWithoutPermission(page, context, kLocked);
}

// ---- Show and store --------------------------------------------------------------
void Refresh(HWND page, const PageContext* context) {
  OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return;
  // Runs before any field is read, so the controls show the settings as the pass leaves them.
  DoConstraints(0, page, nullptr, 0, -1);
  // The lists are emptied and refilled here, which drops their selections; the selecting calls
  // must therefore come after.
  FillInvalidCopyCombo(page);
  FillRows(page, kSize, CopyProtectTextSizeRows());
  FillRows(page, kAngle, CopyProtectTextAngleRows());
  Tick(page, kStamp, s->bStamp);
  CopyProtect_SelectStamp(page, context);
  Tick(page, kDateTime, s->bTimeDate);
  ShowFormat(page, *s);
  Tick(page, kSerial, s->bSerialNo);
  Tick(page, kDistribution, s->bDistributionNumber);
  ShowStartNumber(page, *s);
  Tick(page, kJob, s->bJobNumber);
  SelectValue(page, kSize, s->nPatternSize);
  SelectValue(page, kAngle, s->nAngle);
  // May put up the no-item warning, so a mere show request can lead to a message box.
  UpdateEnabling(page, context, s);
}

void Store(HWND page, const PageContext* context) {
  OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return;
  // The boxes are read into a copy so that NoItem can judge them before the settings are touched.
  OEMDEV shown = *s;
  shown.bStamp = Ticked(page, kStamp), shown.bTimeDate = Ticked(page, kDateTime), shown.bSerialNo = Ticked(page, kSerial);
  shown.bDistributionNumber = Ticked(page, kDistribution), shown.bJobNumber = Ticked(page, kJob);
  // BringStampBack tests the settings themselves, so this return needs both the boxes and the
  // settings to be without an item. Going on would overwrite the bStamp it has just set with the
  // unticked 0 from the copy.
  if (NoItem(shown) && BringStampBack(page, s)) return;
  s->bStamp = shown.bStamp, s->bTimeDate = shown.bTimeDate, s->bSerialNo = shown.bSerialNo;
  s->bDistributionNumber = shown.bDistributionNumber, s->bJobNumber = shown.bJobNumber;
  CopyProtect_GetStamp(page, context);
  // Without a selected row the size keeps its old value, and the angle likewise.
  if (const OptionEntry* row = SelectedRow(page, kSize)) s->nPatternSize = BYTE(row->head.nValue);
  if (const OptionEntry* row = SelectedRow(page, kAngle)) s->nAngle = SHORT(row->head.nValue);
}

// ---- Commands --------------------------------------------------------------------
BYTE* ItemField(OEMDEV* s, int control) {
  switch (control) {
    case kStamp: return &s->bStamp;
    case kDateTime: return &s->bTimeDate;
    case kSerial: return &s->bSerialNo;
    case kDistribution: return &s->bDistributionNumber;
    // Any control that is not named above lands on the job number, so only the five item boxes may
    // be passed in; OnCommand sees to that.
    default: return &s->bJobNumber;
  }
}

// Writes the box into its field before asking the engine, which is given only the control's id.
// Unticking the last item is not stopped here: if the engine accepts it, the field is 0 until
// UpdateEnabling, at the end of OnCommand, shows the warning and sets the stamp again.
void OnItemBox(HWND page, OEMDEV* s, int control) {
  BYTE* field = ItemField(s, control);
  const BYTE old = *field;
  *field = Ticked(page, control) ? 1 : 0;
  if (!Refused(DoConstraints(0, page, StampTooltip(), WORD(control), -1))) return;
  *field = old;
  Tick(page, control, old);
}

void OnStampText(HWND page, const PageContext* context, OEMDEV* s) {
  // The three fields together describe the chosen stamp, so they are saved before
  // CopyProtect_GetStamp and restored as a set; putting back only one could pair a type with
  // another stamp's number.
  const BYTE type = s->nStampType, fixed = s->nFixedStamp, record = s->nRecordStamp;
  CopyProtect_GetStamp(page, context);
  if (!Refused(DoConstraints(0, page, StampTooltip(), kCopyProtectStampCombo, -1))) return;
  s->nStampType = type, s->nFixedStamp = fixed, s->nRecordStamp = record;
  CopyProtect_SelectStamp(page, context);
}

// A choice of `control` into a field read by `get` and written by `set`;
// back as it was, with the selection, on a refusal.
void OnRowChoice(HWND page, int control, OEMDEV* s, LONG (*get)(const OEMDEV&), void (*set)(OEMDEV&, LONG)) {
  const OptionEntry* row = SelectedRow(page, control);
  if (row == nullptr) return;
  // Kept as LONG, so that one function serves both the BYTE size and the SHORT angle; the setters
  // do the narrowing.
  const LONG old = get(*s);
  set(*s, row->head.nValue);
  if (!Refused(DoConstraints(0, page, StampTooltip(), WORD(control), -1))) return;
  set(*s, old);
  SelectValue(page, control, old);
}
LONG GetSize(const OEMDEV& s) { return s.nPatternSize; }
void SetSize(OEMDEV& s, LONG value) { s.nPatternSize = BYTE(value); }
LONG GetAngle(const OEMDEV& s) { return s.nAngle; }
void SetAngle(OEMDEV& s, LONG value) { s.nAngle = SHORT(value); }

// A shared dialog on the copy-protect fields; `target` is its selector.
bool RunShared(HWND page, const PageContext* context, WORD dialog, DLGPROC procedure, BYTE PageWork::*target) {
  // The selector has to be set before the dialog opens, as the dialog receives only the context.
  // Without page work the dialog still opens, with no selector set.
  if (PageWork* work = GetPageWork(context)) work->*target = 1;
  return MyDialogBox(Module().hDialogResources, page, dialog, procedure, reinterpret_cast<LPARAM>(context)) == IDOK;
}

// Copies only the fields this page edits and leaves the rest of the settings alone. Without
// default settings nothing is copied, but the page is still refreshed and checked.
void OnDefault(HWND page, const PageContext* context, OEMDEV* s) {
  FocusDlgItem(page, kDefault);
  if (const OEMDEV* d = GetDefaultSettings(context)) {
    s->bStamp = d->bStamp, s->nStampType = d->nStampType, s->nFixedStamp = d->nFixedStamp;
    s->nRecordStamp = d->nRecordStamp, s->bTimeDate = d->bTimeDate, s->CP_DateTime = d->CP_DateTime;
    s->bSerialNo = d->bSerialNo, s->bDistributionNumber = d->bDistributionNumber;
    s->dwStartNumber = d->dwStartNumber, s->bDigit = d->bDigit, s->bJobNumber = d->bJobNumber;
    s->nPatternSize = d->nPatternSize, s->nAngle = d->nAngle;
  }
  Refresh(page, context);
  // Refresh has already made a pass without a tooltip window; this one is given it.
  DoConstraints(0, page, StampTooltip(), 0, -1);
}

INT_PTR OnCommand(HWND page, WPARAM wparam) {
  const PageContext* context = GetPageContext(page);
  OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return FALSE;
  const int control = LOWORD(wparam), code = HIWORD(wparam);
  switch (control) {
    case kStamp:
    case kDateTime:
    case kSerial:
    case kDistribution:
    case kJob:
      // Other notifications leave here as unhandled and so skip the enabling update below.
      if (code != BN_CLICKED) return FALSE;
      OnItemBox(page, s, control);
      break;
    case kCopyProtectStampCombo:
      if (code != CBN_SELENDOK) return FALSE;
      OnStampText(page, context, s);
      break;
    case kSize:
      if (code != CBN_SELENDOK) return FALSE;
      OnRowChoice(page, kSize, s, GetSize, SetSize);
      break;
    case kAngle:
      if (code != CBN_SELENDOK) return FALSE;
      OnRowChoice(page, kAngle, s, GetAngle, SetAngle);
      break;
    case kFormatEdit:
      // The text is rewritten only after OK; on any other result it stays as it was.
      if (RunShared(page, context, kDateTimeFormatTemplate, DateTimeFormatDlgProc, &PageWork::byDateTimeTarget))
        ShowFormat(page, *s);
      break;
    case kStartEdit:
      if (RunShared(page, context, kDistributionNumberTemplate, DistributionNumberDlgProc, &PageWork::byDistNumTarget))
        ShowStartNumber(page, *s);
      break;
    case kDefault: OnDefault(page, context, s); break;
    default: return FALSE;
  }
  // Reached after refused changes too. For the item boxes this is where the no-item rule takes
  // hold.
  UpdateEnabling(page, context, s);
  return TRUE;
}

// ---- Drawing ---------------------------------------------------------------------
// Rows 2, 1, 0 of the strip for +45, 0 and -45 degrees.
void DrawAngleItem(const DRAWITEMSTRUCT* item) {
  // An item id of -1 means that there is no row to draw, as in a list without a selection, so only
  // the focus is drawn and the item data is not touched.
  if (item->itemID == UINT(-1)) {
    DrawItemFocus(item);
    return;
  }
  DrawItemBackground(item);
  if (const auto* row = reinterpret_cast<const OptionEntry*>(item->itemData)) {
    const LONG value = row->head.nValue;
    // Value 0 takes strip row 2 and value 1 row 1; every other value falls to row 0.
    const LONG strip_row = value == 0 ? 2 : value == 1 ? 1 : 0;
    DrawItemMaskedBitmapText(item, kAngleStrip, kAngleMask, strip_row, row->szDisplay, kAngleItemHeight,
                             kAngleItemHeight);
  }
  if ((item->itemState & ODS_FOCUS) != 0) DrawItemFocus(item);
}

INT_PTR OnDrawItem(HWND page, const DRAWITEMSTRUCT* item) {
  if (item == nullptr) return FALSE;
  // Only the angle list and the stop icon are drawn here; any other control id is answered with
  // FALSE.
  if (item->CtlID == UINT(kAngle)) DrawAngleItem(item);
  else if (item->CtlID == UINT(kStopIcon)) DrawStopInfoIcon(page, kStopIcon, item, StopIconTable());
  else return FALSE;
  return TRUE;
}

void OnInit(HWND page, const PageContext* context) {
  // Stored before the rest, because later messages find the context through the window alone.
  SetWindowLongPtrW(page, DWLP_USER, reinterpret_cast<LONG_PTR>(context));
  ReplaceDlgDispStringCmnItem(page, PropertyPageStrings());
  ReplaceDlgDispString(page, CopyProtectEditStrings());
  // Settings that arrive without an item get the stamp text quietly. This has to precede Refresh,
  // whose UpdateEnabling could otherwise put up the warning while the page is opening. Unlike
  // BringStampBack it also sets which stamp is used, with type 0 and fixed stamp 1.
  if (OEMDEV* s = GetPageSettings(context); s != nullptr && NoItem(*s)) {
    s->bStamp = 1;
    s->nStampType = 0;
    s->nFixedStamp = 1;
  }
  RecreateToolWnds(page);
  StoreStopIconRect(page, StopIconTable());
  Refresh(page, context);
}

}  // namespace

INT_PTR CALLBACK CopyProtectPrintItemDlgProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  // The hook sees each message first, and a nonzero result ends the handling with its answer.
  if (INT_PTR answer = 0; DeviceDialogHook(kCopyProtectPrintItemTemplate, page, message, wparam, lparam, &answer)) return answer;
  CommonDlgPreProc(page, message, wparam, lparam);
  switch (message) {
    // FALSE keeps the dialog manager from setting the default focus.
    case WM_INITDIALOG: OnInit(page, reinterpret_cast<const PageContext*>(lparam)); return FALSE;
    case kCopyProtectStore:
      Store(page, GetPageContext(page));
      // This is the result the sender receives; the TRUE below only marks the message as handled.
      SetWindowLongPtrW(page, DWLP_MSGRESULT, 0);
      return TRUE;
    case kCopyProtectShow: Refresh(page, GetPageContext(page)); return TRUE;
    case WM_COMMAND: return OnCommand(page, wparam);
    case WM_MEASUREITEM: {
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lparam);
      // Can arrive before WM_INITDIALOG, so it relies on the message's own data and not on the
      // page context.
      if (item == nullptr || item->CtlID != UINT(kAngle)) return FALSE;
      item->itemHeight = kAngleItemHeight;
      return TRUE;
    }
    case WM_DRAWITEM: return OnDrawItem(page, reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
    default: return AnswerHelpMessage(message, wparam, lparam, kHelpIds);
  }
}

}  // namespace vx::dproc
