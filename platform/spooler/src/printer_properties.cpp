// PrinterProperties: the spooler hands the request to the printer's
// configuration module, loaded for the one call.
#include <plat/winspool.h>

#include "config_module.h"
#include "printer_handles.h"

extern "C" BOOL PrinterProperties(HWND window, HANDLE printer) {
  if (!plat::spool::FindPrinterHandle(printer, true)) return FALSE;
  const plat::spool::ConfigModule module(printer);
  auto call = plat::BoundExport<PFN_PrinterProperties>(module.handle(), "PrinterProperties");
  if (call == nullptr) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return FALSE;
  }
  return call(window, printer);
}
