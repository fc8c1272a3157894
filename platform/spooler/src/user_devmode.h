// The users' own default DEVMODEs of printers (SetPrinterW and GetPrinterW
// level 9): one REG_BINARY value per printer, named by the printer, under
// "Printers\DevModePerUser" of the acting user's hive.
#pragma once

#include <string>
#include <vector>

#include <plat/types.h>

namespace plat::spool {

// The acting user's DEVMODE of the printer; empty when none is stored.
std::vector<BYTE> UserDevMode(const std::u16string& printer_name);
// Stores `devmode` (empty: forgets it); ERROR_SUCCESS or the registry's error.
DWORD StoreUserDevMode(const std::u16string& printer_name, const std::vector<BYTE>& devmode);

}  // namespace plat::spool
