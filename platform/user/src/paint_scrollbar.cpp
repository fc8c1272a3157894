// Scroll bars as a person sees them: an arrow button at each end, the track
// between them in COLOR_SCROLLBAR and the thumb on it, a raised button as
// long as the page is against the range. A bar with nothing to scroll has
// grey arrows and no thumb.
#include "control_paint.h"
#include "scroll_bar.h"

namespace plat::user {

void DrawScrollBar(HDC dc, const RECT& bar, bool vertical, const ScrollBarState& s, bool enabled) {
  if (bar.right <= bar.left || bar.bottom <= bar.top) return;
  const BarLayout parts = LayOutBar(bar, vertical, s);
  const bool active = enabled && BarScrolls(s);
  FillColour(dc, parts.track, COLOR_SCROLLBAR);
  auto button = [&](const RECT& r) {
    FillColour(dc, r, COLOR_BTNFACE);
    DrawEdge3D(dc, r, Edge::Raised);
  };
  button(parts.first);
  button(parts.second);
  DrawArrow(dc, parts.first, vertical ? Arrow::Up : Arrow::Left, active);
  DrawArrow(dc, parts.second, vertical ? Arrow::Down : Arrow::Right, active);
  if (active && parts.thumb.bottom > parts.thumb.top) button(parts.thumb);
}

void PaintScrollBars(HWND window, HDC dc) {
  const bool enabled = IsWindowEnabled(window) != FALSE;
  for (int bar : {SB_VERT, SB_HORZ}) {
    if (!BarShown(window, bar)) continue;
    if (const ScrollBarState* s = BarState(window, bar)) DrawScrollBar(dc, BarRect(window, bar), bar == SB_VERT, *s, enabled);
  }
  if (BarShown(window, SB_VERT) && BarShown(window, SB_HORZ)) {
    const RECT v = BarRect(window, SB_VERT), h = BarRect(window, SB_HORZ);
    FillColour(dc, RECT{v.left, h.top, v.right, h.bottom}, COLOR_BTNFACE);
  }
}

}  // namespace plat::user
