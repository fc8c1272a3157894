/*
 * Leaves the printer's record exactly as the caller passed it in.
 */
#include "../pending_steps.h"

namespace vx::duicore::pending {

void RefreshFromDeviceOnInit(HANDLE, LPCWSTR, DriverDevModeCopy*) {}

}  // namespace vx::duicore::pending
