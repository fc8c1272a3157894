// The steps that do nothing yet; see pending_steps.h.
#include "pending_steps.h"

#include <dproc/page_step_trace.h>

namespace vx::dproc {

// ---- Dialogs the stamp page opens -----------------------------------------------

namespace {

// OK and Cancel end the dialog; nothing else is done.
INT_PTR PendingDialog(LPCSTR name, HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  // Records the opening under the caller's name and keeps the creation parameter with the window.
  // TRUE lets the dialog manager set the default focus.
  if (message == WM_INITDIALOG) {
    TracePageStep(name);
    SetWindowLongPtrW(dialog, DWLP_USER, lparam);
    return TRUE;
  }
  // Everything but OK and Cancel is left to the dialog manager. Esc and the title bar's close
  // button also arrive as IDCANCEL, so they end the dialog too.
  if (message != WM_COMMAND || (LOWORD(wparam) != IDOK && LOWORD(wparam) != IDCANCEL)) return FALSE;
  // The button's id becomes the result of the modal call, and it is the only thing that tells OK
  // from Cancel.
  EndDialog(dialog, LOWORD(wparam));
  return TRUE;
}

}  // namespace

// This procedure and the three after it differ only in the name they leave in the step trace.
INT_PTR CALLBACK DateTimePageEditDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return PendingDialog("DateTimePageEditDlgProc (pending)", dialog, message, wparam, lparam);
}

INT_PTR CALLBACK HeaderFooterDetailDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return PendingDialog("HeaderFooterDetailDlgProc (pending)", dialog, message, wparam, lparam);
}

INT_PTR CALLBACK NumberingDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return PendingDialog("NumberingDlgProc (pending)", dialog, message, wparam, lparam);
}

INT_PTR CALLBACK CopyProtectEditDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return PendingDialog("CopyProtectEditDlgProc (pending)", dialog, message, wparam, lparam);
}

}  // namespace vx::dproc
