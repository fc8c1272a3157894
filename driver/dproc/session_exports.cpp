// The device-access session exports of VORMEX_U (dproc/device_access.h) and
// the two that read the device's settings through a session, bound by name
// by the printer interface. They are VORMEX_U's only: the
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

VX_EXPORT BOOL DLAPI_GetAuthDevOption(HANDLE printer, LPCSTR host, DevOption* devoption, BOOL* changed) {
  return vx::dproc::GetAuthDevOption(printer, host, devoption, changed);
}

VX_EXPORT BOOL DLAPI_GetEncryption(HWND owner, HANDLE printer, LPCSTR host, DevOption* devoption, OEMDEV* oemdev,
                                   BOOL* ok, EncryptionSettingRecord* record) {
  return vx::dproc::GetEncryption(owner, printer, host, devoption, oemdev, ok, record);
}
