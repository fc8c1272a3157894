// Module and path translation through the kernel area.
#include "module_path.h"

#include <plat/modules.h>

namespace plat::res {

std::filesystem::path ModuleFile(HMODULE module) { return plat::ModuleHostPath(module); }

std::filesystem::path HostPathOf(LPCWSTR path) { return plat::HostPath(path); }

}  // namespace plat::res
