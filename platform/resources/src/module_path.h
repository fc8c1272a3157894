// The host paths of modules and platform paths, from the kernel area.
#pragma once

#include <filesystem>

#include <plat/kernel.h>

namespace plat::res {

// The host path of a loaded module's file; empty when the module is unknown.
std::filesystem::path ModuleFile(HMODULE module);
// The host path of a platform path.
std::filesystem::path HostPathOf(LPCWSTR path);

}  // namespace plat::res
