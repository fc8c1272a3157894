// The renderer's one reference on VORMEX_U beside it.
#include <mutex>

#include <plat/kernel.h>
#include <vx/vpd_version.h>

#include "model/renderer_model.h"
#include "model/settings_core_module.h"

namespace {

std::mutex g_mutex;
HMODULE g_module = nullptr;

}  // namespace

HMODULE SettingsCoreModule() {
  {
    const std::lock_guard lock(g_mutex);
    if (g_module != nullptr) return g_module;
  }
  WCHAR path[MAX_PATH] = {};
  if (RendererModel().hModule == nullptr || !VpdDataFilePath(RendererModel().hModule, u"VORMEX_U.DLL", path, MAX_PATH))
    return nullptr;
  // Loaded outside the lock: the loader takes its own lock, which the
  // renderer's detach holds when it comes here to release.
  HMODULE loaded = LoadLibraryW(path);
  if (loaded == nullptr) return nullptr;
  {
    const std::lock_guard lock(g_mutex);
    if (g_module == nullptr) {
      g_module = loaded;
      return loaded;
    }
  }
  FreeLibrary(loaded);  // another thread kept its load first
  const std::lock_guard lock(g_mutex);
  return g_module;
}

void ReleaseSettingsCoreModule() {
  HMODULE module = nullptr;
  {
    const std::lock_guard lock(g_mutex);
    module = g_module;
    g_module = nullptr;
  }
  if (module != nullptr) FreeLibrary(module);
}
