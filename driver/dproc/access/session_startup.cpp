// The startup of a device-access session, its kinds and its end.
#include <cstring>

#include <plat/memory.h>

#include <dproc/device_access.h>
#include <dproc/middle_server_cache.h>

#include <dproc/session_record.h>

namespace vx::dproc {
namespace {

constexpr WORD kShortCodeUnreached = 50001;
constexpr double kVersion = 3.1;
constexpr double kRevision = 31.09;

const DLAPIAuthCapability& Capability(const DeviceAccessSession* session) {
  return *reinterpret_cast<const DLAPIAuthCapability*>(session->Capability);
}

// Gives the position of the name counted from 1, and 0 when none matches. The comparison is
// case-sensitive and stops at `size`, so a field without a terminator is fine.
WORD Kind(const CHAR* text, size_t size, const char* const (&names)[4]) {
  for (WORD i = 0; i < 4; ++i)
    if (strncmp(text, names[i], size) == 0) return WORD(i + 1);
  return 0;
}

// Lets a failing step clean up and return null in one statement; the result recorded in the
// session goes with it.
DeviceAccessSession* EndWith(DeviceAccessSession* session) {
  Cleanup(session);
  return nullptr;
}

// The cached form is refreshed when the device's stamp differs from it.
bool RefreshFormCache(DeviceAccessSession* session, HANDLE printer) {
  auto* form = static_cast<MiddleServerForm*>(GlobalAlloc(GPTR, sizeof(MiddleServerForm)));
  if (form == nullptr) return false;
  const DWORD device_stamp = Capability(session).dwFormStamp;
  DWORD stamp = 0;
  // A fetched form is saved under the device's stamp, so the next startup finds them equal and
  // skips the fetch. If the fetch fails the old form is deleted rather than kept with a wrong
  // stamp. Neither case fails the startup; a failed allocation does.
  if (!LoadMiddleServerControlInfo(printer, &stamp, form) || stamp != device_stamp) {
    if (FetchMiddleServerSetting(session, form))
      SaveMiddleServerControlInfo(printer, device_stamp, form);
    else
      DeleteMiddleServerControlInfo(printer);
  }
  GlobalFree(form);
  return true;
}

}  // namespace

// pszErrorText is borrowed, either a literal or the library's own string, so it must not be freed
// or written to. Details are requested for kDlapiErrorDetail alone.
void RecordResult(DeviceAccessSession* session, int result) {
  session->dwLastResult = DWORD(result);
  session->pszErrorText = const_cast<LPSTR>("");
  if (result != kDlapiErrorDetail) return;
  LPCSTR detail = DeviceAccessTable().GetErrorDetail(session->hAccess);
  if (detail != nullptr) session->pszErrorText = const_cast<LPSTR>(detail);
}

WORD GetAuthType(const DeviceAccessSession* session) {
  // The order sets the return values: "None" is 1 and "MiddleServer" 4. HiddenStartupAndConnect
  // tests for 2 and 3, so entries must not be moved. An unknown text or a null session gives 0.
  static const char* const kNames[4] = {"None", "Server", "Device", "MiddleServer"};
  if (session == nullptr) return 0;
  const auto& text = Capability(session).szAuthType;
  return Kind(text, sizeof text, kNames);
}

WORD GetAccountTrackType(const DeviceAccessSession* session) {
  // Numbered the same way, so "Password" gives 3.
  static const char* const kNames[4] = {"None", "AccountPassword", "Password", "OnWithUserAuthentication"};
  if (session == nullptr) return 0;
  const auto& text = Capability(session).szAccountTrack;
  return Kind(text, sizeof text, kNames);
}

// Each step needs the one before: library, configuration check, access handle, capability. A
// failure at any of them ends the session and returns null; otherwise the caller owns it and ends
// it with Cleanup.
DeviceAccessSession* StartupAndGetAuth(HANDLE printer, LPCSTR host) {
  // The zero fill matters: Cleanup tells from null handles and a clear bLoggedIn how far the
  // startup got.
  auto* session = static_cast<DeviceAccessSession*>(LocalAlloc(LPTR, sizeof(DeviceAccessSession)));
  if (session == nullptr) return nullptr;
  session->pszErrorText = const_cast<LPSTR>("");
  session->hLibrary = LoadDeviceAccessLibrary();
  if (session->hLibrary == nullptr) return EndWith(session);
  const DeviceAccessEntries& dlapi = DeviceAccessTable();
  auto* configuration = reinterpret_cast<DLAPIConfiguration*>(session->Configuration);
  const int checked = dlapi.ConfigurationCheck(kVersion, kRevision, host, configuration);
  RecordResult(session, checked);
  if (checked != kDlapiSuccess) {
    session->wShortCode = kShortCodeUnreached;
    session->byConfiguration = 0;
    return EndWith(session);
  }
  session->wShortCode = configuration->wValue;
  session->byConfiguration = configuration->byFlag;
  if (configuration->byStop != 0) return EndWith(session);
  // Opens access with the code and flag that the configuration check has just filled in, so it
  // cannot come earlier.
  session->hAccess = dlapi.AccessInit(kVersion, 0, 0, host, configuration->wValue, configuration->byFlag);
  if (session->hAccess == nullptr) {
    session->pszErrorText = const_cast<LPSTR>("");
    return EndWith(session);
  }
  const int capability = dlapi.GetAuthCapability(session->hAccess, reinterpret_cast<DLAPIAuthCapability*>(session->Capability));
  RecordResult(session, capability);
  if (capability != kDlapiSuccess) return EndWith(session);
  const DeviceModel* model = ModuleDeviceModel();
  if (model == nullptr || model->nInterimAuthenticSetting == 0) return session;
  // A form cached while the device used a middle server no longer applies, so it is removed.
  if (GetAuthType(session) != kAuthTypeMiddleServer) {
    DeleteMiddleServerControlInfo(printer);
    return session;
  }
  return RefreshFormCache(session, printer) ? session : EndWith(session);
}

// Undoes the startup in reverse: logout, end of access, library, memory. The library goes after
// the calls made through its table. Sessions that stopped halfway are handled by the tests, and
// null is ignored.
void Cleanup(DeviceAccessSession* session) {
  if (session == nullptr) return;
  if (session->hLibrary != nullptr) {
    const DeviceAccessEntries& dlapi = DeviceAccessTable();
    if (session->bLoggedIn != 0 && session->hAccess != nullptr) dlapi.Logout(session->hAccess);
    if (session->hAccess != nullptr) dlapi.AccessEnd(session->hAccess);
    FreeDeviceAccessLibrary(session->hLibrary);
  }
  LocalFree(session);
}

}  // namespace vx::dproc
