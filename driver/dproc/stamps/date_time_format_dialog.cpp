// The date and time format dialog (template 2083): date format, whether the
// time is printed and the time format of the copy-protect or the stamp's
// date/time block, with a one-line preview; see dproc/stamp_dialogs.h.
#include <iterator>

#include <plat/winuser.h>
#include <vx/page_services.h>
#include <vx/sheet_state.h>

#include <dproc/constraint_engine.h>
#include <dproc/page_helpers.h>
#include <dproc/stamp_dialogs.h>

#include <dproc/own_backup_dialog.h>

namespace vx::dproc {
namespace {

// Lets the user edit one date/time block directly in the page's settings. Opening the dialog fills
// the combos and shows the block; each change is stored first, then judged by the constraint
// engine, and taken back if refused, after which the preview and enable states are renewed. The
// combos carry pointers to their option rows as item data, which is how a selection becomes a
// format value. Cancel goes through g_own, which also holds the tooltip for the engine calls.
constexpr WORD kHookId = 151;
constexpr DWORD kHelpContext = 5900;
constexpr int kDateCombo = 2085, kTimeCheck = 2086, kTimeCombo = 2087, kPreview = 2089, kDefault = 1032;

// Pairs of control and help context, closed by a pair of zeros.
const DWORD kHelpIds[] = {2084, 5910, 2085, 5910, 2086, 5920, 2087, 5920, 2088, 5930, 2089, 5930, 1032, 9510, 0, 0};
const int kLocked[] = {2084, 2085, 2086, 2087, 2088, 2089, 1032};

OwnBackup g_own;

// Target 1 means the copy-protect block; another value, or missing page work, means the stamp's.
// The caller sets the target before it opens the dialog, and it must not change while the dialog
// is open, since each command looks the block up again.
OemDateTimeFormat* Block(const PageContext* context, OEMDEV* s) {
  const PageWork* work = GetPageWork(context);
  return work != nullptr && work->byDateTimeTarget == 1 ? &s->CP_DateTime : &s->DPE_DateTime;
}

// The rows end at the first empty keyword. Each item keeps the address of its row, so the rows
// must outlive the combo, and an item's position in the list has no meaning.
void FillCombo(HWND dialog, int control, const OptionEntry* rows) {
  HWND combo = GetDlgItem(dialog, control);
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  for (const OptionEntry* row = rows; row->head.szKeyword[0] != 0; ++row) {
    const LRESULT at = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row->szDisplay));
    // A negative result is an error code and not an index, so no data is set for it.
    if (at >= 0) SendMessageW(combo, CB_SETITEMDATA, WPARAM(at), reinterpret_cast<LPARAM>(row));
  }
}

const OptionEntry* SelectedRow(HWND dialog, int control) {
  HWND combo = GetDlgItem(dialog, control);
  const LRESULT at = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  if (at == CB_ERR) return nullptr;
  const LRESULT data = SendMessageW(combo, CB_GETITEMDATA, WPARAM(at), 0);
  // CB_ERR is -1 and would otherwise pass for a row pointer.
  return data == CB_ERR ? nullptr : reinterpret_cast<const OptionEntry*>(data);
}

void SelectValue(HWND dialog, int control, LONG value) {
  HWND combo = GetDlgItem(dialog, control);
  const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    const auto* row = reinterpret_cast<const OptionEntry*>(SendMessageW(combo, CB_GETITEMDATA, WPARAM(i), 0));
    if (row != nullptr && reinterpret_cast<LRESULT>(row) != CB_ERR && row->head.nValue == value) {
      SendMessageW(combo, CB_SETCURSEL, WPARAM(i), 0);
      return;
    }
  }
  // A value without a row clears the selection. SelectedRow then gives null, and OK is refused at
  // this control until a row is picked.
  SendMessageW(combo, CB_SETCURSEL, WPARAM(-1), 0);
}

void ShowBlock(HWND dialog, const OemDateTimeFormat& block) {
  // The combos are filled first, because SelectValue searches their items and a refill drops the
  // selection.
  FillCombo(dialog, kDateCombo, DateFormatRows());
  FillCombo(dialog, kTimeCombo, TimeFormatRows());
  SelectValue(dialog, kDateCombo, block.wDateFormat);
  SelectValue(dialog, kTimeCombo, block.wTimeFormat);
  CheckDlgButton(dialog, kTimeCheck, block.bTimeFormat != 0 ? BST_CHECKED : BST_UNCHECKED);
}

void Refresh(HWND dialog, const PageContext* context, const OemDateTimeFormat& block) {
  WCHAR text[kDateTimeTextChars];
  // The preview is built from what the controls show, while the time combo's state comes from the
  // stored block. Callers therefore bring the two into line before they refresh.
  DateTimeText(SelectedRow(dialog, kDateCombo), SelectedRow(dialog, kTimeCombo),
               IsDlgButtonChecked(dialog, kTimeCheck) == BST_CHECKED, text);
  SetDlgItemTextW(dialog, kPreview, text);
  EnableVisibleWindow(GetDlgItem(dialog, kTimeCombo), block.bTimeFormat != 0);
  // Comes last, so that a control enabled just above can still be locked.
  DisableWithoutPermission(dialog, context, kLocked);
}

