// The printer administration right and the driver name.
#include <plat/winspool.h>
#include <vx/printer_names.h>

#include <dproc/common_helpers.h>

namespace vx::dproc {

// Tests the administration right by asking for it when opening the printer, so any other failure
// to open also gives FALSE.
BOOL IsPrinterAdminAccess(LPCWSTR printer) {
  if (printer == nullptr) return FALSE;
  PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ACCESS_ADMINISTER};
  HANDLE handle = nullptr;
  if (!OpenPrinterW(printer, &handle, &defaults)) return FALSE;
  ClosePrinter(handle);
  return TRUE;
}

LPCWSTR GetDriverNameW(HANDLE printer) {
  // One buffer serves all calls, so a later call overwrites the name returned earlier.
  static WCHAR name[kDriverNameCapacity];
  GetDriverNameByHandle(printer, name);
  return name;
}

}  // namespace vx::dproc
