#include "../pending_steps.h"

namespace vx::duicore::pending {

void DrawPageWatermark(HANDLE, HDC) {}

}  // namespace vx::duicore::pending
