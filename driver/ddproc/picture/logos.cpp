// The maker's logo on the property pages and on the version information.
// The page logo sits right-aligned just above control 1074; it is drawn
// through its mask (mask ORed, logo ANDed). The version logo is drawn the
// same way when it has a mask, else copied as it is.
#include <plat/resources.h>
#include <plat/winuser.h>

#include <ddproc/module_state.h>
#include <ddproc/printer_view.h>

namespace vx::ddproc {
namespace {

constexpr int kMovedControl = 1301;
constexpr int kAnchorControl = 1007;
constexpr int kLogoAnchor = 1074;
constexpr int kPageKindMoves = 6;

HBITMAP Load(WORD id) { return LoadBitmapW(Module().hInstance, MAKEINTRESOURCEW(id)); }

// Copies `bitmap` (its whole size) to (x, y) of `dc` with `rop` through `source`.
void Put(HDC dc, HDC source, HBITMAP bitmap, int x, int y, DWORD rop) {
  const SIZE size = View_BitmapSize(bitmap);
  HGDIOBJ old = SelectObject(source, bitmap);
  BitBlt(dc, x, y, size.cx, size.cy, source, 0, 0, rop);
  SelectObject(source, old);
}

// Logo and mask at (x, y), or the logo alone copied opaquely.
int DrawLogo(HDC dc, HBITMAP logo, HBITMAP mask, int x, int y) {
  HDC source = CreateCompatibleDC(dc);
  if (source == nullptr) return 0;
  if (mask != nullptr) {
    Put(dc, source, mask, x, y, SRCPAINT);
    Put(dc, source, logo, x, y, SRCAND);
  } else {
    Put(dc, source, logo, x, y, SRCCOPY);
  }
  return DeleteDC(source);
}

// Control 1301 moved to sit directly above control 1007, keeping its left
// edge and its client size; not repainted.
void MoveAboveAnchor(HWND page) {
  HWND moved = GetDlgItem(page, kMovedControl);
  HWND anchor = GetDlgItem(page, kAnchorControl);
  RECT moved_rect{}, anchor_rect{}, client{};
  if (!GetWindowRect(moved, &moved_rect) || !GetWindowRect(anchor, &anchor_rect)) return;
  GetClientRect(moved, &client);
  POINT top_left{moved_rect.left, anchor_rect.top - (moved_rect.bottom - moved_rect.top)};
  ScreenToClient(page, &top_left);
  MoveWindow(moved, top_left.x, top_left.y, client.right - client.left, client.bottom - client.top, FALSE);
}

}  // namespace

int Logo_DrawPageLogo(HDC dc, HWND page, int page_kind) {
  HBITMAP logo = Load(kPageLogo);
  HBITMAP mask = Load(kPageLogoMask);
  int result = 0;
  if (logo != nullptr && mask != nullptr) {
    if (page_kind == kPageKindMoves) MoveAboveAnchor(page);
    RECT anchor{};
    if (GetWindowRect(GetDlgItem(page, kLogoAnchor), &anchor)) {
      const SIZE size = View_BitmapSize(logo);
      POINT top_left{anchor.right - size.cx, anchor.top - size.cy - 8};
      ScreenToClient(page, &top_left);
      result = DrawLogo(dc, logo, mask, top_left.x, top_left.y);
    }
  }
  if (logo != nullptr) DeleteObject(logo);
  if (mask != nullptr) DeleteObject(mask);
  return result;
}

int Logo_DrawVersionLogo(HDC dc, int x, int y) {
  HBITMAP logo = Load(kVersionLogo);
  if (logo == nullptr) return 0;
  HBITMAP mask = Load(kVersionLogoMask);
  const SIZE size = View_BitmapSize(logo);
  const int result = DrawLogo(dc, logo, mask, x - size.cx / 2, y - size.cy / 2);
  if (mask != nullptr) DeleteObject(mask);
  DeleteObject(logo);
  return result;
}

}  // namespace vx::ddproc
