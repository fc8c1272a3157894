// The printer administration right and the driver name.
#include <vector>

#include <plat/winspool.h>

#include <dproc/common_helpers.h>

namespace vx::dproc {

BOOL IsPrinterAdminAccess(LPCWSTR printer) {
  if (printer == nullptr) return FALSE;
  PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ACCESS_ADMINISTER};
  HANDLE handle = nullptr;
  if (!OpenPrinterW(printer, &handle, &defaults)) return FALSE;
  ClosePrinter(handle);
  return TRUE;
}

LPCWSTR GetDriverNameW(HANDLE printer) {
  static WCHAR name[260];
  name[0] = 0;
  DWORD needed = 0;
  GetPrinterDriverW(printer, nullptr, 1, nullptr, 0, &needed);
  if (needed < sizeof(DRIVER_INFO_1W)) return name;
  std::vector<BYTE> buffer(needed);
  if (!GetPrinterDriverW(printer, nullptr, 1, buffer.data(), needed, &needed)) return name;
  const LPCWSTR driver = reinterpret_cast<const DRIVER_INFO_1W*>(buffer.data())->pName;
  DWORD i = 0;
  for (; driver != nullptr && i < 259 && driver[i] != 0; ++i) name[i] = driver[i];
  name[i] = 0;
  return name;
}

}  // namespace vx::dproc
