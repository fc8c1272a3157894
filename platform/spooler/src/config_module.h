// The printer's configuration module (pConfigFile of its driver), loaded for
// one call of the spooler's entries that hand a request to it.
#pragma once

#include <plat/winspool.h>

namespace plat::spool {

class ConfigModule {
 public:
  explicit ConfigModule(HANDLE printer);
  ~ConfigModule();
  ConfigModule(const ConfigModule&) = delete;
  ConfigModule& operator=(const ConfigModule&) = delete;
  // The export `name`, or null when the module or the export is missing.
  template <typename Fn>
  Fn Export(const char* name) const {
    return module_ ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module_, name))) : nullptr;
  }

 private:
  HMODULE module_ = nullptr;
};

// A caller's DEVMODE that the spooler refuses (ERROR_INVALID_PARAMETER set);
// a null one passes.
bool RefusedDevMode(const DEVMODEW* devmode);

}  // namespace plat::spool
