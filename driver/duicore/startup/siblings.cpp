// Sibling modules: each sits next to VORMEX_C under its own 12-character name.
#include <cstring>

#include <plat/text.h>

#include <duicore/module.h>

namespace vx::duicore {

// Swaps the last 12 characters of this module's own path for name: "C:\drv\VORMEX_C.DLL" has stem
// 7 and becomes "C:\drv\VORMEX_U.DLL".
BOOL SiblingPath(LPCWSTR name, LPWSTR path, DWORD capacity) {
  WCHAR own[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameW(Module().hModule, own, MAX_PATH);
  // Rejects a failed query (0) and a truncated path (MAX_PATH).
  if (length < kModuleNameChars || length >= MAX_PATH) return FALSE;
  const DWORD stem = length - kModuleNameChars;
  const DWORD name_length = static_cast<DWORD>(lstrlenW(name));
  if (path == nullptr || stem + name_length + 1 > capacity) return FALSE;
  std::memcpy(path, own, stem * sizeof(WCHAR));
  std::memcpy(path + stem, name, (name_length + 1) * sizeof(WCHAR));
  return TRUE;
}

namespace {
HMODULE LoadSibling(LPCWSTR name) {
  WCHAR path[MAX_PATH] = {};
  if (!SiblingPath(name, path, MAX_PATH)) return nullptr;
  const ModuleActivation active;
  return LoadLibraryW(path);
}
}  // namespace

// Keeps one handle, which ProcessDetach frees; after a failed load the next call tries again.
HMODULE LoadUiProcLibrary() {
  ModuleState& state = Module();
  if (state.hUiProc == nullptr) state.hUiProc = LoadSibling(u"VORMEX_U.DLL");
  return state.hUiProc;
}

// Not cached: each successful call adds a library reference for the caller to release.
HMODULE LoadDeviceProcLibrary() { return LoadSibling(u"VORMEX_D.DLL"); }

}  // namespace vx::duicore
