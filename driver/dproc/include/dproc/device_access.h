// Device-access sessions: one conversation with the device through the
// outside library VORMEX_O (plat/device_access.h), beside this module. A
// session is opened by a startup and always ended by Cleanup before the
// operation that opened it returns; one session of the process is open at a
// time, and a startup while another is open fails as a device not reached.
#pragma once

#include <plat/device_access.h>
#include <vx/device_access_session.h>
#include <vx/device_lists.h>
#include <vx/device_model.h>
#include <vx/devoption.h>
#include <vx/oemdev.h>

namespace vx::dproc {

struct MiddleServerValues;

// The library's entries, bound in the order of kDlapiExportNames.
struct DeviceAccessEntries {
  DLAPIConfigurationCheckFn ConfigurationCheck;
  DLAPIAccessInitFn AccessInit;
  DLAPIAccessEndFn AccessEnd;
  DLAPIGetErrorDetailFn GetErrorDetail;
  DLAPIGetAuthCapabilityFn GetAuthCapability;
  DLAPILoginFn Login;
  DLAPILogoutFn Logout;
  DLAPIGetDeviceInfoFn GetDeviceInfo;
  DLAPIGetDeviceInfoDetailFn GetDeviceInfoDetail;
  DLAPIGetPrinterEncryptionSettingFn GetPrinterEncryptionSetting;
  DLAPIGetDevicePermanentSettingFn GetDevicePermanentSetting;
  DLAPIGetFileInfoFn GetFileInfo;
  DLAPIGetMiddleServerSettingFn GetMiddleServerSetting;
};
// The process-wide table; filled only while a session holds the library.
const DeviceAccessEntries& DeviceAccessTable();

// VORMEX_O from this module's folder with all 13 entries bound into the
// table; null when it cannot be loaded, an entry is missing (the library is
// freed again) or another session holds the table.
HMODULE LoadDeviceAccessLibrary();
// Clears the table and frees the library.
void FreeDeviceAccessLibrary(HMODULE module);

// Kinds of the authentication type and of account tracking: 1 to 4, 0 other.
inline constexpr WORD kAuthTypeMiddleServer = 4;
WORD GetAuthType(const DeviceAccessSession* session);
WORD GetAccountTrackType(const DeviceAccessSession* session);

// The startups; each returns null when the device was not reached.
DeviceAccessSession* StartupAndGetAuth(HANDLE printer, LPCSTR host);
DeviceAccessSession* StartupAndConnect(HWND owner, HANDLE printer, const OEMDEV* oemdev, LPCSTR host,
                                       BOOL middle_server);
DeviceAccessSession* HiddenStartupAndConnect(HANDLE printer, const OEMDEV* oemdev, LPCSTR host, BOOL middle_server);
// Logs out, ends the access, frees the library and the session; null is allowed.
void Cleanup(DeviceAccessSession* session);

// A login: TRUE when logged in; the result and error text are recorded.
BOOL DeviceAccessLogin(DeviceAccessSession* session, BOOL public_login, BYTE user_kind, LPCSTR user,
                       LPCSTR password, LPCSTR department, LPCSTR department_password, WORD server,
                       LPCSTR form_key, const MiddleServerValueList* values);

// The device's middle-server form in the model's language.
BOOL FetchMiddleServerSetting(DeviceAccessSession* session, MiddleServerForm* form);
// The library's language code of a language tag (ANSI) into 32 zeroed bytes.
void MiddleServerLanguageCode(LPCSTR tag, CHAR (&code)[32]);

// The value list of a middle-server login from the stored answers; null when
// memory runs out. Its texts are cleared when it is freed.
MiddleServerValueList* ConvertMiddleServerValues(HANDLE printer, const MiddleServerValues* values);
void FreeMiddleServerValueList(MiddleServerValueList* list);

// The device's authentication and account-track types as the choices of
// "DevUserAuthentication" and "DevAccountTrack" in `devoption` (changed set
// when a choice changed); TRUE when either type was read.
BOOL GetAuthDevOption(HANDLE printer, LPCSTR host, DevOption* devoption, BOOL* changed);
// The device's encryption setting through a login (visible with an owner
// window, hidden without); TRUE with ok set when the record was read. On
// failure the record is left as it was.
BOOL GetEncryption(HWND owner, HANDLE printer, LPCSTR host, DevOption* devoption, OEMDEV* oemdev, BOOL* ok,
                   EncryptionSettingRecord* record);

// The middle-server flag: the model has "InterimAuthenticSetting" and the
// device option "DevUserAuthentication" is "DevUserAuthentic_InterSV".
BOOL IsInterServerAuthEnabled(const DeviceModel* model, const DevOption* devoption, const DeviceOptionRow* options);

}  // namespace vx::dproc
