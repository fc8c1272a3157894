// The device-access session exports of VORMEX_U (dproc/device_access.h) and
// the two that read the device's settings through a session, bound by name
// by the printer interface. They are VORMEX_U's only: the
// printer interface's tests build a VORMEX_U of their own that scripts
// these names.
#include <type_traits>

#include <vx/export.h>

#include <dproc/device_access.h>

VX_EXPORT DeviceAccessSession* DLAPI_StartupAndGetAuth(HANDLE printer, LPCSTR host) {
  return vx::dproc::StartupAndGetAuth(printer, host);
}

VX_EXPORT DeviceAccessSession* DLAPI_StartupAndConnect(HWND owner, HANDLE printer, const OEMDEV* oemdev, LPCSTR host,
                                                       BOOL middle_server) {
  return vx::dproc::StartupAndConnect(owner, printer, oemdev, host, middle_server);
}

VX_EXPORT DeviceAccessSession* DLAPI_Hidden_StartupAndConnect(HANDLE printer, const OEMDEV* oemdev, LPCSTR host,
                                                              BOOL middle_server) {
  return vx::dproc::HiddenStartupAndConnect(printer, oemdev, host, middle_server);
}

VX_EXPORT WORD DLAPI_GetAuthType(DeviceAccessSession* session) { return vx::dproc::GetAuthType(session); }

VX_EXPORT void DLAPI_Cleanup(DeviceAccessSession* session) { vx::dproc::Cleanup(session); }

VX_EXPORT BOOL DLAPI_GetAuthDevOption(HANDLE printer, LPCSTR host, DevOption* devoption, BOOL* changed) {
  return vx::dproc::GetAuthDevOption(printer, host, devoption, changed);
}

VX_EXPORT BOOL DLAPI_GetEncryption(HWND owner, HANDLE printer, LPCSTR host, DevOption* devoption, OEMDEV* oemdev,
                                   BOOL* ok, EncryptionSettingRecord* record) {
  return vx::dproc::GetEncryption(owner, printer, host, devoption, oemdev, ok, record);
}

// The printer interface calls these through the pointer types of
// vx/device_access_session.h; a call through a type other than the
// function's own is undefined, so each export keeps its type.
template <typename Fn, typename Export>
constexpr bool kExportHasType = std::is_same_v<Fn, Export*>;
static_assert(kExportHasType<DlapiStartupAndGetAuthFn, decltype(DLAPI_StartupAndGetAuth)>);
static_assert(kExportHasType<DlapiStartupAndConnectFn, decltype(DLAPI_StartupAndConnect)>);
static_assert(kExportHasType<DlapiHiddenStartupAndConnectFn, decltype(DLAPI_Hidden_StartupAndConnect)>);
static_assert(kExportHasType<DlapiGetAuthTypeFn, decltype(DLAPI_GetAuthType)>);
static_assert(kExportHasType<DlapiCleanupFn, decltype(DLAPI_Cleanup)>);
static_assert(kExportHasType<DlapiGetAuthDevOptionFn, decltype(DLAPI_GetAuthDevOption)>);
static_assert(kExportHasType<DlapiGetEncryptionFn, decltype(DLAPI_GetEncryption)>);
