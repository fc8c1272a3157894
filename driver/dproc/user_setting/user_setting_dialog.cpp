// The User Setting dialog (template 131); see dproc/user_setting.h.
#include <cstring>

#include <plat/codepage.h>
#include <plat/security.h>
#include <vx/page_services.h>
#include <vx/sheet_state.h>

#include <dproc/common_helpers.h>
#include <dproc/constraint_engine.h>
#include <dproc/edit_fields.h>
#include <dproc/hints_tooltips.h>
#include <dproc/page_helpers.h>
#include <dproc/sub_dialog.h>
#include <dproc/user_setting.h>

#include <dproc/secret_edits.h>

namespace vx::dproc {
namespace {

// The string set in user_setting_texts.cpp repeats several of these ids as plain numbers, so a
// change here must be made there as well.
enum : int {
  kUserNameLabel = 1085,
  kUserName = 1088,
  kJobGroup = 1413,
  kJobAuto = 1414,
  kJobCustom = 1416,
  kJobName = 1417,
  kJobStop = 1615,
  kPasswordGroup = 1420,
  kPassword = 2027,
  kPasswordRange = 1422,
  kHidePassword = 1418,
  kDefault = 1032,
  kHelp = 9,
};

constexpr int kJobNameBytes = 64;
constexpr int kPasswordDigits = 4;   // the definition's default length
constexpr int kPasswordBlock = 73;   // the stored form's bytes
constexpr int kUserNameChars = 80;
constexpr DWORD kHelpContext = 1290;
constexpr DWORD kEntryCaption = 1, kEntryMissingValue = 3, kEntryNoJobName = 156;
// Either flag locks the job name controls, while the password controls are locked by
// kSubDlgOutputMethod alone.
constexpr LONG kJobLocks = kSubDlgSecuredJob | kSubDlgOutputMethod;

// Pairs of control id and help topic, closed by 0, 0. A topic of -1 means the control has no help.
const DWORD kHelpTable[] = {kJobGroup,      1300,      kJobAuto,       1300,      kJobCustom, 1300,      kJobName,
                            1300,           kPasswordGroup, 1310,      kPassword, 1310,       kPasswordRange, 1310,
                            kHidePassword,  1320,      kDefault,       9510,      1015,       DWORD(-1), 1016,
                            DWORD(-1),      1069,      DWORD(-1),      0,         0};
const int kLocked[] = {kJobGroup, kJobAuto, kJobCustom, kPasswordGroup, kPassword, kPasswordRange, kHidePassword,
                       kDefault};

// The dialog is modal: one open at a time.
struct DialogState {
  HWND tooltip = nullptr;
  BOOL password_usable = FALSE;  // 2027 was enabled once the rules had run at start
};
// Set by OnInit and read by the handlers after it.
DialogState g_state;

// Without page work no flag is set, so nothing is locked.
LONG OpeningFlags(const PageContext* context) {
  const PageWork* work = GetPageWork(context);
  return work != nullptr ? work->nPageFlags : 0;
}

// The order matters, since later steps overrule earlier ones: first whole groups by the opening
// flags, then the name edit by the job mode, and last the user's permission, which only disables.
void ApplyEnableRules(HWND dialog, const PageContext* context) {
  const OEMDEV* s = GetPageSettings(context);
  const LONG flags = OpeningFlags(context);
  const bool locked = (flags & kJobLocks) != 0;
  for (int control : {kJobGroup, kJobAuto, kJobCustom, kJobName})
    EnableVisibleWindow(GetDlgItem(dialog, control), !locked);
  // When the rules had disabled the password at start, its controls are left alone; enabling them
  // here would undo that decision.
  if (g_state.password_usable)
    for (int control : {kPasswordGroup, kPassword, kPasswordRange, kHidePassword})
      EnableVisibleWindow(GetDlgItem(dialog, control), (flags & kSubDlgOutputMethod) == 0);
  // The loop above has just enabled the edit with its group. In mode 0 the name is automatic, so
  // it is disabled again here.
  if (!locked && s != nullptr && s->nJobNameMode != 1) EnableWindow(GetDlgItem(dialog, kJobName), FALSE);
  DisableWithoutPermission(dialog, context, kLocked);
}

void ShowJobMode(HWND dialog, BYTE mode) {
  // A stored mode other than 0 or 1 leaves both buttons as they are.
  if (mode > 1) return;
  CheckDlgButton(dialog, kJobAuto, mode == 0 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kJobCustom, mode == 1 ? BST_CHECKED : BST_UNCHECKED);
}

// Step 8: the check box, and the edit hides its characters only while it is
// checked.
void ShowPasswordMasking(HWND dialog, const OEMDEV& s) {
  CheckDlgButton(dialog, kHidePassword, s.bHidePassword != 0 ? BST_CHECKED : BST_UNCHECKED);
  HWND edit = GetDlgItem(dialog, kPassword);
  if (edit == nullptr) return;
  const LONG_PTR style = GetWindowLongPtrW(edit, GWL_STYLE);
  SetWindowLongPtrW(edit, GWL_STYLE, s.bHidePassword != 0 ? style | ES_PASSWORD : style & ~LONG_PTR(ES_PASSWORD));
  // Changing the style bit alone does not alter what the edit draws; the password character does,
  // and 0 shows the plain text. The edit is then invalidated so that the text already in it is
  // drawn anew.
  SendMessageW(edit, EM_SETPASSWORDCHAR, s.bHidePassword != 0 ? WPARAM(u'*') : 0, 0);
  InvalidateRect(edit, nullptr, TRUE);
  FocusDlgItem(dialog, kPassword);
  FocusDlgItem(dialog, kHidePassword);
}

// Step 9: the Windows user name, at most 80 characters in the ANSI code
// page, into the sheet's user-name field and the edit.
void ShowWindowsUserName(HWND dialog, const PageContext* context) {
  // Room for 81 characters and the terminator; the zero put at index 80 then cuts the name to 80.
  WCHAR wide[kUserNameChars + 2] = {};
  DWORD size = kUserNameChars + 2;
  if (!GetUserNameW(wide, &size)) wide[0] = 0;
  wide[kUserNameChars] = 0;
  // 80 characters of two bytes each need 160 bytes. The size passed below is one less than the
  // buffer, so its last zero byte stays as terminator.
  CHAR ansi[kUserNameChars * 2 + 2] = {};
  WideCharToMultiByte(CP_ACP, 0, wide, -1, ansi, int(sizeof ansi) - 1, nullptr, nullptr);
  SheetState* state = GetSheetState(context);
  if (state != nullptr && state->pWorkDevMode != nullptr) {
    // Bound as a reference to the array, so that sizeof gives 81 and not the size of a pointer.
    // The cut to 80 bytes is made in `ansi` itself, and the edit then shows just what the field
    // holds: at most 40 double-byte characters.
    CHAR (&field)[81] = state->pWorkDevMode->DevDMode.szWinUserName;
    CutAnsiText(ansi, int(sizeof field) - 1);
    std::memset(field, 0, sizeof field);
    std::memcpy(field, ansi, std::strlen(ansi));
  }
  SetDlgItemTextA(dialog, kUserName, ansi);
}

// Steps 6 to 10.
void ShowSettings(HWND dialog, const PageContext* context) {
  const OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return;
  ShowJobMode(dialog, s->nJobNameMode);
  // The field is copied without its last unit, so the name is terminated here even if the stored
  // one is not.
  WCHAR name[65] = {};
  std::memcpy(name, s->szJobName, sizeof s->szJobName - sizeof(WCHAR));
  SetDlgItemTextW(dialog, kJobName, name);
  ShowStoredSecret(dialog, kPassword, GetPageHPrinter(context), s->SecurePrintPass, s->nSecurePrintPassLen,
                   kPasswordBlock, kPasswordBlock - 1);
  ShowPasswordMasking(dialog, *s);
  ShowWindowsUserName(dialog, context);
  ApplyEnableRules(dialog, context);
}

// The tooltip must exist before DoConstraints, which takes it, and the edit limits are set before
// ShowSettings fills the edits.
void OnInit(HWND dialog, const PageContext* context) {
  RecreateToolWnds(dialog);
  g_state.tooltip = CreateToolTipWnd(dialog);
  StoreStopIconRect(dialog, StopIconTable());
  DoConstraints(0, dialog, g_state.tooltip, 0, -1);
  DispHintControl(dialog, context, kUserSettingDialogId);
  // Read after the rules and before ShowSettings, whose enable step uses it and may itself disable
  // the edit. Read later, a lock by the opening flags would pass for a decision of the rules.
  g_state.password_usable = IsWindowEnabled(GetDlgItem(dialog, kPassword));
  const OEMDEV* live = GetPageSettings(context);
  OEMDEV* backup = GetPageSettingsBackup(context);
  // The handlers write into the live settings while the dialog is open, so the state at opening is
  // kept in the backup. It is taken after DoConstraints. The two pointers may be the same, and
  // memcpy must not be given overlapping blocks.
  if (live != nullptr && backup != nullptr && live != backup) std::memcpy(backup, live, sizeof(OEMDEV));
  // This limit counts characters, not bytes; OnJobNameTyped keeps the limit of 64 bytes.
  SendDlgItemMessageW(dialog, kJobName, EM_LIMITTEXT, kJobNameBytes, 0);
  SetEditFieldLimit(dialog, context, kPassword, kPasswordDigits);
  ShowSettings(dialog, context);
}

void OnJobMode(HWND dialog, const PageContext* context, int clicked) {
  OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return;
  const BYTE old = s->nJobNameMode;
  // The new mode is in the record while the rules run. When they decline or refuse it, both the
  // record and the buttons go back to the old mode.
  s->nJobNameMode = IsDlgButtonChecked(dialog, kJobAuto) == BST_CHECKED ? 0 : 1;
  const LONG result = DoConstraints(0, dialog, g_state.tooltip, WORD(clicked), -1);
  if (result == kConstraintDeclined || result == kConstraintRefused) {
    s->nJobNameMode = old;
    ShowJobMode(dialog, old);
  }
  DispHintControl(dialog, context, kUserSettingDialogId);
  ApplyEnableRules(dialog, context);
}

void OnHidePassword(HWND dialog, const PageContext* context) {
  OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return;
  const BYTE old = s->bHidePassword;
  s->bHidePassword = IsDlgButtonChecked(dialog, kHidePassword) == BST_CHECKED ? 1 : 0;
  const LONG result = DoConstraints(0, dialog, g_state.tooltip, kHidePassword, -1);
  // Only the record is put back here; ShowPasswordMasking below sets the check box from it.
  if (result == kConstraintDeclined || result == kConstraintRefused) s->bHidePassword = old;
  DispHintControl(dialog, context, kUserSettingDialogId);
  ShowPasswordMasking(dialog, *s);
  ApplyEnableRules(dialog, context);
}

// Typing counts characters: a name longer than 64 bytes in the ANSI code
// page is cut back without splitting a double-byte character.
void OnJobNameTyped(HWND dialog) {
  // 64 characters of two bytes and the terminator need 129 bytes. A name of 40 double-byte
  // characters is 80 bytes long and is cut to 64, which leaves 32 characters.
  CHAR text[kJobNameBytes * 2 + 4] = {};
  GetDlgItemTextA(dialog, kJobName, text, int(sizeof text));
  if (int(std::strlen(text)) <= kJobNameBytes) return;
  // Setting the text moves the caret to the start, so the selection is saved and put back for the
  // user to type on. Should the new text raise EN_UPDATE again, the nested call returns at the
  // length test.
  DWORD start = 0, end = 0;
  SendDlgItemMessageW(dialog, kJobName, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  CutAnsiText(text, kJobNameBytes);
  SetDlgItemTextA(dialog, kJobName, text);
  SendDlgItemMessageW(dialog, kJobName, EM_SETSEL, start, end);
}

void OnDefault(HWND dialog, const PageContext* context) {
  OEMDEV* s = GetPageSettings(context);
  const OEMDEV* d = GetDefaultSettings(context);
  if (s != nullptr && d != nullptr) {
    s->nJobNameMode = d->nJobNameMode;
    std::memcpy(s->szJobName, d->szJobName, sizeof s->szJobName);
    std::memcpy(s->SecurePrintPass, d->SecurePrintPass, sizeof s->SecurePrintPass);
    s->nSecurePrintPassLen = d->nSecurePrintPassLen;
    s->bHidePassword = d->bHidePassword;
  }
  // The rules run over the defaults before they are shown, so the controls display whatever the
  // rules made of them.
  DoConstraints(0, dialog, g_state.tooltip, 0, -1);
  DispHintControl(dialog, context, kUserSettingDialogId);
  ShowSettings(dialog, context);
  // ShowPasswordMasking has moved the focus to the check box; it returns to the button the user
  // pressed.
  FocusDlgItem(dialog, kDefault);
}

void OnOk(HWND dialog, const PageContext* context) {
  OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return;
  s->nJobNameMode = IsDlgButtonChecked(dialog, kJobAuto) == BST_CHECKED ? 0 : 1;
  // Cleared first so that no units of a longer old name remain behind a shorter one. The count of
  // 65 below includes the terminator.
  std::memset(s->szJobName, 0, sizeof s->szJobName);
  GetDlgItemTextW(dialog, kJobName, s->szJobName, kJobNameBytes + 1);
  // A custom name must not be empty. The return keeps the dialog open with the focus on the edit
  // at fault, as the password check below does.
  if (s->nJobNameMode == 1 && s->szJobName[0] == 0) {
    MsgBoxFmtInt(dialog, kEntryCaption, kEntryMissingValue, kEntryNoJobName, MB_ICONWARNING, 0, 0);
    FocusDlgItem(dialog, kJobName);
    return;
  }
  const bool typed = GetWindowTextLengthW(GetDlgItem(dialog, kPassword)) > 0;
  // With nOutputMethod 3 the password is checked even when empty; otherwise an empty one passes
  // and only typed text is checked.
  if ((s->nOutputMethod == 3 || typed) &&
      !ValidateEditField(dialog, context, kPassword, FALSE, 0, 0, kPasswordDigits)) {
    FocusDlgItem(dialog, kPassword);
    return;
  }
  // Stored only after the checks, so a rejected password does not replace the one in the record.
  StoreSecretFromEdit(dialog, kPassword, GetPageHPrinter(context), s->SecurePrintPass, kPasswordBlock,
                      &s->nSecurePrintPassLen, kPasswordBlock - 1, EmptySecret::kClearHead);
  s->bHidePassword = IsDlgButtonChecked(dialog, kHidePassword) == BST_CHECKED ? 1 : 0;
  EndDialog(dialog, IDOK);
}

INT_PTR OnCommand(HWND dialog, WPARAM wparam) {
  const PageContext* context = GetPageContext(dialog);
  const int control = LOWORD(wparam), code = HIWORD(wparam);
  switch (control) {
    case kJobAuto:
    case kJobCustom:
      if (code != BN_CLICKED) return FALSE;
      OnJobMode(dialog, context, control);
      return TRUE;
    case kHidePassword:
      if (code != BN_CLICKED) return FALSE;
      OnHidePassword(dialog, context);
      return TRUE;
    case kJobName:
      // EN_UPDATE comes before the edit draws the change, so text that is cut or filtered does not
      // show first. Other codes are answered FALSE as not handled.
      if (code != EN_UPDATE) return FALSE;
      OnJobNameTyped(dialog);
      return TRUE;
    case kPassword:
      if (code != EN_UPDATE) return FALSE;
      FilterEditFieldText(dialog, context, kPassword, 0, 0, 0, kPasswordDigits);
      return TRUE;
    case kDefault: OnDefault(dialog, context); return TRUE;
    case IDOK: OnOk(dialog, context); return TRUE;
    case IDCANCEL: SubDialogCancel(dialog); return TRUE;
    case kHelp: ShowDriverHelp(dialog, HELP_CONTEXT, kHelpContext); return TRUE;
    default: return FALSE;
  }
}

BOOL OnDrawItem(HWND dialog, const DRAWITEMSTRUCT* item) {
  if (item == nullptr) return FALSE;
  if (LONG(item->CtlID) == kHintIconControl) DrawStopIconItem(dialog, item);
  else if (LONG(item->CtlID) == kJobStop) DrawStopInfoIcon(dialog, kJobStop, item, StopIconTable());
  return TRUE;
}

// SubDialogProc runs the dialog through these entries. Designated initializers must keep the order
// in which the members are declared, and a member not named here is zero unless it has a default.
const SubDialogSteps kSteps{.wTemplate = kUserSettingDialogId,
                            .pStrings = UserSettingStrings,
                            .pHelp = kHelpTable,
                            .pInit = OnInit,
                            .pCommand = OnCommand,
                            .pDrawItem = OnDrawItem};

}  // namespace

INT_PTR CALLBACK UserSettingDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return SubDialogProc(kSteps, dialog, message, wparam, lparam);
}

}  // namespace vx::dproc
