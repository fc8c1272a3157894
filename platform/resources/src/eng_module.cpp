// EngLoadModule, EngFindResource and EngFreeModule: a module file mapped for its
// resources only, as the renderer reads the font module.
#include <mutex>
#include <set>

#include "module_path.h"

#include "res_image.h"

namespace {

std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}
// Each load is one handle; the image behind it is shared through the cache.
std::multiset<const plat::res::Image*>& Loaded() {
  static std::multiset<const plat::res::Image*> loaded;
  return loaded;
}

}  // namespace

extern "C" {

HANDLE EngLoadModule(LPWSTR path) {
  if (!path) return nullptr;
  const plat::res::Image* image = plat::res::ImageOfFile(plat::res::HostPathOf(path));
  if (!image) return nullptr;
  std::lock_guard<std::mutex> hold(Lock());
  Loaded().insert(image);
  return const_cast<plat::res::Image*>(image);
}

PVOID EngFindResource(HANDLE module, int name, int type, PULONG size) {
  const auto* image = static_cast<const plat::res::Image*>(module);
  {
    std::lock_guard<std::mutex> hold(Lock());
    if (!module || Loaded().count(image) == 0) return nullptr;
  }
  const plat::res::Entry* entry = plat::res::Find(*image, {true, static_cast<WORD>(type), {}},
                                                  {true, static_cast<WORD>(name), {}}, 0, false);
  if (!entry) return nullptr;
  if (size) *size = entry->size;
  return const_cast<BYTE*>(entry->data);
}

void EngFreeModule(HANDLE module) {
  std::lock_guard<std::mutex> hold(Lock());
  auto found = Loaded().find(static_cast<const plat::res::Image*>(module));
  if (found != Loaded().end()) Loaded().erase(found);
}

}  // extern "C"
