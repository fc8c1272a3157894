// Gives the user area's image lists their drawing: an icon is drawn with
// DrawIconEx, a bitmap copied with SRCCOPY (stretched to the list's image
// size) onto the DC. Installed when the platform library loads.
#include <plat/commctrl.h>
#include <plat/wingdi.h>
#include <plat/winuser.h>

namespace {

void DrawImage(HDC dc, HANDLE image, bool is_icon, int x, int y, int cx, int cy, UINT) {
  if (is_icon) {
    DrawIconEx(dc, x, y, static_cast<HICON>(image), cx, cy, 0, nullptr, DI_NORMAL);
    return;
  }
  BITMAP info{};
  if (!GetObjectW(image, sizeof info, &info)) return;
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, image);
  StretchBlt(dc, x, y, cx, cy, memory, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
}

const bool installed = [] {
  plat::SetImageDrawHook(DrawImage);
  return true;
}();

}  // namespace
