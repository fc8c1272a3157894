// The scripted device-access exports of the test VORMEX_U
// (test_u_standins.cpp): what the device answers to a session, a silent
// login, the authentication query and the encryption query, what the
// authentication dialogs give, and what they were asked. A test takes the
// scenario through the export "StandinAuthScenario" and changes it in place.
#pragma once

#include <plat/types.h>

namespace duicoretest {

// The user-name field the stand-in adds to the authentication dialog.
inline constexpr int kStandinUserNameEdit = 2201;
// Popup results: the dialog itself runs (OK 1, Cancel 2).
inline constexpr LONG kRunDialog = -100;

struct AuthScenario {
  BOOL session = TRUE;         // DLAPI_StartupAndGetAuth gives a session
  DWORD session_result = 0;    // its last result
  WORD auth_type = 3;          // DLAPI_GetAuthType
  BOOL hidden_session = TRUE;  // DLAPI_Hidden_StartupAndConnect gives a session
  DWORD login_results[4] = {}; // the silent logins' results, in turn (the last repeats)
  char login_error[64] = {};   // its error detail
  LONG popup_results[4] = {1, 1, 1, 1};  // Popup_UserAuthenticDlg, in turn; kRunDialog runs template 2171
  LONG middle_popup_result = 1;
  BOOL auth_dev_ok = TRUE;     // DLAPI_GetAuthDevOption
  int auth_dev_row = -1;       // sets this option row's choice ...
  DWORD auth_dev_choice = 0;   // ... to this one
  BOOL encryption_ok = TRUE;   // DLAPI_GetEncryption
  BYTE encryption_reply[64] = {};
  // What was asked.
  int sessions = 0, cleanups = 0, hidden_logins = 0, user_popups = 0, middle_popups = 0, auth_dev_calls = 0,
      encryption_calls = 0;
  char last_host[64] = {};
};

using StandinAuthScenarioFn = AuthScenario* (*)();

}  // namespace duicoretest
