// The steps that do nothing yet; see pending_steps.h.
#include "pending_steps.h"

#include <dproc/module_state.h>

namespace vx::dproc::pending {
void LoadSettingsTransferErrorTexts(VpdFile*) { TraceStep("LoadSettingsTransferErrorTexts (pending)"); }
void FreeSettingsTransferErrorTexts() { TraceStep("FreeSettingsTransferErrorTexts (pending)"); }

}  // namespace vx::dproc::pending
