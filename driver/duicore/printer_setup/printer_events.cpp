// The spooler's printer events and driver upgrade.
#include <duicore/printer_setup.h>

namespace vx::duicore {

BOOL PrinterEvent(LPWSTR printer_name, INT event, DWORD, LPARAM) {
  switch (event) {
    case PRINTER_EVENT_ADD_CONNECTION:
    case PRINTER_EVENT_DELETE_CONNECTION:
    case PRINTER_EVENT_CACHE_REFRESH:
    case PRINTER_EVENT_CACHE_DELETE: return TRUE;
    case PRINTER_EVENT_INITIALIZE: {
      const BOOL done = InitializePrinterSettings(printer_name);
      // Written after set-up, whatever set-up returned, because the printer sheet runs set-up
      // again while IsPrinterInitialized finds the flag 0 or absent. The write's own result does
      // not reach the caller.
      SetPrinterInitialized(printer_name);
      return done;
    }
    case PRINTER_EVENT_DELETE: return FALSE;
    default: SetLastError(ERROR_INVALID_PARAMETER); return FALSE;
  }
}

BOOL UpgradePrinter(DWORD level, LPBYTE info) {
  // The info is only tested for null, not read.
  if (level == 1 && info != nullptr) return TRUE;
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}

}  // namespace vx::duicore
