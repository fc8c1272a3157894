/*
 * Reports nothing changed on sheet open, so AcquireDeviceOptions stores and announces nothing.
 */
#include "../pending_steps.h"

namespace vx::duicore::pending {

void AcquireOnSheetOpen(SheetState*, BOOL* options_changed, BOOL* trays_changed) {
  *options_changed = FALSE;
  *trays_changed = FALSE;
}

void RefreshDevicePassphrase(SheetState*) {}

}  // namespace vx::duicore::pending
