// Attach and detach steps whose work belongs to other parts of the module.
// Each is called at its place in the sequence, notes that it ran and hands
// over to its part; a part not built yet leaves its step a no-op.
#pragma once

#include <plat/types.h>

namespace vx::ddproc::pending {

// Attach: fills the table of SNMP operations (the platform's SNMP manager
// when present, else the built-in client; ddproc/snmp.h). TRUE when the
// table is ready.
BOOL MIB_LoadSnmpApi();
// Detach: frees the SNMP libraries when loaded and clears the table and its
// ready counter.
void MIB_FreeSnmpApi();

}  // namespace vx::ddproc::pending
