// Authentication / Department Setting (2171): public or named user, the
// user's name and password, the department's name and password, the server
// dialog and a trial login at the device.
#include <cstring>

#include <plat/prsht.h>
#include <vx/access_messages.h>
#include <vx/device_model.h>
#include <vx/login_helpers.h>

#include <dproc/auth_dialogs.h>
#include <dproc/clip_test.h>
#include <dproc/common_helpers.h>
#include <dproc/constraint_engine.h>
#include <dproc/edit_fields.h>
#include <dproc/hints_tooltips.h>
#include <dproc/module_state.h>
#include <dproc/dialog_services.h>
#include <dproc/page_helpers.h>

#include <dproc/secret_edits.h>
#include "auth_dialog_state.h"

namespace vx::dproc {

namespace {

// Runs the login dialog in two settings: opened from a property page, or as a popup for a caller
// that hands in an AuthPopupRecord. TakeAuthSource turns the dialog's lparam into the shared
// AuthDialogSource, and the later handlers reach it through AuthSource, so initialisation has to
// come first. Edits stay in the controls until StoreTexts writes them to the settings, while the
// user type is written at each radio click. ApplyEnableRules recomputes which controls can be used
// after each step that may alter the answer. AuthPopupMode is shared state that switches off
// permission locks, constraints and hints, so it must be reset when the popup ends.
enum : int {
  kUserGroup = 2172,
  kPublicUser = 1871,
  kRecordUser = 1872,
  kUserNameLabel = 1873,
  kUserName = 1874,
  kPasswordLabel = 2173,
  kPassword = 2028,
  kServerButton = 2174,
  kDepartmentGroup = 2175,
  kDepartmentLabel = 1876,
  kDepartment = 1870,
  kDepartmentPasswordLabel = 2176,
  kDepartmentPassword = 2029,
  kVerify = 2177,
};

// Limits on what can be typed. The name and password count characters, while the department name
// counts bytes because it is stored as ANSI text.
constexpr int kUserNameChars = 80, kPasswordChars = 64, kDepartmentBytes = 8, kDepartmentPasswordChars = 8;
// Sizes of the stored password blocks, not of the typed text. The secret helpers get the block
// size and, as the largest length, one less: 80 of 81 and 72 of 73.
constexpr int kUserPassBlock = 81, kDepartmentPassBlock = 73;

// Pairs of control and help number, closed by a 0, 0 pair. A label shares its number with its
// edit, so both lead to the same help.
const DWORD kHelp[] = {2171, 13002, kUserGroup, 13012, kPublicUser, 13100, kRecordUser, 13110,
                       kUserNameLabel, 13120, kUserName, 13120, kPasswordLabel, 13130, kPassword, 13130,
                       kServerButton, 13132, kDepartmentGroup, 13032, kDepartmentLabel, 13150, kDepartment, 13150,
                       kDepartmentPasswordLabel, 13160, kDepartmentPassword, 13160, kVerify, 13180, 0, 0};
// kServerButton is left out on purpose of this list's effect: it keeps the state ApplyEnableRules
// gave it, even when the rest is locked.
const int kLocked[] = {kUserGroup, kPublicUser, kRecordUser, kUserNameLabel, kUserName, kPasswordLabel, kPassword,
                       kDepartmentGroup, kDepartmentLabel, kDepartment, kDepartmentPasswordLabel,
                       kDepartmentPassword, kVerify};

// Copy of the settings taken in OnInit and handed to AuthDialogCancel. It is needed because radio
// clicks, the server button and the trial login write to the live settings before OK. There is a
// single copy, so only one such dialog can be open at a time.
OEMDEV g_backup;

// The default branch serves kDepartmentPassword, the one other edit that OnCommand passes in. A
// new edit needs its own case, or it is cut to 8 characters.
int EditLimit(int edit) {
  switch (edit) {
    case kUserName: return kUserNameChars;
    case kPassword: return kPasswordChars;
    case kDepartment: return kDepartmentBytes;
    default: return kDepartmentPasswordChars;
  }
}

// Missing settings count as a public user, so the enable rules can run without them.
bool Named(const AuthDialogSource& s) { return s.settings != nullptr && s.settings->nUserType == 1; }

// Whether the account-track kind takes a department: 1, 2 or 4 with
// authentication in force, 1 to 3 without.
bool DepartmentKind(const AuthDialogSource& s) {
  // Kinds 1 and 2 qualify either way. Kind 3 qualifies only without authentication in force, kind
  // 4 only with it.
  const WORD account = AccountTrackKind(s);
  if (AuthInForce(AuthenticationKind(s))) return account == 1 || account == 2 || account == 4;
  return account >= 1 && account <= 3;
}

// The department controls: by the kind, with authentication in force only
// for a named user.
bool DepartmentActive(const AuthDialogSource& s) {
  return DepartmentKind(s) && (!AuthInForce(AuthenticationKind(s)) || Named(s));
}

void Enable(HWND dialog, std::initializer_list<int> controls, bool on) {
  for (int c : controls) EnableVisibleWindow(GetDlgItem(dialog, c), on ? TRUE : FALSE);
}

// The model decides whether the control is seen at all, the flag only whether it can be used. A
// hidden control keeps its old enabled state.
void ShowOrEnable(HWND dialog, int control, LONG model_switch, bool on) {
  HWND item = GetDlgItem(dialog, control);
  ShowWindow(item, model_switch != 0 ? SW_SHOW : SW_HIDE);
  if (model_switch != 0) EnableWindow(item, on ? TRUE : FALSE);
}

// The popup is never locked; from the page, the user needs the change permission.
bool Locked(const AuthDialogSource& s) { return !AuthPopupMode() && !HasChangePermission(s.context); }

// Works from the current settings and device kinds alone, so it can be called again at any time.
// Without a device model both optional buttons are hidden.
void ApplyEnableRules(HWND dialog) {
  const AuthDialogSource& s = AuthSource();
  const DeviceModel* model = ModuleDeviceModel();
  const WORD auth = AuthenticationKind(s), account = AccountTrackKind(s);
  const bool in_force = AuthInForce(auth);
  Enable(dialog, {kPublicUser, kRecordUser}, in_force);
  Enable(dialog, {kUserNameLabel, kUserName, kPasswordLabel, kPassword}, in_force && Named(s));
  ShowOrEnable(dialog, kServerButton, model != nullptr ? model->nAuthenticationServerSetting : 0,
               auth == 2 || auth == 3);
  Enable(dialog, {kDepartmentLabel, kDepartment, kDepartmentPasswordLabel, kDepartmentPassword},
         DepartmentActive(s));
  // A trial login needs a device that answered and at least one of the two kinds set.
  // ReadAuthDeviceKinds must therefore have run before.
  ShowOrEnable(dialog, kVerify, model != nullptr ? model->nAuthenticationVerify : 0,
               AuthDeviceKinds().reached && (auth != 0 || account != 0));
  // Must stay last, because it overrides what the rules above have enabled.
  if (Locked(s))
    for (int c : kLocked) EnableWindow(GetDlgItem(dialog, c), FALSE);
}

// A type other than 0 or 1 leaves both buttons clear. OnOk would then store 1, since it tests only
// the public button.
void ShowUserType(HWND dialog, BYTE type) {
  CheckDlgButton(dialog, kPublicUser, type == 0 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kRecordUser, type == 1 ? BST_CHECKED : BST_UNCHECKED);
}

void ShowTexts(HWND dialog, const AuthDialogSource& s) {
  const OEMDEV& d = *s.settings;
  ShowUserType(dialog, d.nUserType);
  // One character longer than the copy and zeroed, so a stored name that fills all 80 characters
  // still ends in a null. The department buffer below does the same with 8 bytes.
  WCHAR name[kUserNameChars + 1] = {};
  std::memcpy(name, d.szUserName, kUserNameChars * sizeof(WCHAR));
  SetDlgItemTextW(dialog, kUserName, name);
  CHAR department[kDepartmentBytes + 1] = {};
  std::memcpy(department, d.szDepartmentName, kDepartmentBytes);
  SetDlgItemTextA(dialog, kDepartment, department);
  if (AuthPopupMode()) return;  // the printer interface's dialog never shows stored passwords
  ShowStoredSecret(dialog, kPassword, s.printer, d.UserPass, d.nUserPassLen, kUserPassBlock, kUserPassBlock - 1);
  ShowStoredSecret(dialog, kDepartmentPassword, s.printer, d.DepartmentPass, d.nDepartmentPassLen,
                   kDepartmentPassBlock, kDepartmentPassBlock - 1);
}

// The backup is taken before any handler can change the settings. With no settings the fields stay
// empty, but the limits and enable rules are still applied.
void OnInit(HWND dialog, LPARAM lparam) {
  const AuthDialogSource& s = TakeAuthSource(lparam);
  ReadAuthDeviceKinds(dialog, s);
  ShowAuthDialogTexts(kUserAuthenticDialogId, dialog, AuthenticationStrings());
  SetEditFieldLimit(dialog, s.context, kUserName, kUserNameChars);
  SetEditFieldLimit(dialog, s.context, kPassword, kPasswordChars);
  SetEditFieldLimit(dialog, s.context, kDepartment, kDepartmentBytes);
  SetEditFieldLimit(dialog, s.context, kDepartmentPassword, kDepartmentPasswordChars);
  if (s.settings != nullptr) {
    std::memcpy(&g_backup, s.settings, sizeof g_backup);
    ShowTexts(dialog, s);
  }
  ApplyEnableRules(dialog);
  // The popup is created without an owner window, so it has to be placed explicitly.
  if (AuthPopupMode()) CentreOnDesktop(dialog);
}

// Moves the focus to the rejected field. As Validate stops at the first failure, the user is led
// to one field at a time.
bool Valid(HWND dialog, const AuthDialogSource& s, int control, int limit) {
  if (ValidateEditField(dialog, s.context, control, FALSE, 0, 0, limit)) return true;
  FocusDlgItem(dialog, control);
  return false;
}

// The name and password are checked only for a named user with authentication in force, so a
// public user is not held up by fields that are disabled.
bool Validate(HWND dialog, const AuthDialogSource& s) {
  if (AuthInForce(AuthenticationKind(s)) && Named(s) &&
      (!Valid(dialog, s, kUserName, kUserNameChars) || !Valid(dialog, s, kPassword, kPasswordChars)))
    return false;
  if (DepartmentKind(s) &&
      (!Valid(dialog, s, kDepartment, kDepartmentBytes) ||
       !Valid(dialog, s, kDepartmentPassword, kDepartmentPasswordChars)))
    return false;
  return true;
}

void StoreTexts(HWND dialog, const AuthDialogSource& s) {
  OEMDEV& d = *s.settings;
  // Cleared first so that no tail of a longer old name stays behind the new one: "Al" over
  // "Robert" would otherwise leave "ert" after the null.
  std::memset(d.szUserName, 0, sizeof d.szUserName);
  GetDlgItemTextW(dialog, kUserName, d.szUserName, kUserNameChars + 1);
  StoreSecretFromEdit(dialog, kPassword, s.printer, d.UserPass, kUserPassBlock, &d.nUserPassLen, kUserPassBlock - 1,
                      EmptySecret::kKeepBytes);
  StoreAnsiEditText(dialog, kDepartment, d.szDepartmentName, kDepartmentBytes);
  StoreSecretFromEdit(dialog, kDepartmentPassword, s.printer, d.DepartmentPass, kDepartmentPassBlock,
                      &d.nDepartmentPassLen, kDepartmentPassBlock - 1, EmptySecret::kKeepBytes);
}

// The new type is in the settings while the constraints run, and is taken back if the user
// declines or the engine refuses.
void OnUserType(HWND dialog, int radio) {
  const AuthDialogSource& s = AuthSource();
  if (s.settings == nullptr) return;
  const BYTE old = s.settings->nUserType;
  s.settings->nUserType = IsDlgButtonChecked(dialog, kPublicUser) == BST_CHECKED ? 0 : 1;
  if (!AuthPopupMode()) {
    const LONG result = DoConstraints(0, dialog, AuthDialogTooltip(), WORD(radio), -1);
    if (result == kConstraintDeclined || result == kConstraintRefused) {
      s.settings->nUserType = old;
      ShowUserType(dialog, old);
    }
    DispHintControl(dialog, s.context, kUserAuthenticDialogId);
  }
  // Compared after the possible rollback. Going from 1 to 0 and being declined ends at 1 again, so
  // the sheet is not told of a change.
  if (s.settings->nUserType != old) PropSheet_Changed(GetParent(dialog), dialog);
  ApplyEnableRules(dialog);
}

void OnServerButton(HWND dialog, LPARAM parameter) {
  const AuthDialogSource& s = AuthSource();
  if (s.settings == nullptr) return;
  // Saves the texts typed so far without validating them, so unfinished input does not keep the
  // server dialog from opening.
  StoreTexts(dialog, s);
  const INT_PTR result = MyDialogBox(Module().hDialogResources, dialog, kAuthServerDialogId, AuthServerDlgProc,
                                     parameter);
  if (result == IDOK) PropSheet_Changed(GetParent(dialog), dialog);
  ApplyEnableRules(dialog);
}

// The login reads the settings, not the controls, so the texts are validated and stored first.
// They stay stored whatever the result, until Cancel.
void OnVerify(HWND dialog) {
  const AuthDialogSource& s = AuthSource();
  if (s.settings == nullptr || !Validate(dialog, s)) return;
  StoreTexts(dialog, s);
  CHAR address[kDeviceAddressCapacity + 1] = {};
  GetDeviceAddress(dialog, s.printer, s.options, address);
  CHAR error[kLoginErrorBytes] = {};
  const DWORD result = CheckHiddenLogin(Module().hInstance, s.printer, address, s.settings, error);
  const LPCWSTR text = FindMessageStr(result, error);
  // No text for the result means there is nothing to tell the user.
  if (text == nullptr) return;
  const LPCWSTR caption = GetAccessMessageCaption();
  MessageBoxW(GetActiveWindow(), text, caption != nullptr ? caption : u"", MB_OK | MB_ICONINFORMATION);
}

// A failed check returns without EndDialog, which keeps the dialog open for correction. Without
// settings there is nothing to store and it simply closes.
void OnOk(HWND dialog) {
  const AuthDialogSource& s = AuthSource();
  if (s.settings == nullptr) return (void)EndDialog(dialog, IDOK);
  if (!Validate(dialog, s)) return;
  s.settings->nUserType = IsDlgButtonChecked(dialog, kPublicUser) == BST_CHECKED ? 0 : 1;
  StoreTexts(dialog, s);
  EndDialog(dialog, IDOK);
}

void OnHelpButton(HWND dialog) {
  AuthDialogHelpButton(dialog, u"Authentication / Department Setting Dialog", 13002,
                       {{kUserGroup, kClipGroupBox}, {kPublicUser, kClipRadioButton}, {kRecordUser, kClipRadioButton},
                        {kUserNameLabel, kClipStatic}, {kPasswordLabel, kClipStatic}, {kServerButton, kClipPushButton},
                        {kDepartmentGroup, kClipGroupBox}, {kDepartmentLabel, kClipStatic},
                        {kDepartmentPasswordLabel, kClipStatic}, {kVerify, kClipPushButton}, {IDOK, kClipPushButton},
                        {IDCANCEL, kClipPushButton}, {9, kClipPushButton}});
}

INT_PTR OnCommand(HWND dialog, WPARAM wparam) {
  const int control = LOWORD(wparam), code = HIWORD(wparam);
  const AuthDialogSource& s = AuthSource();
  switch (control) {
    case kPublicUser:
    case kRecordUser:
      if (code == BN_CLICKED) OnUserType(dialog, control);
      return TRUE;
    case kUserName:
    case kPassword:
    case kDepartment:
    case kDepartmentPassword:
      // EN_UPDATE arrives before the edit redraws, so filtered characters do not flash up on
      // screen.
      if (code == EN_UPDATE) FilterEditFieldText(dialog, s.context, control, 0, 0, 0, EditLimit(control));
      return TRUE;
    case kServerButton: OnServerButton(dialog, GetWindowLongPtrW(dialog, DWLP_USER)); return TRUE;
    case kVerify: OnVerify(dialog); return TRUE;
    case IDOK: OnOk(dialog); return TRUE;
    case IDCANCEL: AuthDialogCancel(dialog, g_backup); return TRUE;
    case 9: OnHelpButton(dialog); return TRUE;
    default: return FALSE;
  }
}

}  // namespace

INT_PTR CALLBACK UserAuthenticDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  INT_PTR result = 0;
  // The shared pre-processing sees each message first; when it returns true, its result is final
  // and the switch is skipped.
  if (AuthDialogPreProc(kUserAuthenticDialogId, dialog, message, wparam, lparam, kHelp, &result)) return result;
  switch (message) {
    case WM_INITDIALOG:
      // Kept so that the server button can later pass the same parameter on to its own dialog.
      SetWindowLongPtrW(dialog, DWLP_USER, lparam);
      OnInit(dialog, lparam);
      return TRUE;
    case WM_COMMAND: return OnCommand(dialog, wparam);
    // Ends popup mode with the window, so that the next dialog opened from the page is not taken
    // for a popup.
    case WM_DESTROY: AuthPopupMode() = FALSE; return FALSE;
    default: return FALSE;
  }
}

LONG PopupUserAuthenticDlg(AuthPopupRecord* record) {
  if (record == nullptr || record->pOemDev == nullptr) return IDCANCEL;
  // Must be set before the dialog is created, because WM_INITDIALOG already depends on it.
  AuthPopupMode() = TRUE;
  const INT_PTR result = MyDialogBox(Module().hDialogResources, nullptr, kUserAuthenticDialogId,
                                         UserAuthenticDlgProc, reinterpret_cast<LPARAM>(record));
  // Also covers a dialog that could not be created and so never received WM_DESTROY.
  AuthPopupMode() = FALSE;
  // Anything but IDOK, including the -1 of a failed creation, is reported as a cancel.
  return result == IDOK ? IDOK : IDCANCEL;
}

}  // namespace vx::dproc
