// Printer key names, plain and for Client Side Rendering printers.
#include <string>
#include <string_view>
#include <vector>

#include <vx/printer_key_name.h>

namespace {

// Turns a printer name into the text used as its key name, in one of three forms: the bare name,
// the name behind a server, or a server followed by the driver value of a client-side rendering
// printer. A job lookup finds the submitting machine, the machine step decides whether the local
// computer name is needed as the server, and the last step builds the text. Capacities count
// characters including the NUL, and results are LONG error codes.
constexpr std::u16string_view kCsrPrefix = u"CSR|";
constexpr std::u16string_view kCsrServersKey =
    u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Print\\Providers\\Client Side Rendering Print "
    u"Provider\\Servers\\";
// Longest registry path accepted, in characters and without the NUL.
constexpr size_t kMaxCsrKeyChars = 519;

// Drops the leading run of backslashes, so "\\SRV\P1" becomes "SRV\P1". The view still points into
// the caller's text.
std::u16string_view SkipBackslashes(std::u16string_view text) {
  while (!text.empty() && text.front() == u'\\') text.remove_prefix(1);
  return text;
}

// Does no bounds check: callers first make sure that text.size() + 1 characters fit.
void Store(std::u16string_view text, LPWSTR destination) {
  std::copy(text.begin(), text.end(), destination);
  destination[text.size()] = 0;
}

// Reads the REG_SZ value `name` into `room` characters at `out`; the text
// must fit with its NUL, so the result is always terminated.
LONG ReadText(HKEY key, LPCWSTR name, LPWSTR out, DWORD room) {
  DWORD size = room * sizeof(WCHAR);
  DWORD type = 0;
  LONG result = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(out), &size);
  if (result != ERROR_SUCCESS) return result;
  DWORD chars = size / sizeof(WCHAR);
  // Registry strings may be stored with or without a NUL. With room for 5, four characters without
  // one get it at index 4, while five without one leave no place for it and give ERROR_MORE_DATA.
  if (chars > 0 && out[chars - 1] == 0) return ERROR_SUCCESS;
  if (chars >= room) return ERROR_MORE_DATA;
  out[chars] = 0;
  return ERROR_SUCCESS;
}

// For "CSR|SRV\P1" this gets "SRV\P1", opens ...\Servers\SRV\Printers\P1 and yields "SRV\" plus
// the text of its "Printer Driver" value. Failures before the key is open leave the destination
// untouched.
LONG ResolveCsrName(std::u16string_view rest, LPWSTR destination, DWORD capacity) {
  size_t slash = rest.find(u'\\');
  if (slash == std::u16string_view::npos) return ERROR_INVALID_PARAMETER;
  std::u16string_view server = rest.substr(0, slash);
  std::u16string_view printer = rest.substr(slash + 1);
  // The 2 covers the backslash and a NUL; ReadText checks whether the value fits in what is left.
  if (capacity < server.size() + 2) return ERROR_INSUFFICIENT_BUFFER;
  std::u16string path = std::u16string(kCsrServersKey) + std::u16string(server) + u"\\Printers\\" +
                        std::u16string(printer);
  if (path.size() > kMaxCsrKeyChars) return ERROR_INSUFFICIENT_BUFFER;
  HKEY key = nullptr;
  LONG result = RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key);
  if (result != ERROR_SUCCESS) return result;
  std::fill(destination, destination + capacity, 0);
  Store(server, destination);
  destination[server.size()] = u'\\';
  const size_t used = server.size() + 1;
  result = ReadText(key, u"Printer Driver", destination + used, static_cast<DWORD>(capacity - used));
  RegCloseKey(key);
  if (result != ERROR_SUCCESS) std::fill(destination, destination + capacity, 0);  // no half key
  return result;
}

}  // namespace

LONG ResolvePrinterKeyName(LPCWSTR printer_name, LPCWSTR server_name, LPWSTR destination, DWORD capacity) {
  if (!printer_name || !destination) return ERROR_INVALID_PARAMETER;
  std::u16string_view name = SkipBackslashes(printer_name);
  // This form carries its own server, so server_name plays no part in it.
  if (name.substr(0, kCsrPrefix.size()) == kCsrPrefix)
    return ResolveCsrName(name.substr(kCsrPrefix.size()), destination, capacity);
  std::u16string_view server = server_name ? std::u16string_view(server_name) : std::u16string_view();
  // A name that already starts with the server is not prefixed again: "SRV\P1" with server "SRV"
  // stays as it is. The backslash test keeps "SRV2" from counting as prefixed, and the comparison
  // is case-sensitive.
  const bool has_server_prefix = !server.empty() && name.size() > server.size() &&
                                 name.substr(0, server.size()) == server && name[server.size()] == u'\\';
  if (server.empty() || has_server_prefix) {
    if (capacity < name.size() + 1) return ERROR_INSUFFICIENT_BUFFER;
    Store(name, destination);
    return ERROR_SUCCESS;
  }
  if (capacity < server.size() + name.size() + 2) return ERROR_INSUFFICIENT_BUFFER;
  Store(std::u16string(server) + u"\\" + std::u16string(name), destination);
  return ERROR_SUCCESS;
}

// The local computer name goes in front when the given machine differs from it; a null or equal
// machine name adds no server.
LONG ResolvePrinterKeyNameForMachine(LPCWSTR printer_name, LPCWSTR machine_name, LPWSTR destination,
                                     DWORD capacity) {
  WCHAR computer[MAX_COMPUTERNAME_LENGTH + 1] = {};
  LPCWSTR server = nullptr;
  if (machine_name) {
    DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
    GetComputerNameW(computer, &size);
    if (std::u16string_view(computer) != std::u16string_view(machine_name)) server = computer;
  }
  return ResolvePrinterKeyName(printer_name, server, destination, capacity);
}

LONG ResolveJobPrinterKeyName(LPCWSTR printer_name, HANDLE printer, DWORD job_id, LPWSTR destination,
                              DWORD capacity) {
  DWORD needed = 0;
  std::vector<BYTE> job;
  std::u16string machine;
  bool have_machine = false;
  // The first call asks for the size and is expected to fail. If either call fails, the machine
  // stays unknown and the name is resolved without a server.
  if (!GetJobW(printer, job_id, 1, nullptr, 0, &needed) && GetLastError() == ERROR_INSUFFICIENT_BUFFER) {
    job.resize(needed);
    if (GetJobW(printer, job_id, 1, job.data(), needed, &needed)) {
      auto* info = reinterpret_cast<const JOB_INFO_1W*>(job.data());
      have_machine = info->pMachineName != nullptr;
      if (have_machine) machine = SkipBackslashes(info->pMachineName);
    }
  }
  return ResolvePrinterKeyNameForMachine(printer_name, have_machine ? machine.c_str() : nullptr, destination,
                                         capacity);
}
