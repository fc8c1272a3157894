// The table of loaded modules and the program's own entry in it.
#include "module_registry.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <plat/error.h>
#include <plat/handles.h>

namespace plat {
namespace {

namespace fs = std::filesystem;

// Module handles live in the kernel handle table, so a stale or made-up
// module handle is recognised; CloseHandle refuses them (FreeLibrary frees).
const HandleKind kModuleHandleKind{"module", nullptr};

// Never deleted, so the table stays usable while static destructors run at exit. The program's own
// entry is not in it, so the searches by file and by name do not find the program.
std::vector<std::shared_ptr<Module>>& Modules() {
  static auto* modules = new std::vector<std::shared_ptr<Module>>;
  return *modules;
}

// Built once, on the first call, and then kept. If the link cannot be read, host and identity stay
// empty.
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

// A data-file load does not end the search, since a full load later in the table is preferred; it
// is returned only when no full load matches and data_file is true.
std::shared_ptr<Module> FindModuleByFile(const fs::path& identity, bool data_file) {
  std::shared_ptr<Module> found;
  for (const auto& module : Modules()) {
    // A module on its way out is skipped, so a load made from its detach call gets a fresh entry.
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

namespace {
// The new full loads of each file name, lower case.
std::map<std::string, unsigned>& LoadCounts() {
  static auto* counts = new std::map<std::string, unsigned>;
  return *counts;
}
}  // namespace

void CountLoad(const Module& module) { ++LoadCounts()[Lower(module.host.filename().string())]; }

// Takes the lock itself, unlike CountLoad, and uses find so that asking about an unknown name adds
// no entry.
unsigned ModuleLoadCount(const std::string& name) {
  std::lock_guard lock(LoaderLock());
  const auto found = LoadCounts().find(Lower(name));
  return found == LoadCounts().end() ? 0 : found->second;
}

HMODULE AddModule(std::shared_ptr<Module> module) {
  module->handle = static_cast<HMODULE>(RegisterHandle(kModuleHandleKind, module));
  Modules().push_back(std::move(module));
  // The argument has been moved from, so the handle is read through the table.
  return Modules().back()->handle;
}

// The caller must pass a pointer of its own, not an element of the table, because the handle is
// still read after the erase. The library stays open; Unload closes it afterwards.
void RemoveModule(const std::shared_ptr<Module>& module) {
  auto& modules = Modules();
  modules.erase(std::remove(modules.begin(), modules.end(), module), modules.end());
  ReleaseHandle(module->handle, kModuleHandleKind);
}

void NoteSegments(Module& module) {
  module.segments.clear();
  link_map* map = nullptr;
  if (module.library == nullptr || dlinfo(module.library, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr) return;
  struct Search {
    const link_map* map;
    Module* module;
  } search{map, &module};
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        auto* wanted = static_cast<Search*>(data);
        // Base address and name must both match. Returning 0 moves on to the next object, 1 ends
        // the walk.
        if (info->dlpi_addr != wanted->map->l_addr || info->dlpi_name == nullptr || wanted->map->l_name == nullptr ||
            std::strcmp(info->dlpi_name, wanted->map->l_name) != 0)
          return 0;
        for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
          const ElfW(Phdr)& header = info->dlpi_phdr[i];
          if (header.p_type != PT_LOAD) continue;
          // The range is half open: base 0x10000, p_vaddr 0x2000 and p_memsz 0x300 give 0x12000 up
          // to but not including 0x12300. p_memsz also covers zero-filled data that is not in the
          // file.
          const std::uintptr_t start = info->dlpi_addr + header.p_vaddr;
          wanted->module->segments.emplace_back(start, start + header.p_memsz);
        }
        return 1;
      },
      &search);
}

// The program's symbols are returned as dlsym finds them, without a range check. For other modules
// NoteSegments must have run: with no segments, every lookup answers null.
void* OwnSymbol(const Module& module, const char* name) {
  void* symbol = dlsym(module.library, name);
  if (symbol == nullptr || module.main_program) return symbol;
  const auto address = reinterpret_cast<std::uintptr_t>(symbol);
  for (const auto& [start, end] : module.segments)
    if (address >= start && address < end) return symbol;
  return nullptr;
}

}  // namespace plat
