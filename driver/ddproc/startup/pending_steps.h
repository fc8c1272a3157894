// Attach and detach steps whose work belongs to parts of the module that are
// not built yet. Each is called at its place in the sequence and does nothing
// but note that it ran; the code that builds such a part fills in its step.
#pragma once

#include <plat/types.h>

namespace vx::ddproc::pending {

// Attach: fills the table of SNMP operations (the platform's SNMP manager
// when present, else the built-in client). TRUE when the table is ready.
BOOL MIB_LoadSnmpApi();
// Detach: frees the SNMP libraries when loaded and clears the table and its
// ready counter.
void MIB_FreeSnmpApi();

}  // namespace vx::ddproc::pending
