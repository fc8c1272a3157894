// Steps of the printer interface whose work belongs to parts of the module
// that are not built yet. Each is called at its place and does only what is
// written here; the code that builds such a part fills in its step.
#pragma once

#include <plat/winddiui.h>

namespace vx::duicore::pending {

// The document property sheet under the common property sheet: every reason
// of the sheet's provider answers -1 for now.
LONG DocumentSheetReason(PROPSHEETUI_INFO* info, LPARAM parameter);

}  // namespace vx::duicore::pending
