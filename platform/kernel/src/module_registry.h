// The loader's table of loaded modules. Every call that reads or changes it
// holds the loader lock, which is recursive because a module's DllMain may
// load and free other modules (or itself) while its own load is under way.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <plat/types.h>

namespace plat {

struct Module {
  void* library = nullptr;           // the dlopen handle
  std::filesystem::path host;        // absolute, as it was asked for
  std::filesystem::path identity;    // the file itself, links resolved
  HMODULE handle = nullptr;
  int references = 0;
  bool data_file = false;            // mapped for its resources; DllMain not run
  bool main_program = false;         // never unloaded
  bool attached = false;             // DllMain ran with DLL_PROCESS_ATTACH
  bool detaching = false;            // its last release is under way
  // Where the module's own file is mapped (its loadable segments), so that
  // a symbol dlsym finds is told apart from one of the libraries it uses.
  std::vector<std::pair<std::uintptr_t, std::uintptr_t>> segments;
  // The platform form of `host` and the platform root it was made under:
  // GetModuleFileNameW answers it again while the root stays the same.
  std::u16string platform_path;
  std::filesystem::path platform_path_root;
};

std::recursive_mutex& LoaderLock();

// The module of a handle (null: the program); null with ERROR_MOD_NOT_FOUND
// when the handle is not a loaded module. Call under the loader lock.
std::shared_ptr<Module> FindModule(HMODULE handle);
// A loaded module of that file, a full load or (when `data_file` is allowed)
// a data-file load.
std::shared_ptr<Module> FindModuleByFile(const std::filesystem::path& identity, bool data_file);
// A loaded module (not a data-file load) whose file name is `name`, compared
// without regard to case, as the platform compares names.
std::shared_ptr<Module> FindModuleByName(const std::string& name);
HMODULE AddModule(std::shared_ptr<Module> module);
// Counts a new full load of the module's file (ModuleLoadCount). Call under
// the loader lock.
void CountLoad(const Module& module);
void RemoveModule(const std::shared_ptr<Module>& module);

// Records where the module's file is mapped (after dlopen, before any
// OwnSymbol); a module whose mapping is not found keeps no segments.
void NoteSegments(Module& module);
// A symbol the module itself defines (dlsym also searches the libraries a
// module uses; the platform's GetProcAddress sees only the module's exports).
void* OwnSymbol(const Module& module, const char* name);

}  // namespace plat
