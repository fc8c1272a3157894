// The pattern page and the two colour adjustments until they are built: each
// keeps the page context of its WM_INITDIALOG, answers the frame's messages
// with 0 and ends with IDOK on button 1 and IDCANCEL on button 2.
#include <dproc/copy_protect.h>

namespace vx::dproc {
namespace {

INT_PTR StandIn(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrW(dialog, DWLP_USER, lparam);
    return TRUE;
  }
  if (message != WM_COMMAND || (LOWORD(wparam) != IDOK && LOWORD(wparam) != IDCANCEL)) return FALSE;
  EndDialog(dialog, LOWORD(wparam));
  return TRUE;
}

}  // namespace

INT_PTR CALLBACK CopyProtectPatternDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrW(dialog, DWLP_USER, lparam);
    return TRUE;
  }
  return FALSE;
}

INT_PTR CALLBACK CopyProtectCpColorDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return StandIn(dialog, message, wparam, lparam);
}

INT_PTR CALLBACK CopyProtectSsColorDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return StandIn(dialog, message, wparam, lparam);
}

}  // namespace vx::dproc