bool Refused(LONG result) { return result == kConstraintDeclined || result == kConstraintRefused; }

// The block after a change of `control`; back as it was, with the control,
// on a refusal.
void Judge(HWND dialog, int control, OemDateTimeFormat* block, const OemDateTimeFormat& old) {
  // The engine is not handed the new value, so the caller must already have stored it and kept a
  // copy of the block. If date format 2 is changed to 5 and refused, the copy brings back 2 and
  // the combo selects the row of 2 again.
  if (!Refused(DoConstraints(0, dialog, g_own.tooltip, WORD(control), -1))) return;
  *block = old;
  if (control == kTimeCheck) CheckDlgButton(dialog, kTimeCheck, old.bTimeFormat != 0 ? BST_CHECKED : BST_UNCHECKED);
  else SelectValue(dialog, control, control == kDateCombo ? old.wDateFormat : old.wTimeFormat);
}

// Takes the default of the block being edited, told apart by its address, and replaces all of its
// fields at once. Without default settings nothing changes.
void OnDefault(HWND dialog, const PageContext* context, OemDateTimeFormat* block, OEMDEV* s) {
  FocusDlgItem(dialog, kDefault);
  const OEMDEV* d = GetDefaultSettings(context);
  if (d == nullptr) return;
  *block = block == &s->CP_DateTime ? d->CP_DateTime : d->DPE_DateTime;
  ShowBlock(dialog, *block);
  DoConstraints(0, dialog, g_own.tooltip, 0, -1);
}

// Both rows are looked up before anything is stored, so a refusal leaves the block untouched and
// the dialog open. The time row is required even when the time is not printed.
bool OnOk(HWND dialog, OemDateTimeFormat* block) {
  const OptionEntry* date = SelectedRow(dialog, kDateCombo);
  if (date == nullptr) {
    RefuseAt(dialog, kDateCombo);
    return false;
  }
  const OptionEntry* time = SelectedRow(dialog, kTimeCombo);
  if (time == nullptr) {
    RefuseAt(dialog, kTimeCombo);
    return false;
  }
  block->wDateFormat = WORD(date->head.nValue);
  block->wTimeFormat = WORD(time->head.nValue);
  block->bTimeFormat = IsDlgButtonChecked(dialog, kTimeCheck) == BST_CHECKED ? 1 : 0;
  EndDialog(dialog, IDOK);
  return true;
}

// Commands that end in `break` go on to the refresh; the others return at once. FALSE means the
// command was not handled.
INT_PTR OnCommand(HWND dialog, WPARAM wparam) {
  const PageContext* context = GetPageContext(dialog);
  OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return FALSE;
  OemDateTimeFormat* block = Block(context, s);
  const int control = LOWORD(wparam), code = HIWORD(wparam);
  switch (control) {
    case IDOK: OnOk(dialog, block); return TRUE;
    case IDCANCEL: OwnBackupCancel(dialog, g_own); return TRUE;
    case 9: ShowDriverHelp(dialog, HELP_CONTEXT, kHelpContext); return TRUE;
    case kDefault: OnDefault(dialog, context, block, s); break;
    case kTimeCheck: {
      if (code != BN_CLICKED) return FALSE;
      const OemDateTimeFormat old = *block;
      block->bTimeFormat = IsDlgButtonChecked(dialog, kTimeCheck) == BST_CHECKED ? 1 : 0;
      Judge(dialog, control, block, old);
      break;
    }
    case kDateCombo:
    case kTimeCombo: {
      // Sent when the user settles on a row. Setting the selection from code does not send it, so
      // putting a row back in Judge does not lead here again.
      if (code != CBN_SELENDOK) return FALSE;
      const OptionEntry* row = SelectedRow(dialog, control);
      if (row == nullptr) return FALSE;
      const OemDateTimeFormat old = *block;
      if (control == kDateCombo) block->wDateFormat = WORD(row->head.nValue);
      else block->wTimeFormat = WORD(row->head.nValue);
      Judge(dialog, control, block, old);
      break;
    }
    default: return FALSE;
  }
  Refresh(dialog, context, *block);
  return TRUE;
}

}  // namespace

INT_PTR CALLBACK DateTimeFormatDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  INT_PTR result = 0;
  // Messages are offered to the shared handling first; what it answers does not reach the code
  // below.
  if (OwnBackupPreProc(kHookId, DateTimeFormatStrings(), g_own, dialog, message, wparam, lparam, &result))
    return result;
  if (message == WM_INITDIALOG) {
    const auto* context = reinterpret_cast<const PageContext*>(lparam);
    if (OEMDEV* s = GetPageSettings(context)) {
      ShowBlock(dialog, *Block(context, s));
      Refresh(dialog, context, *Block(context, s));
    }
    // FALSE tells the system not to set the default focus itself.
    return FALSE;
  }
  if (message == WM_COMMAND) return OnCommand(dialog, wparam);
  return AnswerHelpMessage(message, wparam, lparam, kHelpIds);
}

}  // namespace vx::dproc
