// Stand-ins of the test VORMEX_U, under the names the printer interface
// binds, that answer without a device: the device-access sessions,
// the device's authentication and encryption settings and the authentication
// dialogs, answering from the scenario a test sets (test_u_auth_scenario.h).
// Popup_UserAuthenticDlg can run the real template 2171 with a small
// procedure: an edit field for the user name, OK stores it in the OEMDEV.
#include <algorithm>
#include <cstring>
#include <new>

#include <plat/win.h>
#include <vx/device_access_session.h>
#include <vx/devoption.h>
#include <vx/export.h>
#include <vx/oemdev.h>

#include <dproc/module_state.h>

#include "test_u_auth_scenario.h"

using duicoretest::AuthScenario;

namespace {

// Plays the device login, the authentication and encryption queries and the login dialogs from one
// scenario object shared with the test. Calls are counted there, and those that take a host save
// the latest one. Sessions are allocated here and go back through DLAPI_Cleanup, which releases
// the error text along with the session.
AuthScenario g_scenario;
// Shared text of sessions without an error. DLAPI_Cleanup recognises it by its address and does
// not delete it, so it must not be replaced by another empty string.
char g_empty[1] = {};

struct PopupRecord {
  OEMDEV* oemdev;
  DevOption* devoption;
  HANDLE* printer;
};

void Remember(LPCSTR host) {
  // Clearing the whole field and copying one character less than its size keeps it terminated. A
  // null host leaves it empty.
  std::memset(g_scenario.last_host, 0, sizeof g_scenario.last_host);
  if (host != nullptr) std::strncpy(g_scenario.last_host, host, sizeof g_scenario.last_host - 1);
}

DeviceAccessSession* NewSession(DWORD result) {
  auto* session = new (std::nothrow) DeviceAccessSession{};
  if (session == nullptr) return nullptr;
  session->dwLastResult = result;
  session->pszErrorText = g_empty;
  // Just a failed login with a scripted text gets its own copy, made with new[] to match the
  // delete[] in DLAPI_Cleanup.
  if (result != 0 && g_scenario.login_error[0] != 0) {
    session->pszErrorText = new char[sizeof g_scenario.login_error]();
    std::memcpy(session->pszErrorText, g_scenario.login_error, sizeof g_scenario.login_error);
  }
  return session;
}

INT_PTR AuthDialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    // Keeps the caller's record with the dialog, because the later IDOK message does not carry it.
    SetWindowLongPtrW(dialog, DWLP_USER, lparam);
    CreateWindowExW(0, u"EDIT", u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 10, 10, 200, 20, dialog,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(duicoretest::kStandinUserNameEdit)), nullptr,
                    nullptr);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  const int id = LOWORD(wparam);
  if (id == IDOK) {
    auto* record = reinterpret_cast<PopupRecord*>(GetWindowLongPtrW(dialog, DWLP_USER));
    // Room for 80 characters and the terminator. All 81 elements are copied, so a shorter name
    // also clears the rest of an older one; szUserName must hold that many.
    WCHAR name[81] = {};
    GetDlgItemTextW(dialog, duicoretest::kStandinUserNameEdit, name, 81);
    std::memcpy(record->oemdev->szUserName, name, sizeof name);
    record->oemdev->nUserType = 1;
    // The value given here, 1 for OK and 2 for cancel, becomes the result of
    // Popup_UserAuthenticDlg.
    EndDialog(dialog, 1);
    return TRUE;
  }
  if (id == IDCANCEL) {
    EndDialog(dialog, 2);
    return TRUE;
  }
  return FALSE;
}

}  // namespace

VX_EXPORT AuthScenario* StandinAuthScenario() { return &g_scenario; }

VX_EXPORT DeviceAccessSession* DLAPI_StartupAndGetAuth(HANDLE, LPCSTR host) {
  Remember(host);
  if (!g_scenario.session) return nullptr;
  // Counts granted sessions alone, whereas hidden_logins below also counts the refused attempts.
  ++g_scenario.sessions;
  return NewSession(g_scenario.session_result);
}

VX_EXPORT DeviceAccessSession* DLAPI_Hidden_StartupAndConnect(HANDLE, const OEMDEV*, LPCSTR host, BOOL) {
  Remember(host);
  // The first four logins take results 0 to 3; later ones repeat result 3, which keeps the index
  // inside the script.
  const int turn = std::min(g_scenario.hidden_logins, 3);
  ++g_scenario.hidden_logins;
  if (!g_scenario.hidden_session) return nullptr;
  return NewSession(g_scenario.login_results[turn]);
}

VX_EXPORT WORD DLAPI_GetAuthType(DeviceAccessSession*) { return g_scenario.auth_type; }

VX_EXPORT void DLAPI_Cleanup(DeviceAccessSession* session) {
  if (session == nullptr) return;
  ++g_scenario.cleanups;
  if (session->pszErrorText != g_empty) delete[] session->pszErrorText;
  delete session;
}

VX_EXPORT BOOL DLAPI_GetAuthDevOption(HANDLE, LPCSTR host, DevOption* devoption, BOOL* changed) {
  Remember(host);
  ++g_scenario.auth_dev_calls;
  *changed = FALSE;
  if (!g_scenario.auth_dev_ok) return FALSE;
  const int row = g_scenario.auth_dev_row;
  // Reports a change just when the stored choice differs, so repeating the call with the same
  // scenario answers FALSE in changed. A row outside the table succeeds and changes nothing.
  if (row >= 0 && row < DEVOPTION_MAX_OPTIONS && devoption->Option[row] != g_scenario.auth_dev_choice) {
    devoption->Option[row] = g_scenario.auth_dev_choice;
    *changed = TRUE;
  }
  return TRUE;
}

VX_EXPORT BOOL DLAPI_GetEncryption(HWND, HANDLE, LPCSTR host, DevOption*, OEMDEV*, BOOL* ok,
                                   EncryptionSettingRecord* reply) {
  Remember(host);
  ++g_scenario.encryption_calls;
  *ok = g_scenario.encryption_ok;
  // On failure the caller's reply stays as it was.
  if (g_scenario.encryption_ok) std::memcpy(reply, g_scenario.encryption_reply, sizeof *reply);
  return g_scenario.encryption_ok;
}

VX_EXPORT LONG Popup_UserAuthenticDlg(PopupRecord* record) {
  // Scripted like the hidden logins: the fourth result serves all later popups. kRunDialog is the
  // one value that opens the real dialog instead of being returned.
  const LONG scripted = g_scenario.popup_results[std::min(g_scenario.user_popups, 3)];
  ++g_scenario.user_popups;
  if (scripted != duicoretest::kRunDialog) return scripted;
  // The template comes from the module state's hDialogResources, which must be set before a test
  // asks for the real dialog.
  return LONG(DialogBoxParamW(vx::dproc::Module().hDialogResources, MAKEINTRESOURCEW(2171), nullptr, AuthDialogProc,
                              reinterpret_cast<LPARAM>(record)));
}

VX_EXPORT LONG Popup_MiddleServerAuthenticDlg(PopupRecord*) {
  ++g_scenario.middle_popups;
  return g_scenario.middle_popup_result;
}
