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

namespace {

// OK and Cancel end the dialog; nothing else is done.
INT_PTR PendingDialog(const char* name, HWND dialog, UINT message, WPARAM wparam) {
  if (message == WM_INITDIALOG) {
    TracePageStep(name);
    return TRUE;
  }
  if (message == WM_COMMAND && (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL)) {
    EndDialog(dialog, LOWORD(wparam));
    return TRUE;
  }
  return FALSE;
}

}  // namespace

INT_PTR CALLBACK FontSettingDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  return PendingDialog("FontSettingDlgProc (pending)", dialog, message, wparam);
}

INT_PTR CALLBACK ColorAdjustT1DlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  return PendingDialog("ColorAdjustT1DlgProc (pending)", dialog, message, wparam);
}

INT_PTR CALLBACK IcmSettingDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  return PendingDialog("IcmSettingDlgProc (pending)", dialog, message, wparam);
}

}  // namespace vx::dproc
