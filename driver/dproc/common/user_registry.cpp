// The settings modules' entries over the shared per-user hive and printer
// key names: the per-user key is always created, the printer name has room
// for 260 characters.
#include <algorithm>

#include <vx/printer_key_name.h>
#include <vx/user_hive.h>

#include <dproc/user_registry.h>

namespace vx::dproc {

DWORD GetTokenUserSidString(HANDLE token, LPWSTR buffer, LPDWORD capacity) {
  return GetTokenSidString(token, buffer, capacity);
}

LONG OpenUserRegistryKey(LPCWSTR path, PHKEY key) { return OpenUserRegKey(nullptr, TRUE, path, key); }

LONG ResolvePrinterName(LPCWSTR printer_name, LPCWSTR server_name, LPWSTR name) {
  return ResolvePrinterKeyName(printer_name, server_name, name, kPrinterNameUnits);
}

std::u16string UserPrinterKeyPath(LPCWSTR vendor, LPCWSTR printer_name, LPCWSTR driver_name) {
  auto text = [](LPCWSTR t) { return std::u16string(t != nullptr ? t : u""); };
  std::u16string printer = text(printer_name);
  printer.erase(0, std::min(printer.find_first_not_of(u'\\'), printer.size()));
  return u"Software\\" + text(vendor) + u"\\" + text(driver_name) + u"\\" + printer;
}

}  // namespace vx::dproc
