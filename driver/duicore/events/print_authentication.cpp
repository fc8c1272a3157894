// The authentication before printing: whether the printer asks for it, the
// dialog of VORMEX_U, the silent login at the device and its messages.
#include <cstring>
#include <string>

#include <plat/winuser.h>
#include <vx/access_messages.h>
#include <vx/device_access_session.h>
#include <vx/device_model.h>
#include <vx/login_helpers.h>
#include <vx/private_escapes.h>

#include <vx/device_lists.h>
#include <duicore/device_options.h>
#include <duicore/document_events.h>
#include <duicore/module.h>
#include <duicore/print_authentication.h>

namespace vx::duicore {
namespace {

// Numbers for AccessMessageText. 350 ends the Yes/No question that can bring the dialog back, 442
// ends the message shown when there is no dialog to return to.
constexpr LONG kMessageCaption = 8;
constexpr LONG kMessageRetry = 350;
constexpr LONG kMessageRefused = 442;

// A number without a text gives an empty string, since a string must not be built from a null
// pointer.
std::u16string Message(LONG number) {
  LPCWSTR text = AccessMessageText(number);
  return text != nullptr ? std::u16string(text) : std::u16string();
}

// What the printer's settings ask for.
struct AuthDecision {
  bool user_auth = false;
  bool account_track = false;
  bool verify = false;
  bool popup = false;
  bool middle_server = false;
};

// Combines what the model supports with what the options select. Without a model everything stays
// false, and AuthenticateBeforePrint then lets the job print.
AuthDecision Decide(const DevOption& devoption, const CHAR* host) {
  AuthDecision d;
  const DeviceModel* model = ModuleDeviceModel();
  if (model == nullptr) return d;
  const vx::DeviceOptionRow* list = vx::ModuleDeviceOptionList();
  auto selected = [&](LPCSTR option, LPCSTR choice) {
    return vx::IsDeviceOptionValueSelected(&devoption, list, option, choice) != FALSE;
  };
  const bool inter_sv = selected("DevUserAuthentication", "DevUserAuthentic_InterSV");
  // The server choice counts only on a model that supports it: DevUserAuthentic_InterSV with
  // nInterimAuthenticSetting 0 leaves user_auth false.
  d.user_auth = model->nUserAuthentication != 0 && !selected("DevUserAuthentication", "DevUserAuthentic_Dis") &&
                !(inter_sv && model->nInterimAuthenticSetting == 0);
  d.account_track = model->nAccountTrackSetting != 0 && !selected("DevAccountTrack", "DevAccountTrack_Dis");
  // Without a host name there is no device to ask, so the check is dropped even when the setting
  // wants it.
  d.verify = devoption.nVerifyAuthBeforePrint != 0 && host[0] != 0;
  d.popup = devoption.nAuthDialogOnPrint != 0;
  d.middle_server = model->nInterimAuthenticSetting != 0 && inter_sv;
  return d;
}

// The silent login's failure message, or null.
LPCWSTR LoginFailureMessage(HMODULE ui, HANDLE printer, const CHAR* host, const OEMDEV* oemdev, bool* logged_in) {
  CHAR error[kLoginErrorBytes] = {};
  const DWORD result = CheckHiddenLogin(ui, printer, host, oemdev, error);
  *logged_in = result == 0;
  if (*logged_in) return nullptr;
  // The text returned by the login goes along only when it is not empty. The result may still be
  // null, so callers read logged_in to learn whether the login succeeded.
  return FindMessageStr(result, error[0] != 0 ? error : nullptr);
}

// Returns the button pressed, which matters only to the caller that passes MB_YESNO.
int ShowLoginMessage(LPCWSTR failure, LONG second, UINT buttons) {
  // Two messages of up to 289 characters each: the text grows as needed.
  const std::u16string text = std::u16string(failure) + u"\n" + Message(second);
  const std::u16string caption = Message(kMessageCaption);
  return MessageBoxW(GetActiveWindow(), text.c_str(), caption.c_str(), buttons | MB_ICONINFORMATION);
}

}  // namespace

// Opens a session with the device and reads its authentication type. On FALSE, type is left
// unwritten.
BOOL GetDeviceAuthType(HMODULE ui_module, HANDLE printer, LPCSTR host, WORD* type) {
  if (ui_module == nullptr || host == nullptr || host[0] == 0 || type == nullptr) return FALSE;
  auto startup = BoundExport<DlapiStartupAndGetAuthFn>(ui_module, "DLAPI_StartupAndGetAuth");
  auto cleanup = BoundExport<DlapiCleanupFn>(ui_module, "DLAPI_Cleanup");
  auto auth_type = BoundExport<DlapiGetAuthTypeFn>(ui_module, "DLAPI_GetAuthType");
  // All three entry points are required before startup, so that no session is opened that could
  // not be closed.
  if (startup == nullptr || cleanup == nullptr || auth_type == nullptr) return FALSE;
  DeviceAccessSession* session = startup(printer, host);
  if (session == nullptr) return FALSE;
  BOOL answered = FALSE;
  // The type is read only from a session that started without error, but cleanup below runs for
  // any session received, including a failed one.
  if (session->dwLastResult == 0) {
    *type = auth_type(session);
    answered = TRUE;
  }
  cleanup(session);
  return answered;
}

// Returns kAuthPrint when the job may go on and kAuthCancel when it may not. Settings that ask for
// neither user authentication nor account tracking print at once. Otherwise the device may be
// asked for its type, the dialog shown and the login tried, depending on the decision.
LONG AuthenticateBeforePrint(DevOption* devoption, HMODULE ui_module, HANDLE printer, OEMDEV* oemdev) {
  if (devoption == nullptr || oemdev == nullptr) return kAuthCancel;
  CHAR host[kLoginHostBytes] = {};
  GetPrinterPortHostA(printer, devoption, host, sizeof host);
  AuthDecision d = Decide(*devoption, host);
  if (!d.user_auth && !d.account_track) return kAuthPrint;
  bool answered = false;
  if (d.verify || (host[0] != 0 && d.middle_server)) {
    WORD type = 0;
    answered = GetDeviceAuthType(ui_module, printer, host, &type) != FALSE;
    // The device's answer overrides the setting: another type turns middle_server off, which
    // selects the ordinary dialog. Without an answer the setting stands.
    if (answered && d.middle_server) d.middle_server = type == kDeviceAuthMiddleServer;
  }
  // The login is tried only against a device that answered, and not when a middle server does the
  // authentication.
  const bool check_login = d.verify && answered && !d.middle_server;
  if (!d.popup) {
    if (!check_login) return kAuthPrint;
    bool logged_in = false;
    LPCWSTR failure = LoginFailureMessage(ui_module, printer, host, oemdev, &logged_in);
    if (logged_in) return kAuthPrint;
    if (failure != nullptr) ShowLoginMessage(failure, kMessageRefused, MB_OK);
    return kAuthCancel;
  }
  auto popup = BoundExport<PopupAuthDlgFn>(
      ui_module, d.middle_server ? "Popup_MiddleServerAuthenticDlg" : "Popup_UserAuthenticDlg");
  HANDLE printer_slot = printer;
  // The record holds the address of the local handle, so printer_slot has to outlive every call of
  // the dialog.
  AuthPopupRecord record{oemdev, devoption, &printer_slot};
  // Dialog and login repeat until the login succeeds, the dialog returns something other than 1,
  // or the user answers No. A failure without a message shows the dialog again directly.
  for (;;) {
    if (popup == nullptr || popup(&record) != 1) return kAuthCancel;
    if (!check_login) return kAuthPrint;
    bool logged_in = false;
    LPCWSTR failure = LoginFailureMessage(ui_module, printer, host, oemdev, &logged_in);
    if (logged_in) return kAuthPrint;
    if (failure != nullptr && ShowLoginMessage(failure, kMessageRetry, MB_YESNO) == IDNO) return kAuthCancel;
  }
}

// Works on a copy of the PDEV, so changes made by the dialog or the device query reach the
// renderer only through the two escapes below.
LONG AuthenticateAndSendDevMode(HANDLE printer, HDC dc) {
  auto pdev = FetchPdev(dc);
  if (!pdev) return kAuthNoPdev;
  DevOption& devoption = pdev->DevMode.DevDMode.DevOption;
  OEMDEV& oemdev = pdev->DevMode.devmode.oem;
  LONG result = kAuthNoUiModule;
  WCHAR path[MAX_PATH] = {};
  HMODULE ui = SiblingPath(u"VORMEX_U.DLL", path, MAX_PATH) ? LoadLibraryW(path) : nullptr;
  if (ui != nullptr) {
    // The options are refreshed before the decision, because AuthenticateBeforePrint reads them
    // from the same devoption.
    if (devoption.nVerifyAuthBeforePrint != 0 || devoption.AutoAcquisition != 0) {
      if (HMODULE device = LoadDeviceProcLibrary()) {
        WCHAR name[MAX_PATH] = {};
        ReadPrinterName(printer, name);
        AcquireDeviceOptions(FALSE, device, name, &devoption, nullptr, nullptr);
        FreeLibrary(device);
      }
    }
    result = AuthenticateBeforePrint(&devoption, ui, printer, &oemdev);
    if (result == kAuthPrint)
      ExtEscape(dc, escape::kSetPrivateDevMode, sizeof oemdev, reinterpret_cast<LPCSTR>(&oemdev), 0, nullptr);
    // Freed only here, since the dialog and login functions are called from this module.
    FreeLibrary(ui);
  }
  // Sent for any result once a PDEV copy exists, even after a cancel, while the private DEVMODE
  // goes only with kAuthPrint.
  ExtEscape(dc, escape::kSetDeviceOptions, sizeof devoption, reinterpret_cast<LPCSTR>(&devoption), 0, nullptr);
  return result;
}

}  // namespace vx::duicore
