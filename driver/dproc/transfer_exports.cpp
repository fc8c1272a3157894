// The settings-transfer exports of VORMEX_U, which the renderer's escapes
// 10000 to 10004 call by name (types in vx/private_escapes.h). Kept apart
// from exports.cpp so that a test module can stand in for them.
#include <type_traits>

#include <plat/error.h>
#include <vx/devmode_check.h>
#include <vx/export.h>
#include <vx/private_escapes.h>

#include <dproc/settings_transfer.h>

VX_EXPORT DWORD SPRINST_SettingExport(LPCSTR printer_name, LPCSTR file_name) {
  return vx::dproc::SprinstSettingExport(printer_name, file_name);
}
VX_EXPORT DWORD SPRINST_SettingImport(LPCSTR printer_name, LPCSTR file_name) {
  return vx::dproc::SprinstSettingImport(printer_name, file_name);
}
VX_EXPORT DWORD SPRINST_PersonalInfoImport(LPCSTR printer_name, LPCSTR file_name) {
  return vx::dproc::SprinstPersonalInfoImport(printer_name, file_name);
}
VX_EXPORT DWORD SPRINST_DefaultSetting(LPCSTR printer_name, LPCSTR file_name) {
  return vx::dproc::SprinstDefaultSetting(printer_name, file_name);
}
VX_EXPORT LPCSTR SPRINST_GetErrorMsg(DWORD result) { return vx::dproc::SprinstGetErrorMsg(result); }

// The settings record inside a DEVMODE of this driver, found within its
// driver-extra bytes; none with ERROR_INVALID_PARAMETER without a DEVMODE
// or ERROR_INVALID_DATA when no record lies there.
VX_EXPORT OEMDEV* FindOEMDevPtr(DEVMODEW* devmode) {
  if (devmode == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return FindOEMDevPtr(devmode, SIZE_T{devmode->dmSize} + devmode->dmDriverExtra);
}

static_assert(std::is_same_v<decltype(&SPRINST_SettingExport), SprinstTransferFn>);
static_assert(std::is_same_v<decltype(&SPRINST_GetErrorMsg), SprinstErrorMsgFn>);
