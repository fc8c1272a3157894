/*
 * Loads a printer's configuration module for the lifetime of one object, and screens a caller's
 * DEVMODE.
 */
#include "config_module.h"

#include <vector>

#include <plat/devmode_rule.h>

namespace plat::spool {

ConfigModule::ConfigModule(HANDLE printer) {
  DWORD needed = 0;
  GetPrinterDriverW(printer, nullptr, 2, nullptr, 0, &needed);
  // The sizing call fails by design, so only the size tells whether a driver record exists; 0
  // loads nothing.
  if (needed < sizeof(DRIVER_INFO_2W)) return;
  std::vector<BYTE> buffer(needed);
  if (!GetPrinterDriverW(printer, nullptr, 2, buffer.data(), needed, &needed)) return;
  const auto* driver = reinterpret_cast<const DRIVER_INFO_2W*>(buffer.data());
  if (driver->pConfigFile && *driver->pConfigFile) module_ = LoadLibraryW(driver->pConfigFile);
}

ConfigModule::~ConfigModule() {
  if (module_) FreeLibrary(module_);
}

// True means refused, with the last error set; a null DEVMODE is not refused.
bool RefusedDevMode(const DEVMODEW* devmode) {
  if (devmode == nullptr || DevModeAcceptable(devmode)) return false;
  SetLastError(ERROR_INVALID_PARAMETER);
  return true;
}

}  // namespace plat::spool
