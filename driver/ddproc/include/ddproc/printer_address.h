// The device's network address for a printer: typed by the user in the
// printer's DevOption block, or found from the printer's port.
#pragma once

#include <plat/types.h>
#include <vx/devoption.h>

namespace vx::ddproc {

// With the block's address mode set, the typed address (measured inside its
// 63-unit field) converted to the ANSI code page: FALSE when it is empty or
// cannot be converted, or, with the size it needs (terminator included)
// stored through `needed`, when `out` cannot hold it. Otherwise the port's
// address through the printer host lookup, its answer as it is. FALSE for a
// null block.
BOOL GetPrinterIPAddress(LPCWSTR printer, const DevOption* block, LPSTR out, DWORD capacity, DWORD* needed);

}  // namespace vx::ddproc
