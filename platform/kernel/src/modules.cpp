// LoadLibraryW/ExW, FreeLibrary, GetProcAddress, GetModuleFileNameW and
// GetModuleHandleW over dlopen. A module's exported DllMain is called with
// DLL_PROCESS_ATTACH on its first load and DLL_PROCESS_DETACH on its last
// release; an attach that answers FALSE is followed by the detach call, the
// module is unloaded and the load fails with ERROR_DLL_INIT_FAILED, as on the
// platform. Loads are counted per module, and each new full load per file
// name (plat::ModuleLoadCount).
#include <dlfcn.h>

#include <cstring>
#include <mutex>

#include <plat/config.h>
#include <plat/error.h>
#include <plat/kernel.h>
#include <plat/modules.h>

#include "module_registry.h"
#include "module_search.h"

namespace plat {
namespace {

namespace fs = std::filesystem;
using DllMainFunction = BOOL (*)(HINSTANCE, DWORD, LPVOID);

BOOL CallDllMain(const Module& module, DWORD reason) {
  auto entry = reinterpret_cast<DllMainFunction>(OwnSymbol(module, "DllMain"));
  return entry ? entry(module.handle, reason, nullptr) : TRUE;
}

void Unload(const std::shared_ptr<Module>& module) {
  RemoveModule(module);
  dlclose(module->library);
}

HMODULE Refuse(DWORD code) {
  SetLastError(code);
  return nullptr;
}

HMODULE LoadNew(const fs::path& host, const fs::path& identity, bool data_file) {
  auto module = std::make_shared<Module>();
  module->library = dlopen(host.c_str(), data_file ? RTLD_LAZY | RTLD_LOCAL : RTLD_NOW | RTLD_LOCAL);
  if (module->library == nullptr) return Refuse(ERROR_MOD_NOT_FOUND);
  module->host = host;
  module->identity = identity;
  module->data_file = data_file;
  module->references = 1;
  NoteSegments(*module);
  const HMODULE handle = AddModule(module);
  if (data_file) return handle;
  CountLoad(*module);
  // Registered before DllMain runs, so that a load of the same module from
  // inside its DllMain finds it instead of attaching it a second time.
  if (!CallDllMain(*module, DLL_PROCESS_ATTACH)) {
    module->detaching = true;
    CallDllMain(*module, DLL_PROCESS_DETACH);
    Unload(module);
    return Refuse(ERROR_DLL_INIT_FAILED);
  }
  module->attached = true;
  return handle;
}

}  // namespace

namespace {
// The path GetModuleFileNameW answers for the program when a test set one.
std::mutex g_program_mutex;
std::u16string g_program_path;
}  // namespace

void SetHostProgramPath(std::u16string platform_path) {
  std::lock_guard lock(g_program_mutex);
  g_program_path = std::move(platform_path);
}

// The set path when `handle` is the program's, else empty.
static std::u16string HostProgramPathFor(HMODULE handle) {
  {
    std::lock_guard lock(LoaderLock());
    auto module = FindModule(handle);
    if (!module || !module->main_program) return {};
  }
  std::lock_guard lock(g_program_mutex);
  return g_program_path;
}

// The module's host path in platform form. It is kept with the module while
// the platform root, an absolute path, stays the one it was made under (a
// relative root depends on the current folder, so its answer is made anew).
static std::u16string ModulePlatformPath(HMODULE handle) {
  std::lock_guard lock(LoaderLock());
  auto module = FindModule(handle);
  if (!module || module->host.empty()) return {};
  const fs::path root = PlatformRoot();
  if (!module->platform_path.empty() && module->platform_path_root == root) return module->platform_path;
  std::u16string path = PlatformPath(module->host);
  if (root.is_absolute()) {
    module->platform_path = path;
    module->platform_path_root = root;
  }
  return path;
}

fs::path ModuleHostPath(HMODULE handle) {
  std::lock_guard lock(LoaderLock());
  auto module = FindModule(handle);
  return module ? module->host : fs::path();
}

bool IsLoadedModule(HMODULE handle) {
  std::lock_guard lock(LoaderLock());
  return FindModule(handle) != nullptr;
}

bool IsDataFileModule(HMODULE handle) {
  std::lock_guard lock(LoaderLock());
  auto module = FindModule(handle);
  return module && module->data_file;
}

void* ModuleSymbol(HMODULE handle, const char* name) {
  std::lock_guard lock(LoaderLock());
  auto module = FindModule(handle);
  return module && name ? OwnSymbol(*module, name) : nullptr;
}

}  // namespace plat

