// The settings-transfer exports of VORMEX_U, which the renderer's escapes
// 10000 to 10004 call by name (types in vx/private_escapes.h). Kept apart
// from exports.cpp so that a test module can stand in for them.
#include <type_traits>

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

static_assert(std::is_same_v<decltype(&SPRINST_SettingExport), SprinstTransferFn>);
static_assert(std::is_same_v<decltype(&SPRINST_GetErrorMsg), SprinstErrorMsgFn>);
