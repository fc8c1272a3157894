// Gives the user area's windows their DCs: GetDC, BeginPaint and their
// releases come here through the user area's hook, installed when the
// platform library loads. A window's DC draws on its surface, sized to its
// client area, where a child window's surface shows its parent's pixels
// wherever it has not drawn (window_backdrop.cpp); a null window gets a
// screen DC. WindowFromDC answers which window such a DC belongs to.
#include <plat/winuser.h>

#include "dc.h"

namespace {

HDC AcquireWindowDc(HWND window) {
  if (!window) return CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr);
  RECT whole{};  // the surface holds the window's own bars too
  if (!GetWindowRect(window, &whole)) return nullptr;
  HDC dc = plat::CreateWindowDC(window, whole.right - whole.left, whole.bottom - whole.top);
  if (auto surface = plat::gdi::ExistingWindowSurface(window)) plat::gdi::ShowParentBeneath(window, *surface);
  return dc;
}

void ReleaseWindowDc(HWND, HDC dc) { DeleteDC(dc); }

const bool installed = [] {
  plat::SetWindowDcHook(plat::WindowDcHook{AcquireWindowDc, ReleaseWindowDc, plat::ForgetWindowSurface,
                                          plat::EraseWindowSurface});
  return true;
}();

}  // namespace

extern "C" HWND WindowFromDC(HDC dc) {
  const auto found = plat::gdi::FindDc(dc);
  return found ? found->window : nullptr;
}