extern "C" HMODULE LoadLibraryExW(LPCWSTR name, HANDLE reserved, DWORD flags) {
  if (name == nullptr || *name == u'\0') return plat::Refuse(ERROR_INVALID_PARAMETER);
  const bool data_file = (flags & (LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) != 0;
  std::lock_guard lock(plat::LoaderLock());
  const std::filesystem::path host = plat::FindModuleFile(name);
  if (host.empty()) return plat::Refuse(ERROR_MOD_NOT_FOUND);
  const std::filesystem::path identity = plat::ModuleIdentityFor(name, host);
  if (auto loaded = plat::FindModuleByFile(identity, data_file)) {
    ++loaded->references;
    return loaded->handle;
  }
  return plat::LoadNew(host, identity, data_file);
}

extern "C" HMODULE LoadLibraryW(LPCWSTR name) { return LoadLibraryExW(name, nullptr, 0); }

extern "C" BOOL FreeLibrary(HMODULE handle) {
  std::lock_guard lock(plat::LoaderLock());
  auto module = plat::FindModule(handle);
  if (!module || handle == nullptr) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return FALSE;
  }
  if (module->main_program || module->detaching) return TRUE;
  if (--module->references > 0) return TRUE;
  module->detaching = true;
  if (module->attached) plat::CallDllMain(*module, DLL_PROCESS_DETACH);
  plat::Unload(module);
  return TRUE;
}

// Exports are found by name only; a data-file load has none to offer.
extern "C" FARPROC GetProcAddress(HMODULE handle, LPCSTR name) {
  std::lock_guard lock(plat::LoaderLock());
  auto module = plat::FindModule(handle);
  if (!module) return nullptr;
  void* symbol = nullptr;
  if (name != nullptr && !IS_INTRESOURCE(name) && !module->data_file && !plat::IsWithheldSystemExport(module->host, name))
    symbol = plat::OwnSymbol(*module, name);
  if (symbol == nullptr) SetLastError(ERROR_PROC_NOT_FOUND);
  return reinterpret_cast<FARPROC>(symbol);
}

// The module's path in platform form. When the buffer is too small the path
// is cut to fit, terminated, and the capacity is returned with
// ERROR_INSUFFICIENT_BUFFER.
extern "C" DWORD GetModuleFileNameW(HMODULE handle, LPWSTR buffer, DWORD capacity) {
  std::u16string path = plat::HostProgramPathFor(handle);
  if (path.empty()) path = plat::ModulePlatformPath(handle);
  if (path.empty()) return 0;
  if (buffer == nullptr || capacity == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  const size_t fits = std::min<size_t>(path.size(), capacity - 1);
  path.copy(buffer, fits);
  buffer[fits] = u'\0';
  if (fits < path.size()) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return capacity;
  }
  return static_cast<DWORD>(fits);
}

// Finds a loaded module by its name or path without counting a load.
extern "C" HMODULE GetModuleHandleW(LPCWSTR name) {
  std::lock_guard lock(plat::LoaderLock());
  if (name == nullptr) return plat::FindModule(nullptr)->handle;
  const std::u16string text(name);
  std::shared_ptr<plat::Module> module;
  if (text.find_first_of(u"\\/:") == std::u16string::npos) {
    const std::filesystem::path host = plat::FindModuleFile(name);
    if (!host.empty()) module = plat::FindModuleByFile(plat::ModuleIdentityFor(name, host), false);
  } else {
    std::error_code error;
    const auto host = std::filesystem::absolute(plat::HostPath(name), error);
    module = plat::FindModuleByFile(plat::ModuleIdentity(host), false);
  }
  if (!module) return plat::Refuse(ERROR_MOD_NOT_FOUND);
  return module->handle;
}
