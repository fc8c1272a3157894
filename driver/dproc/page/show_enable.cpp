// Showing, enabling and focusing controls.
#include <plat/winuser.h>

#include <dproc/page_helpers.h>

namespace vx::dproc {

// Shows, enables and focuses dialog controls, skipping a missing window where it would matter.
// Showing and enabling go together, so a hidden control is also disabled.
void FocusDlgItem(HWND dialog, int control) {
  HWND item = GetDlgItem(dialog, control);
  if (item == nullptr || GetFocus() == item) return;
  // With TRUE in lparam, the message takes wparam as the control's handle; unlike SetFocus, it
  // also keeps the default button's border right.
  SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(item), TRUE);
}

void ShowWindowEnable(HWND window, BOOL show) {
  if (window == nullptr) return;
  ShowWindow(window, show ? SW_SHOW : SW_HIDE);
  EnableWindow(window, show);
}

void ShowDlgItem(HWND dialog, int control, BOOL show) { ShowWindowEnable(GetDlgItem(dialog, control), show); }

void EnableVisibleWindow(HWND window, BOOL enable) {
  if (window == nullptr) return;
  if (!enable) {
    EnableWindow(window, FALSE);
    return;
  }
  // Reads the control's own style bit, because IsWindowVisible would also fail while a parent is
  // hidden.
  const bool visible = (GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0;
  ShowWindow(window, visible ? SW_SHOW : SW_HIDE);
  EnableWindow(window, visible ? TRUE : FALSE);
}

void DisableWithoutPermission(HWND dialog, const PageContext* context, const int* controls, size_t count) {
  if (HasChangePermission(context)) return;
  for (size_t i = 0; i < count; ++i) EnableWindow(GetDlgItem(dialog, controls[i]), FALSE);
}

}  // namespace vx::dproc
