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

// ---- Dialogs the Basic page opens ----------------------------------------------

namespace {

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

INT_PTR CALLBACK UserAuthenticDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return PendingDialog("UserAuthenticDlgProc (pending)", dialog, message, wparam, lparam);
}

INT_PTR RunMiddleServerAuthDlg(HWND, OEMDEV*, DevOption*, HANDLE) {
  TracePageStep("RunMiddleServerAuthDlg (pending)");
  return IDCANCEL;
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

INT_PTR CALLBACK NupStyleDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  return PendingDialog("NupStyleDlgProc (pending)", dialog, message, wparam);
}

INT_PTR CALLBACK BookletStyleDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  return PendingDialog("BookletStyleDlgProc (pending)", dialog, message, wparam);
}

INT_PTR CALLBACK BindingMarginDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  return PendingDialog("BindingMarginDlgProc (pending)", dialog, message, wparam);
}

INT_PTR CALLBACK ImageShiftDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  return PendingDialog("ImageShiftDlgProc (pending)", dialog, message, wparam);
}

INT_PTR CALLBACK PrintPositionDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  return PendingDialog("PrintPositionDlgProc (pending)", dialog, message, wparam);
}

}  // namespace vx::dproc
