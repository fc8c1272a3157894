// The Attestation Setting dialog (template 158): public or named user, the
// user name and the user's password.
#include <cstring>

#include <plat/prsht.h>

#include <dproc/constraint_engine.h>
#include <dproc/edit_fields.h>
#include <dproc/hints_tooltips.h>
#include <dproc/initialize_page.h>
#include <dproc/page_helpers.h>

#include "initialize_parts.h"
#include <dproc/secret_edits.h>

namespace vx::dproc {
namespace {

// Edits the user type, user name and password in the page's live settings, under the common steps
// of UserDialogProc. A click on a radio writes nUserType at once, has it judged by DoConstraints
// and puts the old value back if it was turned down. The name and the password stay in their edits
// until OnOk has validated both and stores them. OnDefault brings in the default values and
// refreshes the controls. The edits can be used with a named user alone, so ApplyEnableRules has
// to run after each change of the type.
enum : int {
  kPublicUser = 1871,
  kRecordUser = 1872,
  kUserNameLabel = 1873,
  kUserName = 1874,
  kPasswordLabel = 1340,
  kPassword = 2028,
  kDefault = 1032,
};

constexpr int kUserNameChars = 80, kPasswordChars = 64;  // the definitions' defaults
constexpr int kPasswordBlock = 81, kStoredPasswordBytes = 80;

// A label and its edit share one context, so help asked on either of them opens the same topic.
const DWORD kHelp[] = {kPublicUser, 13100, kRecordUser,    13110, kUserNameLabel, 13120, kUserName, 13120,
                       kPasswordLabel, 13130, kPassword, 13130, kDefault,       9510,  0,         0};
// The labels are left out because ApplyEnableRules already greys them by user type.
const int kLocked[] = {kPublicUser, kRecordUser, kUserName, kPassword, kDefault};

// A type other than 0 shows as the named user. Both radios are set explicitly, since
// CheckDlgButton does not clear the other button of a group.
void ShowUserType(HWND dialog, BYTE type) {
  CheckDlgButton(dialog, kPublicUser, type == 0 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kRecordUser, type != 0 ? BST_CHECKED : BST_UNCHECKED);
}

void ShowUserName(HWND dialog, const WCHAR (&name)[81]) {
  // One unit longer than what is copied and zeroed, so the text ends even when all 80 units of the
  // field are in use.
  WCHAR text[kUserNameChars + 1] = {};
  std::memcpy(text, name, kUserNameChars * sizeof(WCHAR));
  SetDlgItemTextW(dialog, kUserName, text);
}

void ShowPassword(HWND dialog, const PageContext* context, const OEMDEV& s) {
  ShowStoredSecret(dialog, kPassword, GetPageHPrinter(context), s.UserPass, s.nUserPassLen, kPasswordBlock,
                   kStoredPasswordBytes);
}

void ApplyEnableRules(HWND dialog, const PageContext* context) {
  const OEMDEV* s = GetPageSettings(context);
  // Missing settings count as a public user, which leaves the name and password controls disabled.
  const BOOL named = s != nullptr && s->nUserType != 0;
  for (int control : {kUserNameLabel, kUserName, kPasswordLabel, kPassword})
    EnableVisibleWindow(GetDlgItem(dialog, control), named);
  // Has to come after the loop, or the loop would enable again what the permission check had
  // locked.
  DisableWithoutPermission(dialog, context, kLocked);
}

void OnInit(HWND dialog, const PageContext* context) {
  SetEditFieldLimit(dialog, context, kUserName, kUserNameChars);
  SetEditFieldLimit(dialog, context, kPassword, kPasswordChars);
  if (const OEMDEV* s = GetPageSettings(context)) {
    ShowUserType(dialog, s->nUserType);
    ShowUserName(dialog, s->szUserName);
    ShowPassword(dialog, context, *s);
  }
  ApplyEnableRules(dialog, context);
}

void OnUserType(HWND dialog, const PageContext* context, int radio) {
  OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return;
  // Kept so that the change can be undone and so that the end of the method can tell whether
  // anything changed.
  const BYTE old = s->nUserType;
  // The condition binds before the ?:, so 0 is stored for a checked public radio and 1 in the
  // other cases. A stored type of 2 therefore becomes 1 on a click on the named user, which counts
  // as a change although the radios look the same.
  s->nUserType = radio == kPublicUser && IsDlgButtonChecked(dialog, kPublicUser) == BST_CHECKED ? 0 : 1;
  const LONG result = DoConstraints(0, dialog, UserDialogTooltip(), WORD(radio), -1);
  // The new type is already in the settings when it is judged, so a declined or refused change
  // must be undone in both the settings and the radios.
  if (result == kConstraintDeclined || result == kConstraintRefused) {
    s->nUserType = old;
    ShowUserType(dialog, old);
  }
  // Compared after the possible undo, so a refused click does not report the page as changed.
  if (s->nUserType != old) PropSheet_Changed(GetParent(dialog), dialog);
  ApplyEnableRules(dialog, context);
}

void OnDefault(HWND dialog, const PageContext* context) {
  OEMDEV* s = GetPageSettings(context);
  const OEMDEV* d = GetDefaultSettings(context);
  if (s == nullptr || d == nullptr) return;
  s->nUserType = d->nUserType;
  ShowUserType(dialog, s->nUserType);
  WCHAR typed[kUserNameChars + 1] = {};
  GetDlgItemTextW(dialog, kUserName, typed, kUserNameChars + 1);
  WCHAR name[kUserNameChars + 1] = {};
  std::memcpy(name, d->szUserName, kUserNameChars * sizeof(WCHAR));
  // The edit is compared, not the settings, because typed text reaches the settings at OK. If the
  // edit already shows the default, nothing is copied here and OnOk stores it from the edit.
  if (lstrcmpW(typed, name) != 0) {
    std::memcpy(s->szUserName, d->szUserName, sizeof s->szUserName);
    ShowUserName(dialog, s->szUserName);
  }
  const HANDLE printer = GetPageHPrinter(context);
  if (!EditShowsSecret(dialog, kPassword, printer, d->UserPass, d->nUserPassLen, kPasswordBlock,
                       kStoredPasswordBytes)) {
    std::memcpy(s->UserPass, d->UserPass, sizeof s->UserPass);
    // The length goes with the bytes; ShowPassword reads both.
    s->nUserPassLen = d->nUserPassLen;
    ShowPassword(dialog, context, *s);
  }
  ApplyEnableRules(dialog, context);
}

void OnOk(HWND dialog, const PageContext* context) {
  OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return;
  // Both edits are validated before the first write, so a refused value leaves the name and
  // password in the settings as they were and the dialog open, with the focus on the edit at
  // fault.
  if (!ValidateEditField(dialog, context, kUserName, FALSE, 0, 0, kUserNameChars)) return FocusDlgItem(dialog, kUserName);
  if (!ValidateEditField(dialog, context, kPassword, FALSE, 0, 0, kPasswordChars)) return FocusDlgItem(dialog, kPassword);
  // Zeroing first keeps the tail of a longer old name out of the field: "Anna" stored over
  // "Annabel" leaves no "el" behind the terminator.
  std::memset(s->szUserName, 0, sizeof s->szUserName);
  GetDlgItemTextW(dialog, kUserName, s->szUserName, kUserNameChars + 1);
  StoreSecretFromEdit(dialog, kPassword, GetPageHPrinter(context), s->UserPass, kPasswordBlock, &s->nUserPassLen,
                      kStoredPasswordBytes, EmptySecret::kKeepBytes);
  EndDialog(dialog, IDOK);
}

BOOL OnCommand(HWND dialog, const PageContext* context, int control, int code) {
  switch (control) {
    case kPublicUser:
    case kRecordUser:
      if (code != BN_CLICKED) return FALSE;
      OnUserType(dialog, context, control);
      return TRUE;
    case kUserName:
    case kPassword:
      // EN_UPDATE arrives before the edit redraws, so text changed by the filter is not seen in
      // its unfiltered form first.
      if (code != EN_UPDATE) return FALSE;
      FilterEditFieldText(dialog, context, control, 0, 0, 0, control == kUserName ? kUserNameChars : kPasswordChars);
      return TRUE;
    default: return FALSE;
  }
}

const UserDialogDescription kDialog{kAttestationDialogId, AttestationStrings(), kHelp, 13090,
                                    OnInit, OnCommand, OnDefault, OnOk};

}  // namespace

// A DLGPROC has no parameter for a description, so each dialog needs a small procedure of its own
// that adds it.
INT_PTR CALLBACK AttestationDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return UserDialogProc(kDialog, dialog, message, wparam, lparam);
}

}  // namespace vx::dproc
