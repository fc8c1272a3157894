// Pending dialog procedures; see pending_dialogs.h.
#include "pending_dialogs.h"

namespace vx::ddproc::pending {
namespace {

INT_PTR LeaveToSettingsCore(HWND, UINT, WPARAM, LPARAM, LONG*) { return 0; }

INT_PTR EndOnOkOrCancel(HWND dialog, UINT message, WPARAM wparam) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message != WM_COMMAND || (LOWORD(wparam) != IDOK && LOWORD(wparam) != IDCANCEL)) return FALSE;
  EndDialog(dialog, LOWORD(wparam));
  return TRUE;
}

}  // namespace

INT_PTR ColorSetting122Proc(HWND d, UINT m, WPARAM w, LPARAM l, LONG* h) { return LeaveToSettingsCore(d, m, w, l, h); }
INT_PTR ColorSetting124Proc(HWND d, UINT m, WPARAM w, LPARAM l, LONG* h) { return LeaveToSettingsCore(d, m, w, l, h); }
INT_PTR ColorSetting128Proc(HWND d, UINT m, WPARAM w, LPARAM l, LONG* h) { return LeaveToSettingsCore(d, m, w, l, h); }
INT_PTR ColorSetting2505Proc(HWND d, UINT m, WPARAM w, LPARAM l, LONG* h) { return LeaveToSettingsCore(d, m, w, l, h); }
INT_PTR ColorSetting2507Proc(HWND d, UINT m, WPARAM w, LPARAM l, LONG* h) { return LeaveToSettingsCore(d, m, w, l, h); }

INT_PTR CALLBACK MediaType155Proc(HWND d, UINT m, WPARAM w, LPARAM) { return EndOnOkOrCancel(d, m, w); }
INT_PTR CALLBACK MediaType165Proc(HWND d, UINT m, WPARAM w, LPARAM) { return EndOnOkOrCancel(d, m, w); }
INT_PTR CALLBACK MediaType166Proc(HWND d, UINT m, WPARAM w, LPARAM) { return EndOnOkOrCancel(d, m, w); }

}  // namespace vx::ddproc::pending
