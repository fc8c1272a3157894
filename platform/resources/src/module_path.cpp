// Module and path translation through the kernel area.
#include "module_path.h"

// TEMPORARY until the kernel area's module functions are merged: weak
// references let the area link and fall back when they are absent.
namespace plat {
std::filesystem::path ModuleHostPath(HMODULE module) __attribute__((weak));
std::filesystem::path HostPath(LPCWSTR platform_path) __attribute__((weak));
}  // namespace plat

namespace plat::res {

std::filesystem::path ModuleFile(HMODULE module) {
  if (!plat::ModuleHostPath) return {};
  return plat::ModuleHostPath(module);
}

std::filesystem::path HostPathOf(LPCWSTR path) {
  if (plat::HostPath) return plat::HostPath(path);
  std::u16string text(path);
  for (char16_t& c : text) c = c == u'\\' ? u'/' : c;
  return std::filesystem::path(plat::ToUtf8(text));
}

}  // namespace plat::res
