// The table of loaded modules and the program's own entry in it.
#include "module_registry.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include <plat/error.h>
#include <plat/handles.h>

namespace plat {
namespace {

namespace fs = std::filesystem;

// Module handles live in the kernel handle table, so a stale or made-up
// module handle is recognised; CloseHandle refuses them (FreeLibrary frees).
const HandleKind kModuleHandleKind{"module", nullptr};

std::vector<std::shared_ptr<Module>>& Modules() {
  static auto* modules = new std::vector<std::shared_ptr<Module>>;
  return *modules;
}

std::shared_ptr<Module> MainProgram() {
  static std::shared_ptr<Module> program = [] {
    auto module = std::make_shared<Module>();
    module->library = dlopen(nullptr, RTLD_NOW);
    std::error_code error;
    module->host = fs::read_symlink("/proc/self/exe", error);
    module->identity = module->host;
    module->main_program = true;
    module->references = 1;
    module->handle = static_cast<HMODULE>(RegisterHandle(kModuleHandleKind, module));
    return module;
  }();
  return program;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

std::recursive_mutex& LoaderLock() {
  static auto* lock = new std::recursive_mutex;
  return *lock;
}

std::shared_ptr<Module> FindModule(HMODULE handle) {
  if (handle == nullptr) return MainProgram();
  if (handle == MainProgram()->handle) return MainProgram();
  auto module = std::static_pointer_cast<Module>(FindHandle(handle, kModuleHandleKind));
  if (!module) SetLastError(ERROR_MOD_NOT_FOUND);
  return module;
}

std::shared_ptr<Module> FindModuleByFile(const fs::path& identity, bool data_file) {
  std::shared_ptr<Module> found;
  for (const auto& module : Modules()) {
    if (module->identity != identity || module->detaching) continue;
    if (!module->data_file) return module;  // a full load serves every request
    if (data_file) found = module;
  }
  return found;
}

std::shared_ptr<Module> FindModuleByName(const std::string& name) {
  const std::string wanted = Lower(name);
  for (const auto& module : Modules())
    if (!module->data_file && !module->detaching && Lower(module->host.filename().string()) == wanted)
      return module;
  return nullptr;
}

HMODULE AddModule(std::shared_ptr<Module> module) {
  module->handle = static_cast<HMODULE>(RegisterHandle(kModuleHandleKind, module));
  Modules().push_back(std::move(module));
  return Modules().back()->handle;
}

void RemoveModule(const std::shared_ptr<Module>& module) {
  auto& modules = Modules();
  modules.erase(std::remove(modules.begin(), modules.end(), module), modules.end());
  ReleaseHandle(module->handle, kModuleHandleKind);
}

void* OwnSymbol(const Module& module, const char* name) {
  void* symbol = dlsym(module.library, name);
  if (symbol == nullptr || module.main_program) return symbol;
  Dl_info info{};
  link_map* map = nullptr;
  if (dladdr(symbol, &info) == 0 || dlinfo(module.library, RTLD_DI_LINKMAP, &map) != 0) return nullptr;
  return info.dli_fname && map->l_name && std::strcmp(info.dli_fname, map->l_name) == 0 ? symbol : nullptr;
}

}  // namespace plat
