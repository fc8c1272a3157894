// Loaded modules as the platform's own areas see them: the host file behind a
// module handle (the resource functions read it) and whether the module was
// loaded as a data file (LOAD_LIBRARY_AS_DATAFILE: mapped, DllMain not run),
// and how often a module was loaded anew.
#pragma once

#include <filesystem>
#include <string>

#include <plat/types.h>

namespace plat {
// The host path of a loaded module (the program for null); empty with
// ERROR_MOD_NOT_FOUND when the handle is not a loaded module.
std::filesystem::path ModuleHostPath(HMODULE module);
// Whether `module` is the handle of a module loaded now (null: the program).
// A handle names one load: one freed and loaded again gets another.
bool IsLoadedModule(HMODULE module);
bool IsDataFileModule(HMODULE module);
// A symbol defined by the module itself (not by a library it uses), also for
// data-file loads, which GetProcAddress refuses; null when there is none.
void* ModuleSymbol(HMODULE module, const char* name);
// How many times this process loaded a module of the file name `name`
// (compared without regard to case) anew, with its DllMain attach run: a load
// of a module already loaded only counts a reference and is not one, nor is a
// data-file load. For tests of what a module loads, and how often.
unsigned ModuleLoadCount(const std::string& name);
}  // namespace plat
