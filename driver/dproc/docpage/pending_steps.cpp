// The steps that do nothing yet; see pending_steps.h.
#include "pending_steps.h"

#include <dproc/page_step_trace.h>

namespace vx::dproc {

LRESULT EasySet_PageProc(HWND, UINT, WPARAM, LPARAM) {
  TracePageStep("EasySet_PageProc (pending)");
  return 0;
}

void EasySet_MarkUntitled(HWND, OEMDEV*) { TracePageStep("EasySet_MarkUntitled (pending)"); }

void LoadDevHeaderFooterList(HWND, const PageContext*) { TracePageStep("LoadDevHeaderFooterList (pending)"); }

void PaperView_DrawPageNumbers(HDC, const RECT*, const OEMDEV*, BOOL) {
  TracePageStep("PaperView_DrawPageNumbers (pending)");
}

void PaperView_DrawBookletPage(HDC, const RECT*, const OEMDEV*, BOOL) {
  TracePageStep("PaperView_DrawBookletPage (pending)");
}

void PaperView_DrawBindingEdge(HDC, const RECT*, const OEMDEV*, BOOL) {
  TracePageStep("PaperView_DrawBindingEdge (pending)");
}

void PaperView_DrawPunch(HDC, const RECT*, const OEMDEV*, BOOL) { TracePageStep("PaperView_DrawPunch (pending)"); }

void PaperView_DrawStaple(HDC, const RECT*, const OEMDEV*, BOOL) { TracePageStep("PaperView_DrawStaple (pending)"); }

void PaperView_DrawPageTurn(HDC, const RECT*, const OEMDEV*, BOOL) {
  TracePageStep("PaperView_DrawPageTurn (pending)");
}

void PaperView_DrawBookletIcon(HDC, const RECT*, const OEMDEV*, BOOL) {
  TracePageStep("PaperView_DrawBookletIcon (pending)");
}

}  // namespace vx::dproc
