// The loader's table of loaded modules. Every call that reads or changes it
// holds the loader lock, which is recursive because a module's DllMain may
// load and free other modules (or itself) while its own load is under way.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>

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
void RemoveModule(const std::shared_ptr<Module>& module);

// A symbol the module itself defines (dlsym also searches the libraries a
// module uses; the platform's GetProcAddress sees only the module's exports).
void* OwnSymbol(const Module& module, const char* name);

}  // namespace plat
