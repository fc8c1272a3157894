// Statics as a person sees them: text on the background the parent chooses
// (WM_CTLCOLORSTATIC) aligned by SS_LEFT, SS_CENTER or SS_RIGHT, broken at
// words and line breaks (SS_LEFTNOWORDWRAP and SS_SIMPLE keep one line); the
// etched lines and frame; an icon or bitmap, at the top left or centred with
// SS_CENTERIMAGE. Owner-drawn statics draw through WM_DRAWITEM instead.
#include "control_paint.h"

namespace plat::user {
namespace {

UINT TextFormat(DWORD style) {
  UINT format = DT_EXPANDTABS;
  switch (style & SS_TYPEMASK) {
    case SS_CENTER: format |= DT_CENTER | DT_WORDBREAK; break;
    case SS_RIGHT: format |= DT_RIGHT | DT_WORDBREAK; break;
    case SS_LEFT: format |= DT_WORDBREAK; break;
    default: format |= DT_SINGLELINE; break;  // SS_SIMPLE, SS_LEFTNOWORDWRAP
  }
  if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
  if (style & SS_CENTERIMAGE) format = (format & ~static_cast<UINT>(DT_WORDBREAK)) | DT_SINGLELINE | DT_VCENTER;
  return format;
}

void DrawImage(PaintScope& p, HANDLE image) {
  const DWORD type = p.style & SS_TYPEMASK;
  if (image == nullptr) return;
  if (type == SS_ICON) {
    const int size = GetSystemMetrics(SM_CXICON);
    LONG x = 0, y = 0;
    if (p.style & SS_CENTERIMAGE) {
      x = (p.client.right - size) / 2;
      y = (p.client.bottom - size) / 2;
    }
    DrawIconEx(p.dc, x, y, static_cast<HICON>(image), 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
    return;
  }
  BITMAP bm{};
  if (!GetObjectW(image, sizeof bm, &bm)) return;
  LONG x = 0, y = 0;
  if (p.style & SS_CENTERIMAGE) {
    x = (p.client.right - bm.bmWidth) / 2;
    y = (p.client.bottom - bm.bmHeight) / 2;
  }
  HDC memory = CreateCompatibleDC(p.dc);
  HGDIOBJ old = SelectObject(memory, image);
  BitBlt(p.dc, x, y, bm.bmWidth, bm.bmHeight, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
}

}  // namespace

void PaintStatic(HWND control, HANDLE image) {
  PaintScope p(control);
  const RECT& r = p.client;
  switch (p.style & SS_TYPEMASK) {
    case SS_ETCHEDHORZ:
      Line(p.dc, POINT{0, 0}, POINT{r.right, 0}, COLOR_BTNSHADOW);
      Line(p.dc, POINT{0, 1}, POINT{r.right, 1}, COLOR_BTNHIGHLIGHT);
      return;
    case SS_ETCHEDVERT:
      Line(p.dc, POINT{0, 0}, POINT{0, r.bottom}, COLOR_BTNSHADOW);
      Line(p.dc, POINT{1, 0}, POINT{1, r.bottom}, COLOR_BTNHIGHLIGHT);
      return;
    case SS_ETCHEDFRAME: DrawEdge3D(p.dc, r, Edge::Etched); return;
    case SS_ICON:
    case SS_BITMAP:
      FillRect(p.dc, &r, ParentBrush(control, p.dc, WM_CTLCOLORSTATIC, COLOR_BTNFACE));
      DrawImage(p, image);
      return;
    case SS_LEFT: case SS_CENTER: case SS_RIGHT: case SS_SIMPLE: case SS_LEFTNOWORDWRAP: {
      FillRect(p.dc, &r, ParentBrush(control, p.dc, WM_CTLCOLORSTATIC, COLOR_BTNFACE));
      SetBkMode(p.dc, TRANSPARENT);
      RECT text = r;
      if (p.style & SS_SUNKEN) {
        DrawEdge3D(p.dc, r, Edge::Sunken);
        text = RECT{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
      }
      DrawLabel(p.dc, Find(control) ? Find(control)->text : std::u16string(), text, TextFormat(p.style), p.enabled);
      return;
    }
    default: return;
  }
}

}  // namespace plat::user
