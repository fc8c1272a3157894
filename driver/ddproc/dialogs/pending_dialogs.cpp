// Pending dialog procedures; see pending_dialogs.h.
#include "pending_dialogs.h"

namespace vx::ddproc::pending {
namespace {

// Serves the three procedures below: it accepts the default focus at start and ends the dialog
// with the id of OK or Cancel as its result; other messages and commands get FALSE, which leaves
// them to default handling.
INT_PTR EndOnOkOrCancel(HWND dialog, UINT message, WPARAM wparam) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message != WM_COMMAND || (LOWORD(wparam) != IDOK && LOWORD(wparam) != IDCANCEL)) return FALSE;
  EndDialog(dialog, LOWORD(wparam));
  return TRUE;
}

}  // namespace

INT_PTR CALLBACK MediaType155Proc(HWND d, UINT m, WPARAM w, LPARAM) { return EndOnOkOrCancel(d, m, w); }
INT_PTR CALLBACK MediaType165Proc(HWND d, UINT m, WPARAM w, LPARAM) { return EndOnOkOrCancel(d, m, w); }
INT_PTR CALLBACK MediaType166Proc(HWND d, UINT m, WPARAM w, LPARAM) { return EndOnOkOrCancel(d, m, w); }

}  // namespace vx::ddproc::pending
