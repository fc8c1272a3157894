// The matching pane (template 147).
#include <dproc/colour_adjust.h>

namespace vx::dproc {

INT_PTR CALLBACK ColorAdjust_MatchPaneProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
void ColorAdjust_UpdateMatchPane(const PageContext*, int) {}

}  // namespace vx::dproc
