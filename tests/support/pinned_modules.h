// Driver modules pinned in memory for the life of a fuzz program: libFuzzer
// keeps the coverage counters of every instrumented module it saw and cannot
// have one unloaded, as a printer DC or a module's own FreeLibrary does.
#pragma once

#include <dlfcn.h>

#include <filesystem>

namespace vx_test {

// Loads every module under `folder` once more, never to be unloaded. Call it
// before anything loads a module.
inline void PinModules(const std::filesystem::path& folder) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().extension() == ".DLL")
      dlopen(entry.path().c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
}

}  // namespace vx_test
