// The printer's configuration module (pConfigFile of its driver), loaded for
// one call of the spooler's entries that hand a request to it.
#pragma once

#include <plat/bound_export.h>
#include <plat/winspool.h>

namespace plat::spool {

class ConfigModule {
 public:
  explicit ConfigModule(HANDLE printer);
  ~ConfigModule();
  ConfigModule(const ConfigModule&) = delete;
  ConfigModule& operator=(const ConfigModule&) = delete;
  // Null when the module is missing; its exports are bound with BoundExport.
  HMODULE handle() const { return module_; }

 private:
  HMODULE module_ = nullptr;
};

// A caller's DEVMODE that the spooler refuses (ERROR_INVALID_PARAMETER set);
// a null one passes.
bool RefusedDevMode(const DEVMODEW* devmode);

}  // namespace plat::spool
