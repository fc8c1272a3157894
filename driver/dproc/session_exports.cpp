// The device-access session exports of VORMEX_U (dproc/device_access.h),
// bound by name by the printer interface. They are VORMEX_U's only: the
// printer interface's tests build a VORMEX_U of their own that scripts
// these names.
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
