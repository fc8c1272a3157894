// The steps of parts built elsewhere in the module, at their places in the
// attach and detach sequence; see pending_steps.h.
#include "pending_steps.h"

#include <ddproc/module_state.h>
#include <ddproc/snmp.h>

namespace vx::ddproc::pending {

BOOL MIB_LoadSnmpApi() {
  TraceStep("MIB_LoadSnmpApi");
  return vx::ddproc::MIB_LoadSnmpApi();
}

void MIB_FreeSnmpApi() {
  TraceStep("MIB_FreeSnmpApi");
  vx::ddproc::MIB_FreeSnmpApi();
}

}  // namespace vx::ddproc::pending
