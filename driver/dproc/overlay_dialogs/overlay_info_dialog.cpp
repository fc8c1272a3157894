// The Overlay Information dialog (templates 119 and 195).
#include <dproc/overlay_dialogs.h>

namespace vx::dproc {

INT_PTR CALLBACK OverlayInfoDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message == WM_COMMAND && (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL)) {
    EndDialog(dialog, LOWORD(wparam));
    return TRUE;
  }
  return FALSE;
}

}  // namespace vx::dproc
