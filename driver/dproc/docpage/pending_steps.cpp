// The steps that do nothing yet; see pending_steps.h.
#include "pending_steps.h"

#include <dproc/page_step_trace.h>

namespace vx::dproc {

void LoadDevHeaderFooterList(HWND, const PageContext*) { TracePageStep("LoadDevHeaderFooterList (pending)"); }

// ---- Dialogs the Basic page opens ----------------------------------------------

namespace {

// OK and Cancel end the dialog; nothing else is done.
INT_PTR PendingDialog(LPCSTR name, HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    TracePageStep(name);
    SetWindowLongPtrW(dialog, DWLP_USER, lparam);
    return TRUE;
  }
  if (message != WM_COMMAND || (LOWORD(wparam) != IDOK && LOWORD(wparam) != IDCANCEL)) return FALSE;
  EndDialog(dialog, LOWORD(wparam));
  return TRUE;
}

}  // namespace

INT_PTR CALLBACK UserSettingDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return PendingDialog("UserSettingDlgProc (pending)", dialog, message, wparam, lparam);
}

INT_PTR CALLBACK UserAuthenticDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return PendingDialog("UserAuthenticDlgProc (pending)", dialog, message, wparam, lparam);
}

INT_PTR CALLBACK EditEasySetDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return PendingDialog("EditEasySetDlgProc (pending)", dialog, message, wparam, lparam);
}

INT_PTR RunMiddleServerAuthDlg(HWND, OEMDEV*, DevOption*, HANDLE) {
  TracePageStep("RunMiddleServerAuthDlg (pending)");
  return IDCANCEL;
}

// ---- Dialogs the Layout page opens ---------------------------------------------

INT_PTR CALLBACK NupStyleDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return PendingDialog("NupStyleDlgProc (pending)", dialog, message, wparam, lparam);
}

INT_PTR CALLBACK BookletStyleDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return PendingDialog("BookletStyleDlgProc (pending)", dialog, message, wparam, lparam);
}

INT_PTR CALLBACK BindingMarginDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return PendingDialog("BindingMarginDlgProc (pending)", dialog, message, wparam, lparam);
}

INT_PTR CALLBACK ImageShiftDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return PendingDialog("ImageShiftDlgProc (pending)", dialog, message, wparam, lparam);
}

INT_PTR CALLBACK PrintPositionDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return PendingDialog("PrintPositionDlgProc (pending)", dialog, message, wparam, lparam);
}

}  // namespace vx::dproc
