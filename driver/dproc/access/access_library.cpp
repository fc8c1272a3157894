// Loading VORMEX_O and its process-wide entry table. The table belongs to
// the one session that loaded the library: a second load while it is held
// fails instead of rebinding and later freeing the library under the first.
#include <cstring>
#include <mutex>

#include <plat/kernel.h>

#include <dproc/device_access.h>
#include <dproc/module_state.h>

namespace vx::dproc {
namespace {

constexpr WCHAR kLibraryName[] = u"VORMEX_O.DLL";
constexpr int kNameChars = 12;  // "VORMEX_U.DLL" at the end of this module's path

std::mutex g_lock;
HMODULE g_holder = nullptr;
DeviceAccessEntries g_table{};

// This module's path with its file name replaced by the library's.
bool LibraryPath(WCHAR (&path)[MAX_PATH]) {
  const DWORD length = GetModuleFileNameW(Module().hInstance, path, MAX_PATH);
  if (length < DWORD(kNameChars) || length >= MAX_PATH) return false;
  std::memcpy(path + length - kNameChars, kLibraryName, sizeof kLibraryName);
  return true;
}

bool Bind(HMODULE module, DeviceAccessEntries* table) {
  auto* slots = reinterpret_cast<void**>(table);
  static_assert(sizeof(DeviceAccessEntries) == kDlapiExportCount * sizeof(void*));
  for (int i = 0; i < kDlapiExportCount; ++i) {
    slots[i] = reinterpret_cast<void*>(GetProcAddress(module, kDlapiExportNames[i]));
    if (slots[i] == nullptr) return false;
  }
  return true;
}

}  // namespace

const DeviceAccessEntries& DeviceAccessTable() { return g_table; }

HMODULE LoadDeviceAccessLibrary() {
  std::lock_guard<std::mutex> hold(g_lock);
  if (g_holder != nullptr) return nullptr;
  WCHAR path[MAX_PATH] = {};
  if (!LibraryPath(path)) return nullptr;
  HMODULE module = LoadLibraryW(path);
  if (module == nullptr) return nullptr;
  DeviceAccessEntries table{};
  if (!Bind(module, &table)) {
    FreeLibrary(module);
    return nullptr;
  }
  g_table = table;
  g_holder = module;
  return module;
}

void FreeDeviceAccessLibrary(HMODULE module) {
  if (module == nullptr) return;
  std::lock_guard<std::mutex> hold(g_lock);
  if (module == g_holder) {
    g_table = DeviceAccessEntries{};
    g_holder = nullptr;
  }
  FreeLibrary(module);
}

}  // namespace vx::dproc
