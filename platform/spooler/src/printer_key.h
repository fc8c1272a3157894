// The registry key of each local printer, HKEY_LOCAL_MACHINE
// "System\CurrentControlSet\Control\Print\Printers\<name>" (a backslash of
// the name written as a comma), with the printer's main settings. Code that
// tells local printers from connections looks for this key.
#pragma once

#include "printer_row.h"

namespace plat::spool {
// Writes the key inside the caller's write session (one transaction with the
// printer's own change).
bool WritePrinterKey(const PrinterRow& row);
void DeletePrinterKey(const std::u16string& name);
}  // namespace plat::spool
