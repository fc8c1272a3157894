// The search for module files.
#include "module_search.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <mutex>
#include <set>
#include <cctype>
#include <string>
#include <string_view>

#include <plat/kernel.h>
#include <plat/text.h>

#include "module_registry.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

// System modules whose functions the platform library itself provides;
// GetProcAddress finds there what the platform implements, and nothing else.
constexpr std::array<std::string_view, 16> kSystemModules = {
    "kernel32.dll", "user32.dll",  "gdi32.dll",   "advapi32.dll", "winspool.drv", "comctl32.dll", "comdlg32.dll",
    "shell32.dll",  "ole32.dll",   "uxtheme.dll", "netapi32.dll", "shlwapi.dll",  "version.dll",  "ws2_32.dll",
    "compstui.dll", "wininet.dll"};

// System modules a test made unloadable in this process, and functions of
// the system modules a test made unfindable.
std::mutex g_withheld_mutex;
std::set<std::string> g_withheld;
// Export names keep their case, while g_withheld holds lower-case names. std::less<> lets a
// string_view be looked up without building a string.
std::set<std::string, std::less<>> g_withheld_exports;

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Asks the dynamic linker which file holds LoadLibraryW; empty when it cannot tell.
fs::path PlatformLibrary() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&LoadLibraryW), &info) == 0 || info.dli_fname == nullptr) return {};
  return info.dli_fname;
}

bool IsFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

// A name without an extension means a ".dll"; a final dot means none.
std::string WithExtension(std::string name) {
  // "kernel32" becomes "kernel32.dll", "tool." becomes "tool", and "winspool.drv" stays as it is.
  if (name.find('.') == std::string::npos) name += ".dll";
  else if (name.back() == '.') name.pop_back();
  return name;
}

// Expects the extension to be there already: "kernel32" alone does not match.
bool IsSystemName(const std::string& name) {
  return std::find(kSystemModules.begin(), kSystemModules.end(), Lower(name)) != kSystemModules.end();
}

bool IsWithheld(const std::string& name) {
  std::lock_guard lock(g_withheld_mutex);
  return g_withheld.count(Lower(name)) != 0;
}

// The system name of a path into the system folder
// ("C:\Windows\System32\WINSPOOL.DRV"), served as the bare name; empty for
// other paths.
std::string SystemNameInSystemFolder(const std::u16string& text) {
  const size_t slash = text.find_last_of(u'\\');
  if (slash == std::u16string::npos) return {};
  WCHAR folder[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  // A length of MAX_PATH or more means the folder did not fit, so the buffer holds no usable path.
  if (length == 0 || length >= MAX_PATH) return {};
  if (Lower(ToUtf8(text.substr(0, slash))) != Lower(ToUtf8(std::u16string(folder, length)))) return {};
  const std::string bare = WithExtension(ToUtf8(text.substr(slash + 1)));
  return IsSystemName(bare) ? bare : std::string();
}

// A module already loaded under the name wins, then the system names, then the program's folder,
// then the current folder. Call under the loader lock, since FindModuleByName reads the module
// table.
fs::path SearchBareName(std::string name) {
  name = WithExtension(std::move(name));
  if (auto loaded = FindModuleByName(name)) return loaded->host;
  // A withheld system name ends the search here: a file of that name in the program's folder is
  // not tried.
  if (IsSystemName(name)) return IsWithheld(name) ? fs::path() : PlatformLibrary();
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (!error && IsFile(program.parent_path() / name)) return program.parent_path() / name;
  const fs::path current = fs::current_path(error);
  if (!error && IsFile(current / name)) return current / name;
  return {};
}

}  // namespace

void WithholdSystemExport(std::string_view name, bool withheld) {
  std::lock_guard lock(g_withheld_mutex);
  if (withheld) g_withheld_exports.insert(std::string(name));
  else g_withheld_exports.erase(std::string(name));
}

bool IsWithheldSystemExport(const fs::path& host, const char* name) {
  {
    // The lock covers only the set, and the name test comes first, so a name that is not withheld
    // costs no file access.
    std::lock_guard lock(g_withheld_mutex);
    if (name == nullptr || g_withheld_exports.find(std::string_view(name)) == g_withheld_exports.end()) return false;
  }
  std::error_code error;
  // Compares the files themselves, so a link to the library matches too; an error answers false.
  return fs::equivalent(host, PlatformLibrary(), error);
}

// The name must carry its extension, because lookups come with it: withholding "winspool" would
// not affect "winspool.drv".
void WithholdSystemModule(std::string_view name, bool withheld) {
  std::lock_guard lock(g_withheld_mutex);
  if (withheld) g_withheld.insert(Lower(std::string(name)));
  else g_withheld.erase(Lower(std::string(name)));
}

fs::path FindModuleFile(LPCWSTR name) {
  const std::u16string text(name);
  if (text.find_first_of(u"\\/:") == std::u16string::npos) return SearchBareName(ToUtf8(text));
  // Tried before HostPath, so a system module needs no file of its own in the platform root.
  if (const std::string system = SystemNameInSystemFolder(text); !system.empty()) return SearchBareName(system);
  fs::path host = HostPath(name);
  if (host.empty()) return {};
  std::error_code error;
  // Made absolute so that a later change of the current folder does not alter what the stored path
  // names.
  host = fs::absolute(host, error);
  return IsFile(host) ? host : fs::path();
}

fs::path ModuleIdentityFor(LPCWSTR name, const fs::path& host) {
  fs::path identity = ModuleIdentity(host);
  const std::u16string text(name);
  std::string bare = SystemNameInSystemFolder(text);
  if (bare.empty() && text.find_first_of(u"\\/:") != std::u16string::npos) return identity;
  if (bare.empty()) bare = WithExtension(ToUtf8(text));
  // With the library at /opt/libp.so, "KERNEL32" gives /opt/libp.so/kernel32.dll. This is only a
  // key to compare with other identities, not a file to open.
  return IsSystemName(bare) ? identity / Lower(bare) : identity;
}


}  // namespace plat
