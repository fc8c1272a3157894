// The Department Setting dialog (template 160): the department name and its
// password.
#include <cstring>

#include <dproc/common_helpers.h>
#include <dproc/edit_fields.h>
#include <dproc/initialize_page.h>
#include <dproc/page_helpers.h>

#include "initialize_parts.h"
#include <dproc/secret_edits.h>

namespace vx::dproc {
namespace {

// Edits the department name and its password, which stay in the two edits until OnOk validates and
// stores them. The steps common to the page's dialogs come from UserDialogProc, which calls the
// methods listed in kDialog. Unlike the user name, the department name is handled as ANSI text, so
// its limits count bytes. No control here depends on another, so permission is the one enable rule
// and is applied once, in OnInit.
enum : int {
  kNameLabel = 1876,
  kName = 1870,
  kPasswordLabel = 1340,
  kPassword = 2029,
  kDefault = 1032,
};

// Eight bytes are eight single-byte characters, but four where each character takes two bytes in
// the ANSI code page.
constexpr int kNameBytes = 8, kPasswordChars = 8;  // the definitions' defaults
constexpr int kPasswordBlock = 73, kStoredPasswordBytes = 72;

const DWORD kHelp[] = {kNameLabel, 13150, kName,    13150, kPasswordLabel, 13160,
                       kPassword,  13160, kDefault, 9510,  0,              0};
// The labels are listed with their edits, since no other rule in this dialog would grey them.
const int kLocked[] = {kNameLabel, kName, kPasswordLabel, kPassword, kDefault};

void ShowName(HWND dialog, const CHAR (&name)[9]) {
  // Nine zeroed bytes for at most eight copied, so the text ends even when the stored name fills
  // all eight.
  CHAR text[kNameBytes + 1] = {};
  std::memcpy(text, name, kNameBytes);
  SetDlgItemTextA(dialog, kName, text);
}

void ShowPassword(HWND dialog, const PageContext* context, const OEMDEV& s) {
  ShowStoredSecret(dialog, kPassword, GetPageHPrinter(context), s.DepartmentPass, s.nDepartmentPassLen,
                   kPasswordBlock, kStoredPasswordBytes);
}

void OnInit(HWND dialog, const PageContext* context) {
  SetEditFieldLimit(dialog, context, kName, kNameBytes);
  SetEditFieldLimit(dialog, context, kPassword, kPasswordChars);
  if (const OEMDEV* s = GetPageSettings(context)) {
    ShowName(dialog, s->szDepartmentName);
    ShowPassword(dialog, context, *s);
  }
  // Runs whether or not there are settings to show.
  DisableWithoutPermission(dialog, context, kLocked);
}

void OnDefault(HWND dialog, const PageContext* context) {
  OEMDEV* s = GetPageSettings(context);
  const OEMDEV* d = GetDefaultSettings(context);
  // Both blocks are needed, the defaults to read and the live settings to write; without either,
  // nothing is changed.
  if (s == nullptr || d == nullptr) return;
  // Both buffers are zeroed and one byte longer than the name, so strcmp and strlen find an end
  // for a name of the full eight bytes.
  CHAR typed[kNameBytes + 1] = {}, name[kNameBytes + 1] = {};
  GetDlgItemTextA(dialog, kName, typed, kNameBytes + 1);
  std::memcpy(name, d->szDepartmentName, kNameBytes);
  if (std::strcmp(typed, name) != 0) {
    // The whole field is cleared and then just the bytes of the text are copied, so the rest of it
    // is zero whatever stood there before.
    std::memset(s->szDepartmentName, 0, sizeof s->szDepartmentName);
    std::memcpy(s->szDepartmentName, name, std::strlen(name));
  }
  if (!EditShowsSecret(dialog, kPassword, GetPageHPrinter(context), d->DepartmentPass, d->nDepartmentPassLen,
                       kPasswordBlock, kStoredPasswordBytes)) {
    std::memcpy(s->DepartmentPass, d->DepartmentPass, sizeof s->DepartmentPass);
    // The stored bytes are read together with this length, so the two have to be replaced as a
    // pair.
    s->nDepartmentPassLen = d->nDepartmentPassLen;
  }
  ShowName(dialog, s->szDepartmentName);
  ShowPassword(dialog, context, *s);
}

void OnOk(HWND dialog, const PageContext* context) {
  OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return;
  // Name and password are both checked before either is stored. A refusal returns with the dialog
  // still open and the focus on the edit to be corrected.
  if (!ValidateEditField(dialog, context, kName, FALSE, 0, 0, kNameBytes)) return FocusDlgItem(dialog, kName);
  if (!ValidateEditField(dialog, context, kPassword, FALSE, 0, 0, kPasswordChars)) return FocusDlgItem(dialog, kPassword);
  StoreAnsiEditText(dialog, kName, s->szDepartmentName, kNameBytes);
  StoreSecretFromEdit(dialog, kPassword, GetPageHPrinter(context), s->DepartmentPass, kPasswordBlock,
                      &s->nDepartmentPassLen, kStoredPasswordBytes, EmptySecret::kKeepBytes);
  // Reached after both fields are stored; the refusals above return before it.
  EndDialog(dialog, IDOK);
}

BOOL OnCommand(HWND dialog, const PageContext* context, int control, int code) {
  // Other controls and notifications are declined, which lets the common handler answer the
  // Default, OK, Cancel and Help buttons.
  if ((control != kName && control != kPassword) || code != EN_UPDATE) return FALSE;
  // Runs on each update of the text, so text too long or not allowed is dealt with while typing
  // and not first at OK.
  FilterEditFieldText(dialog, context, control, 0, 0, 0, control == kName ? kNameBytes : kPasswordChars);
  return TRUE;
}

// The methods are called in the order OnInit at WM_INITDIALOG, then OnCommand, OnDefault and OnOk
// as commands arrive.
const UserDialogDescription kDialog{kDepartmentDialogId, DepartmentStrings(), kHelp, 13140,
                                    OnInit, OnCommand, OnDefault, OnOk};

}  // namespace

INT_PTR CALLBACK DeptSettingDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return UserDialogProc(kDialog, dialog, message, wparam, lparam);
}

}  // namespace vx::dproc
