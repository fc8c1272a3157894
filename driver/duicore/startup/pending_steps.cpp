/*
 * Answers -1 whatever property sheet info and parameter it is given.
 */
#include "../pending_steps.h"

namespace vx::duicore::pending {

LONG DocumentSheetReason(PROPSHEETUI_INFO*, LPARAM) { return -1; }

}  // namespace vx::duicore::pending
