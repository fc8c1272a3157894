// The steps that do nothing yet; see pending_steps.h.
#include "pending_steps.h"

#include <dproc/page_step_trace.h>

namespace vx::dproc {

// ---- Dialogs the Basic page opens ----------------------------------------------

INT_PTR RunMiddleServerAuthDlg(HWND, OEMDEV*, DevOption*, HANDLE) {
  TracePageStep("RunMiddleServerAuthDlg (pending)");
  return IDCANCEL;
}

}  // namespace vx::dproc
