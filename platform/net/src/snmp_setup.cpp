// The root's SNMP settings and the installation of the system SNMP manager.
#include <plat/snmp_setup.h>

#include <dlfcn.h>

#include <charconv>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <plat/error.h>
#include <plat/kernel.h>
#include <plat/store.h>
#include <plat/winsock.h>

#include "host_socket.h"

namespace plat::net {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSystemModules[] = {"MGMTAPI.DLL", "SNMPAPI.DLL"};

// The system modules are built into the folder "system32" beside the
// platform library.
fs::path BuiltSystemFolder() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&InstallSnmpManager), &info) == 0 || info.dli_fname == nullptr) return {};
  return fs::path(info.dli_fname).parent_path() / "system32";
}

}  // namespace

std::uint16_t AgentPort(std::uint32_t address, std::uint16_t port) {
  if (port != kSnmpPort || (address >> 24) != 127) return port;
  const std::string text = store::RootSetting(kSnmpAgentPortSetting);
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value == 0 || value > 65535) return port;
  return std::uint16_t(value);
}

bool ResolveIpv4(const char* host, std::uint32_t* address) {
  if (host == nullptr || *host == '\0' || address == nullptr) {
    SetLastError(WSAHOST_NOT_FOUND);
    return false;
  }
  if (host::ParseDotted(host, *address)) return true;
  // Only a host name is looked up; anything else is no host.
  const std::string_view name(host);
  if (name.size() > 253 || name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.-") !=
                               std::string_view::npos) {
    SetLastError(WSAHOST_NOT_FOUND);
    return false;
  }
  std::vector<std::uint32_t> found;
  std::string canonical;
  int error = 0;
  if (!host::Resolve(host, found, canonical, error)) {
    SetLastError(error == 2 ? WSATRY_AGAIN : error == 4 ? WSANO_RECOVERY : error == 3 ? WSANO_DATA : WSAHOST_NOT_FOUND);
    return false;
  }
  *address = found.front();
  return true;
}

fs::path SystemFolder() { return HostPath(u"C:\\Windows\\System32"); }

bool InstallSnmpManager() {
  const fs::path from = BuiltSystemFolder();
  const fs::path to = SystemFolder();
  std::error_code error;
  if (from.empty() || !store::MakeRootFolder(to)) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }
  for (const char* name : kSystemModules) {
    // Written beside and renamed, so that a process that has the old copy
    // loaded keeps reading a whole file.
    const fs::path partial = to / (std::string(name) + ".part");
    fs::copy_file(from / name, partial, fs::copy_options::overwrite_existing, error);
    if (!error) fs::rename(partial, to / name, error);
    if (error) {
      fs::remove(partial, error);
      SetLastError(error == std::errc::no_such_file_or_directory ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED);
      return false;
    }
  }
  return true;
}

}  // namespace plat::net
