// The stored device options a transfer starts from, and the check that a
// settings file was made by this driver, in this language and format.
#include <cstring>
#include <string>

#include <plat/error.h>
#include <vx/default_settings.h>
#include <vx/device_model.h>
#include <vx/private_devmode.h>

#include <dproc/common_helpers.h>
#include <dproc/module_state.h>
#include <dproc/settings_transfer.h>

#include <dproc/field_text.h>

namespace vx::dproc {

DWORD GetStoredDevOption(HANDLE printer, ::DevOption* out) {
  DevDMode area{};
  DWORD error = 0;
  if (ReadPrivateDevModeChunks(printer, &area, &error) == PRIVATE_DEVMODE_OK) {
    std::memcpy(out, &area.DevOption, sizeof *out);
    return kSprinstOk;
  }
  if (error != ERROR_FILE_NOT_FOUND) return kSprinstDevOptionRead;
  std::memcpy(out, &ModuleDefaults().devoption, sizeof *out);
  return kSprinstOk;
}

DWORD SprinstCheckHeader(HANDLE printer, const EasySetHeader& header) {
  if (header.dwVersion != kEasySetVersion) return kSprinstOtherVersion;
  // A driver name longer than the field can never equal it.
  const LPCWSTR driver_name = GetDriverNameW(printer);
  if (std::char_traits<char16_t>::length(driver_name) >= DWORD(kEasySetModelUnits) ||
      !SameText(header.szModel, driver_name, kEasySetModelUnits))
    return kSprinstOtherDriver;
  const DeviceModel* model = ModuleDeviceModel();
  WCHAR language[kEasySetLanguageUnits] = {};
  CopyText(language, GetLangTagString(model != nullptr ? model->nCountry : 0), kEasySetLanguageUnits);
  if (!SameTextNoCase(header.szLanguage, language, kEasySetLanguageUnits)) return kSprinstOtherLanguage;
  return kSprinstOk;
}

}  // namespace vx::dproc
