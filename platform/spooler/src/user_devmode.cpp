// The users' own default DEVMODEs; see user_devmode.h.
#include "user_devmode.h"

#include <plat/registry.h>

#include "printer_row.h"

namespace plat::spool {
namespace {

// The printer's name is a value name under this one key, not a key component, so its backslashes
// need no replacing as they do in KeyPath.
constexpr char16_t kKey[] = u"Printers\\DevModePerUser";

}  // namespace

std::vector<BYTE> UserDevMode(const std::u16string& printer_name) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
  DWORD type = 0, size = 0;
  std::vector<BYTE> data;
  // The first query gets only type and size; a value of another type or of no bytes counts as
  // none.
  if (RegQueryValueExW(key, printer_name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
      type == REG_BINARY && size != 0) {
    data.resize(size);
    if (RegQueryValueExW(key, printer_name.c_str(), nullptr, &type, data.data(), &size) != ERROR_SUCCESS)
      data.clear();
    // The value can change between the two queries. If it shrank from 300 to 220 bytes, the buffer
    // is cut to 220; if it grew, the second query fails and the data is already empty.
    data.resize(std::min<size_t>(data.size(), size));
  }
  RegCloseKey(key);
  // A value that no longer passes as a DEVMODE counts as none.
  size_t total = 0;
  // The size is checked first, so the fields DevModeFits reads lie inside the buffer. The total
  // must equal the stored size exactly; trailing bytes also discard the value.
  if (!data.empty() && (data.size() < sizeof(DEVMODEW) ||
                        !DevModeFits(reinterpret_cast<const DEVMODEW*>(data.data()), &total) || total != data.size()))
    data.clear();
  return data;
}

DWORD StoreUserDevMode(const std::u16string& printer_name, const std::vector<BYTE>& devmode) {
  HKEY key = nullptr;
  LONG status = RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr);
  if (status != ERROR_SUCCESS) return DWORD(status);
  if (devmode.empty()) {
    status = RegDeleteValueW(key, printer_name.c_str());
    // Forgetting a DEVMODE that was never stored is a success, so the call can be repeated.
    if (status == ERROR_FILE_NOT_FOUND) status = ERROR_SUCCESS;
  } else {
    status = RegSetValueExW(key, printer_name.c_str(), 0, REG_BINARY, devmode.data(), DWORD(devmode.size()));
  }
  RegCloseKey(key);
  return DWORD(status);
}

}  // namespace plat::spool
