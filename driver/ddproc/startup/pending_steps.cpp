// The steps that do nothing yet; see pending_steps.h.
#include "pending_steps.h"

#include <ddproc/module_state.h>

namespace vx::ddproc::pending {

BOOL MIB_LoadSnmpApi() {
  TraceStep("MIB_LoadSnmpApi (pending)");
  return FALSE;
}

void MIB_FreeSnmpApi() { TraceStep("MIB_FreeSnmpApi (pending)"); }

}  // namespace vx::ddproc::pending
