// Where the modeless pages of a tab dialog go: the tab control's display
// area; see dproc/dialog_services.h.
#include <plat/commctrl.h>

#include <dproc/dialog_services.h>

namespace vx::dproc {

RECT TabPageArea(HWND dialog, int tab_control) {
  HWND tabs = GetDlgItem(dialog, tab_control);
  RECT area{};
  GetWindowRect(tabs, &area);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&area), 2);
  SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  return area;
}

}  // namespace vx::dproc
