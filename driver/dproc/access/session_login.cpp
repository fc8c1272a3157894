// Logins of a device-access session: the login itself, and the two startups
// that log in with the stored credentials of an OEMDEV.
#include <cstring>

#include <plat/codepage.h>
#include <plat/winuser.h>
#include <vx/credential_text.h>

#include <dproc/common_helpers.h>
#include <dproc/device_access.h>
#include <dproc/middle_server_cache.h>
#include <dproc/ui_helpers.h>

#include <dproc/session_record.h>
#include <dproc/wipe.h>

namespace vx::dproc {
namespace {

constexpr DWORD kMessageLoginFailed = 441;
constexpr DWORD kMessageCaption = 8;
constexpr DWORD kMessageUnits = 290;

// The credentials of an OEMDEV as UTF-8, cleared when they go.
struct LoginTexts {
  // Sized for three UTF-8 bytes per ANSI byte of the buffers in Prepare: 3 * 81 = 243 for user and
  // password, 3 * 73 = 219 for the department password.
  CHAR user[243] = {};
  CHAR password[243] = {};
  CHAR department[27] = {};
  CHAR department_password[219] = {};
  CHAR form_key[33] = {};
  // Runs on every return of the startups. Pointers to these texts must therefore not be kept
  // beyond the login call.
  ~LoginTexts() { Wipe(this, sizeof *this); }
};

// A stored password deciphered into `text` (capacity bytes); empty when it
// cannot be.
void Decipher(HANDLE printer, const BYTE* stored, SHORT length, CHAR* text, int capacity) {
  std::memset(text, 0, size_t(capacity));
  // The ciphertext may fill the whole buffer, but the plain text has to be shorter, as a byte is
  // needed for the terminator.
  if (length <= 0 || length > capacity) return;
  std::memcpy(text, stored, size_t(length));
  const int plain = DecryptUserString(printer, reinterpret_cast<std::uint8_t*>(text), length, capacity);
  // Zeroing the rest ends the string and removes what the ciphertext left behind: with a capacity
  // of 81 and 8 plain bytes, bytes 8 to 80 are cleared.
  if (plain <= 0 || plain >= capacity)
    std::memset(text, 0, size_t(capacity));
  else
    std::memset(text + plain, 0, size_t(capacity - plain));
}

void ToUtf8(LPCSTR ansi, size_t most, CHAR* out, int capacity) {
  // The length is bounded by `most`, so a field without a terminator is not read past its end.
  AnsiToUtf8(int(strnlen(ansi, most)), out, capacity, ansi);
}

// Expects `texts` freshly constructed, since the form key is copied over zeroes. A password that
// cannot be deciphered becomes an empty text, and the login is still tried with it.
void Prepare(HANDLE printer, const OEMDEV* oemdev, LoginTexts* texts) {
  CHAR password[81], department_password[73], user[243] = {};
  Decipher(printer, oemdev->UserPass, oemdev->nUserPassLen, password, sizeof password);
  Decipher(printer, oemdev->DepartmentPass, oemdev->nDepartmentPassLen, department_password,
           sizeof department_password);
  // The user name is stored wide; it is first brought to ANSI so that it takes the same way to
  // UTF-8 as the other texts.
  WideCharToMultiByte(CP_ACP, 0, oemdev->szUserName, -1, user, sizeof user - 1, nullptr, nullptr);
  user[sizeof user - 1] = 0;
  ToUtf8(user, sizeof user, texts->user, sizeof texts->user);
  ToUtf8(password, sizeof password, texts->password, sizeof texts->password);
  ToUtf8(oemdev->szDepartmentName, sizeof oemdev->szDepartmentName - 1, texts->department, sizeof texts->department);
  ToUtf8(department_password, sizeof department_password, texts->department_password,
         sizeof texts->department_password);
  std::memcpy(texts->form_key, oemdev->szMiddleServerForm, sizeof oemdev->szMiddleServerForm);
  // These are the plain copies on the stack, which the destructor of LoginTexts does not cover.
  Wipe(password, sizeof password);
  Wipe(department_password, sizeof department_password);
  Wipe(user, sizeof user);
}

WORD Server(const OEMDEV* oemdev) { return WORD(oemdev->nServerSetting); }

void ShowLoginFailure(HWND owner) {
  WCHAR text[kMessageUnits], caption[kMessageUnits];
  LoadMsgString(kMessageLoginFailed, text, kMessageUnits);
  LoadMsgString(kMessageCaption, caption, kMessageUnits);
  MessageBoxW(owner, text, caption, MB_OK | MB_ICONINFORMATION);
}

}  // namespace

// Logs in one of three ways: with no record for a public login the device permits, with the form
// key and values, or with a record of credentials. The result is recorded in the session either
// way, and the session stays with the caller even on failure.
BOOL DeviceAccessLogin(DeviceAccessSession* session, BOOL public_login, BYTE user_kind, LPCSTR user,
                       LPCSTR password, LPCSTR department, LPCSTR department_password, WORD server,
                       LPCSTR form_key, const MiddleServerValueList* values) {
  if (session == nullptr || session->hLibrary == nullptr) return FALSE;
  const auto& capability = *reinterpret_cast<const DLAPIAuthCapability*>(session->Capability);
  DLAPILoginData login{};
  const DLAPILoginData* record = nullptr;
  // A public login on a device without that capability still sends the record, with whatever user
  // and department the caller passed.
  if (!(public_login && capability.byPublicLogin != 0)) {
    login.lKind = user_kind == 1 ? 0 : 2;
    login.pszUser = user;
    login.pszPassword = password;
    login.pszDepartment = department;
    login.pszDepartmentPassword = department_password;
    login.wServer = server;
    login.pszReserved = "";
    record = &login;
  }
  const DeviceAccessEntries& dlapi = DeviceAccessTable();
  // Values are used for a login that is not public and then replace the record. Without them, for
  // example when their conversion failed, the credentials in the record are sent.
  const int result = values != nullptr && !public_login ? dlapi.Login(session->hAccess, nullptr, form_key, values)
                                                        : dlapi.Login(session->hAccess, record, nullptr, nullptr);
  RecordResult(session, result);
  if (result != kDlapiSuccess) return FALSE;
  // Tells Cleanup that a Logout is due.
  session->bLoggedIn = 1;
  return TRUE;
}

// Returns a logged-in session that the caller ends with Cleanup, or null. The message box appears
// when the login itself fails; a startup that fails returns null without one.
DeviceAccessSession* StartupAndConnect(HWND owner, HANDLE printer, const OEMDEV* oemdev, LPCSTR host,
                                       BOOL middle_server) {
  DeviceAccessSession* session = StartupAndGetAuth(printer, host);
  if (session == nullptr) return nullptr;
  if (oemdev == nullptr) {
    Cleanup(session);
    return nullptr;
  }
  LoginTexts texts;
  Prepare(printer, oemdev, &texts);
  // The public login is tried first, except for a middle server with a nonzero user type. If it
  // fails, control falls through to the login with the stored user.
  if (!(middle_server && oemdev->nUserType != 0) &&
      DeviceAccessLogin(session, TRUE, 0, "", "", texts.department, texts.department_password, Server(oemdev),
                        nullptr, nullptr))
    return session;
  MiddleServerValueList* values =
      middle_server ? ConvertMiddleServerValues(printer, MiddleServerValuesOf(oemdev)) : nullptr;
  const BOOL logged_in =
      DeviceAccessLogin(session, FALSE, oemdev->nUserType, texts.user, texts.password, texts.department,
                        texts.department_password, Server(oemdev), middle_server ? texts.form_key : nullptr, values);
  // Freed before the result is looked at, so both outcomes release the deciphered values; null is
  // accepted.
  FreeMiddleServerValueList(values);
  if (logged_in) return session;
  ShowLoginFailure(owner);
  Cleanup(session);
  return nullptr;
}

// Unlike StartupAndConnect it shows no message and returns the session even when the login failed.
// Callers must look at bLoggedIn or dwLastResult, and still end the session with Cleanup.
DeviceAccessSession* HiddenStartupAndConnect(HANDLE printer, const OEMDEV* oemdev, LPCSTR host, BOOL middle_server) {
  DeviceAccessSession* session = StartupAndGetAuth(printer, host);
  // Without an OEMDEV the session is returned started but not logged in.
  if (session == nullptr || oemdev == nullptr) return session;
  LoginTexts texts;
  Prepare(printer, oemdev, &texts);
  MiddleServerValueList* values =
      middle_server ? ConvertMiddleServerValues(printer, MiddleServerValuesOf(oemdev)) : nullptr;
  // The user type decides on a single login; there is no second attempt as in StartupAndConnect.
  if (oemdev->nUserType == 0) {
    DeviceAccessLogin(session, TRUE, 0, "", "", texts.department, texts.department_password, Server(oemdev), nullptr,
                      nullptr);
  } else {
    const WORD type = GetAuthType(session);
    // Types 2 and 3 are "Server" and "Device" in GetAuthType. For the others the stored user type
    // is replaced by 1, which DeviceAccessLogin turns into lKind 0.
    const BYTE kind = type == 2 || type == 3 ? oemdev->nUserType : 1;
    DeviceAccessLogin(session, FALSE, kind, texts.user, texts.password, texts.department, texts.department_password,
                      Server(oemdev), middle_server ? texts.form_key : nullptr, values);
  }
  FreeMiddleServerValueList(values);
  return session;
}

}  // namespace vx::dproc
