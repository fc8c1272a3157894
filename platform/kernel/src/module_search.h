// Where a module name leads: a path is translated like a file name; a bare
// name ("VORMEX_F.DLL", "kernel32") is a module already loaded under that
// name, one of the platform's own system modules (served by the platform
// library), or a file in the program's folder or the current folder.
#pragma once

#include <filesystem>

#include <plat/types.h>

namespace plat {
// The host file for `name`; empty when nothing is found.
std::filesystem::path FindModuleFile(LPCWSTR name);
// What identifies a module file among the loaded ones: its canonical path
// (links resolved), or as much of it as resolves when the file is gone.
std::filesystem::path ModuleIdentity(const std::filesystem::path& host);
// The identity of a load of `name` found at `host`. Every system module is
// the platform library, yet each system name is a module of its own, loaded
// and freed on its own: its identity is the library's with the name below it,
// so that GetModuleHandleW of a system name answers only while a load of
// that name is open.
std::filesystem::path ModuleIdentityFor(LPCWSTR name, const std::filesystem::path& host);
// TRUE when a test withheld the export `name` of the system modules and
// `host` is the platform library that serves them.
bool IsWithheldSystemExport(const std::filesystem::path& host, const char* name);
}  // namespace plat
