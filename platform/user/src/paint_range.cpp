// Up-down controls and trackbars as a person sees them. An up-down is two
// raised arrow buttons, one above the other (side by side with UDS_HORZ). A
// trackbar is a sunken channel along its middle and a raised thumb at the
// position's place between the range's ends (vertical with TBS_VERT). A
// progress bar is a sunken frame holding a bar of its colour from the start
// as far as the position goes along the range (upwards with PBS_VERTICAL).
#include "control_paint.h"

namespace plat::user {
namespace {

constexpr LONG kThumbLength = 11;
constexpr LONG kThumbDepth = 20;

void ArrowButton(HDC dc, const RECT& r, Arrow arrow, bool enabled) {
  FillColour(dc, r, COLOR_BTNFACE);
  DrawEdge3D(dc, r, Edge::Raised);
  DrawArrow(dc, r, arrow, enabled);
}

}  // namespace

void PaintUpDown(HWND updown) {
  PaintScope p(updown);
  const RECT& r = p.client;
  if (p.style & UDS_HORZ) {
    const LONG mid = r.right / 2;
    ArrowButton(p.dc, RECT{0, 0, mid, r.bottom}, Arrow::Left, p.enabled);
    ArrowButton(p.dc, RECT{mid, 0, r.right, r.bottom}, Arrow::Right, p.enabled);
    return;
  }
  const LONG mid = r.bottom / 2;
  ArrowButton(p.dc, RECT{0, 0, r.right, mid}, Arrow::Up, p.enabled);
  ArrowButton(p.dc, RECT{0, mid, r.right, r.bottom}, Arrow::Down, p.enabled);
}

void PaintTrackbar(HWND trackbar) {
  PaintScope p(trackbar);
  const RECT& r = p.client;
  FillRect(p.dc, &r, ParentBrush(trackbar, p.dc, WM_CTLCOLORSTATIC, COLOR_BTNFACE));
  const bool vertical = (p.style & TBS_VERT) != 0;
  const LONG lower = static_cast<LONG>(AskControl(trackbar, TBM_GETRANGEMIN));
  const LONG upper = static_cast<LONG>(AskControl(trackbar, TBM_GETRANGEMAX));
  const LONG pos = static_cast<LONG>(AskControl(trackbar, TBM_GETPOS));
  const LONG length = (vertical ? r.bottom : r.right) - 2 * kThumbLength;
  const LONG across = (vertical ? r.right : r.bottom) / 2;
  const LONG at = kThumbLength + (upper > lower ? (pos - lower) * std::max<LONG>(length, 0) / (upper - lower) : 0);
  const LONG depth = std::min(kThumbDepth, 2 * across) / 2;
  RECT channel{kThumbLength / 2, across - 2, r.right - kThumbLength / 2, across + 2};
  RECT thumb{at - kThumbLength / 2, across - depth, at + kThumbLength / 2 + 1, across + depth};
  if (vertical) {
    channel = RECT{across - 2, kThumbLength / 2, across + 2, r.bottom - kThumbLength / 2};
    thumb = RECT{across - depth, at - kThumbLength / 2, across + depth, at + kThumbLength / 2 + 1};
  }
  DrawEdge3D(p.dc, channel, Edge::Sunken);
  FillColour(p.dc, thumb, COLOR_BTNFACE);
  DrawEdge3D(p.dc, thumb, Edge::Raised);
  if (p.focused) DrawFocusRect(p.dc, &r);
}

void PaintProgress(HWND progress) {
  PaintScope p(progress);
  const RECT& r = p.client;
  FillColour(p.dc, r, COLOR_BTNFACE);
  DrawEdge3D(p.dc, r, Edge::Sunken);
  PBRANGE range{};
  AskControl(progress, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
  const LONG pos = static_cast<LONG>(AskControl(progress, PBM_GETPOS));
  const COLORREF asked = static_cast<COLORREF>(AskControl(progress, PBM_GETBARCOLOR));
  const COLORREF colour = asked == static_cast<COLORREF>(CLR_DEFAULT) ? GetSysColor(COLOR_HIGHLIGHT) : asked;
  const RECT inside{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
  const bool vertical = (p.style & PBS_VERTICAL) != 0;
  const LONG span = std::max<LONG>(0, vertical ? inside.bottom - inside.top : inside.right - inside.left);
  const long long width = static_cast<long long>(range.iHigh) - range.iLow;
  const LONG filled = width > 0 ? static_cast<LONG>((static_cast<long long>(pos) - range.iLow) * span / width) : 0;
  if (filled <= 0) return;
  RECT bar = inside;
  if (vertical) bar.top = inside.bottom - filled;
  else bar.right = inside.left + filled;
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(p.dc, &bar, brush);
  DeleteObject(brush);
}

}  // namespace plat::user
