// The distribution number dialog (template 183): the first number printed
// on the copies, with eight fixed digits or as many as needed, for the
// copy-protect or the header/footer number; see dproc/stamp_dialogs.h.
#include <plat/commctrl.h>
#include <plat/winuser.h>
#include <vx/page_services.h>
#include <vx/sheet_state.h>

#include <dproc/common_helpers.h>
#include <dproc/page_helpers.h>
#include <dproc/stamp_dialogs.h>

#include "number_controls.h"
#include <dproc/own_backup_dialog.h>

namespace vx::dproc {
namespace {

// Lets the user edit one start number together with its choice of fixed or free digits. The opener
// has to set byDistNumTarget first, since Read and Write use it to pick which pair of settings
// fields the dialog works on. Typing and the radio buttons write straight into the live settings,
// and the preview is drawn from those settings, not from the controls. OK checks the edit once
// more before closing, while Cancel goes through the dialog's own backup, g_own.
constexpr WORD kHookId = 183;
constexpr DWORD kHelpContext = 5940;
constexpr int kNumberEdit = 2109, kNumberSpin = 2110, kFixedRadio = 2167, kFreeRadio = 2168, kPreview = 2169;
constexpr int kDefault = 1032;
// The upper limit is the largest number that fits eight digits.
constexpr LONG kMinNumber = 1, kMaxNumber = 99'999'999;

// Pairs of control and help number, closed by 0, 0. Several controls share a topic, such as the
// edit and its spin.
const DWORD kHelpIds[] = {2165, 5950, 2109, 5950, 2110, 5950, 2166, 5950, 2167, 5960, 2168, 5970,
                          2088, 5980, 2169, 5980, 1069, DWORD(-1), 1032, 9510, 0, 0};
// Controls handed to DisableWithoutPermission; OK and Cancel are left out, so the dialog can still
// be closed.
const int kLocked[] = {2165, 2109, 2110, 2166, 2167, 2168, 2088, 2169, 1032};

// Separate from the page's settings backup, which the header/footer dialog fills for itself and
// still needs while this one is open above it.
OwnBackup g_own;

// The number and digit flag of the target the opener chose.
struct Pair {
  LONG number;
  bool free_digits;  // as many digits as needed
};

bool CopyProtectTarget(const PageContext* context) {
  const PageWork* work = GetPageWork(context);
  // Target 1 is the copy-protect number. Other values, and missing page work, fall to the
  // header/footer pair; the header/footer dialog sets 2.
  return work != nullptr && work->byDistNumTarget == 1;
}

Pair Read(const PageContext* context, const OEMDEV& s) {
  if (CopyProtectTarget(context)) return {s.dwStartNumber, s.bDigit != 0};
  return {s.dwHFE_StartNumber, s.bHFE_Digit != 0};
}

void Write(const PageContext* context, OEMDEV* s, const Pair& pair) {
  if (CopyProtectTarget(context)) {
    s->dwStartNumber = pair.number;
    s->bDigit = pair.free_digits ? 1 : 0;
  } else {
    s->dwHFE_StartNumber = pair.number;
    s->bHFE_Digit = pair.free_digits ? 1 : 0;
  }
}

bool InRange(LONG value) { return value >= kMinNumber && value <= kMaxNumber; }

void ShowPreview(HWND dialog, const PageContext* context) {
  const OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return;
  const Pair pair = Read(context, *s);
  // The pair stores free digits, while SetDlgItemNumber takes the opposite, so the flag is turned
  // round here.
  SetDlgItemNumber(dialog, kPreview, pair.number, !pair.free_digits);
  DisableWithoutPermission(dialog, context, kLocked);
}

void ShowPair(HWND dialog, const PageContext* context, const Pair& pair) {
  ShowSpinNumber(dialog, kNumberEdit, kNumberSpin, pair.number);
  // CheckRadioButton clears the whole id range between the two, so they must stay neighbours: 2167
  // and 2168.
  CheckRadioButton(dialog, kFixedRadio, kFreeRadio, pair.free_digits ? kFreeRadio : kFixedRadio);
  ShowPreview(dialog, context);
}

void OnInit(HWND dialog, const PageContext* context) {
  const OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return;
  // The range is set up before ShowPair puts the number in.
  PrepareNumberSpin(dialog, kNumberEdit, kNumberSpin, kMinNumber, kMaxNumber, 8);
  ShowPair(dialog, context, Read(context, *s));
}

void OnTyped(HWND dialog, const PageContext* context, OEMDEV* s) {
  WCHAR text[64] = {};
  GetDlgItemTextW(dialog, kNumberEdit, text, 64);
  FilterNumericEditText(dialog, kNumberEdit, text, FALSE, FALSE);
  // A number outside the range, such as 0, is not stored. The settings and the preview keep the
  // last good one while the user goes on typing.
  if (const LONG value = LeadingEditNumber(dialog, kNumberEdit); InRange(value)) {
    Pair pair = Read(context, *s);
    pair.number = value;
    Write(context, s, pair);
  }
  ShowPreview(dialog, context);
}

void OnDigits(HWND dialog, const PageContext* context, OEMDEV* s) {
  // Reads the whole pair first, so that Write puts the number back unchanged beside the new flag.
  Pair pair = Read(context, *s);
  pair.free_digits = IsDlgButtonChecked(dialog, kFixedRadio) != BST_CHECKED;
  Write(context, s, pair);
  ShowPreview(dialog, context);
}

void OnDefault(HWND dialog, const PageContext* context, OEMDEV* s) {
  FocusDlgItem(dialog, kDefault);
  const OEMDEV* d = GetDefaultSettings(context);
  if (d == nullptr) return;
  // Copies the pair of the current target; the other target's fields stay as they are. It is
  // written before ShowPair because the preview reads it back from the settings.
  Write(context, s, Read(context, *d));
  ShowPair(dialog, context, Read(context, *s));
}

void OnOk(HWND dialog, const PageContext* context, OEMDEV* s) {
  // Read again from the edit, because OnTyped ignores bad input: the settings may hold an older
  // number than the one on screen.
  const LONG value = LeadingEditNumber(dialog, kNumberEdit);
  if (!InRange(value)) {
    RefuseAt(dialog, kNumberEdit);
    return;
  }
  Write(context, s, Pair{value, IsDlgButtonChecked(dialog, kFixedRadio) != BST_CHECKED});
  EndDialog(dialog, IDOK);
}

INT_PTR OnCommand(HWND dialog, WPARAM wparam) {
  const PageContext* context = GetPageContext(dialog);
  OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return FALSE;
  const int control = LOWORD(wparam), code = HIWORD(wparam);
  switch (control) {
    case kNumberEdit:
      if (code != EN_CHANGE) return FALSE;
      OnTyped(dialog, context, s);
      return TRUE;
    case kFixedRadio:
    case kFreeRadio:
      if (code != BN_CLICKED) return FALSE;
      OnDigits(dialog, context, s);
      return TRUE;
    case kDefault: OnDefault(dialog, context, s); return TRUE;
    case IDOK: OnOk(dialog, context, s); return TRUE;
    case IDCANCEL: OwnBackupCancel(dialog, g_own); return TRUE;
    case 9: ShowDriverHelp(dialog, HELP_CONTEXT, kHelpContext); return TRUE;
    default: return FALSE;
  }
}

}  // namespace

INT_PTR CALLBACK DistributionNumberDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  INT_PTR result = 0;
  // Runs first for each message; when it returns true, its result is the answer and the code below
  // is skipped.
  if (OwnBackupPreProc(kHookId, DistributionNumberStrings(), g_own, dialog, message, wparam, lparam, &result))
    return result;
  if (message == WM_INITDIALOG) {
    // lparam is the page context the opener passed when it created the dialog.
    OnInit(dialog, reinterpret_cast<const PageContext*>(lparam));
    // FALSE tells the dialog manager not to set the initial focus itself.
    return FALSE;
  }
  if (message == WM_COMMAND) return OnCommand(dialog, wparam);
  return AnswerHelpMessage(message, wparam, lparam, kHelpIds);
}

}  // namespace vx::dproc
