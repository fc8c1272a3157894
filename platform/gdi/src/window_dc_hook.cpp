// Gives the user area's windows their DCs: GetDC, BeginPaint and their
// releases come here through the user area's hook, installed when the
// platform library loads. A window's DC draws on its surface, sized to its
// client area; a null window gets a screen DC.
#include <plat/winuser.h>

#include "objects.h"

namespace {

HDC AcquireWindowDc(HWND window) {
  if (!window) return CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr);
  RECT client{};
  if (!GetClientRect(window, &client)) return nullptr;
  return plat::CreateWindowDC(window, client.right - client.left, client.bottom - client.top);
}

void ReleaseWindowDc(HWND, HDC dc) { DeleteDC(dc); }

const bool installed = [] {
  plat::SetWindowDcHook(plat::WindowDcHook{AcquireWindowDc, ReleaseWindowDc});
  return true;
}();

}  // namespace
