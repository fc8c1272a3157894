// The steps that do nothing yet; see pending_steps.h.
#include "pending_steps.h"

#include <dproc/page_step_trace.h>

namespace vx::dproc {

LRESULT EasySet_PageProc(HWND, UINT, WPARAM, LPARAM) {
  TracePageStep("EasySet_PageProc (pending)");
  return 0;
}

void EasySet_MarkUntitled(HWND, OEMDEV*) { TracePageStep("EasySet_MarkUntitled (pending)"); }

void CheckAuthenticationSet(HWND page, WPARAM, LPARAM) {
  TracePageStep("CheckAuthenticationSet (pending)");
  if (PageWork* work = GetPageWork(GetPageContext(page))) work->bAuthChecked = 1;
}

void LoadDevHeaderFooterList(HWND, const PageContext*) { TracePageStep("LoadDevHeaderFooterList (pending)"); }

void DrawFunctionStatusPanel(HDC, const RECT*, HWND, HWND) { TracePageStep("DrawFunctionStatusPanel (pending)"); }

}  // namespace vx::dproc
