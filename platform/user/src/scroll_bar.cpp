// The scroll-bar model and geometry, and the scroll functions of windows
// that own a bar (see scroll_bar.h).
#include "scroll_bar.h"

#include <algorithm>

#include <plat/wingdi.h>

namespace plat::user {
namespace {

// Keeps each bar's range, page and position in a ScrollBarState and derives the rest from it on
// demand: whether the bar shows, where it lies and where its thumb sits. The Set functions and
// SyncBar change the state and mark the window for repainting; no geometry is stored, so the next
// paint or click sees the new values. For SB_CTL, SetScrollInfo and GetScrollInfo go to the
// control by message instead. Clicks are tested against the same layout and end as scroll
// messages, leaving it to the receiver to move the position.
DWORD StyleBit(int bar) { return bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL; }

// Both directions use this one width, so the corner between two bars is square.
LONG Thickness() { return GetSystemMetrics(SM_CXVSCROLL); }

bool IsScrollBarControl(HWND window) {
  const Window* w = Find(window);
  return w != nullptr && IsClass(*w, u"ScrollBar");
}

}  // namespace

ScrollBarState* BarState(HWND window, int bar) {
  Window* w = Find(window);
  if (w == nullptr) return nullptr;
  if (bar == SB_CTL) return ControlBarState(window);
  if (bar != SB_HORZ && bar != SB_VERT) return nullptr;
  // SB_HORZ and SB_VERT index the window's array directly, so other values must be turned away
  // before this line.
  return &w->scrollBars[bar];
}

bool BarScrolls(const ScrollBarState& s) {
  // Both ends of the range count, and the sum is done in 64 bits because a full int range would
  // overflow. For 0 to 9 the span is 10: a page of 10 does not scroll, a page of 9 does. A page of
  // 0 means no page size was set, so any range with two or more positions scrolls.
  const long long span = static_cast<long long>(s.max) - s.min + 1;
  return s.max > s.min && (s.page == 0 || span > static_cast<long long>(s.page));
}

bool BarShown(HWND window, int bar) {
  const Window* w = Find(window);
  if (w == nullptr) return false;
  if (bar == SB_CTL) return IsScrollBarControl(window) && IsWindowVisible(window);
  const ScrollBarState* s = BarState(window, bar);
  if (s == nullptr) return false;
  // An automatic bar ignores the window's style bits and the two flags below.
  if (s->automatic) return BarScrolls(*s);
  return (w->style & StyleBit(bar)) && (BarScrolls(*s) || s->keepDisabled || s->forced);
}

int LastPos(const ScrollBarState& s) {
  // The page covers its first position too, hence the minus one: with 0 to 99 and a page of 10,
  // the last position is 90, which shows 90 to 99.
  const int page = s.page > 0 ? static_cast<int>(s.page) - 1 : 0;
  return std::max(s.min, s.max - page);
}

int ApplyScrollInfo(ScrollBarState& s, const SCROLLINFO& info) {
  if (info.fMask & SIF_RANGE) {
    s.min = info.nMin;
    // A maximum below the minimum collapses to it, leaving a range of one position.
    s.max = std::max(info.nMin, info.nMax);
  }
  if (info.fMask & SIF_PAGE) s.page = info.nPage;
  const long long span = static_cast<long long>(s.max) - s.min + 1;
  // The page is cut after both range and page are in place, as either may have changed. This keeps
  // LastPos from falling below the minimum.
  if (static_cast<long long>(s.page) > span) s.page = static_cast<UINT>(span);
  if (info.fMask & (SIF_RANGE | SIF_PAGE)) {
    // A call that sets only the position leaves both flags alone; one that sets the range or page
    // decides anew whether a bar that cannot scroll stays visible.
    s.keepDisabled = (info.fMask & SIF_DISABLENOSCROLL) != 0;
    s.forced = false;
  }
  if (info.fMask & SIF_POS) s.pos = info.nPos;
  // Runs even without SIF_POS, since a smaller range or larger page can strand the old position.
  // With 0 to 9, a page of 5 and a position of 9, the result is 5.
  s.pos = std::clamp(s.pos, s.min, LastPos(s));
  return s.pos;
}

void CopyScrollInfo(const ScrollBarState& s, SCROLLINFO& info) {
  if (info.fMask & SIF_RANGE) {
    info.nMin = s.min;
    info.nMax = s.max;
  }
  if (info.fMask & SIF_PAGE) info.nPage = s.page;
  if (info.fMask & SIF_POS) info.nPos = s.pos;
  if (info.fMask & SIF_TRACKPOS) info.nTrackPos = s.trackPos;
}

int ScrollTarget(const ScrollBarState& s, UINT code, int thumb, int line) {
  // A page of 0 still moves by one, so page clicks are not lost.
  const int page = std::max(1, static_cast<int>(s.page));
  int next = s.pos;
  switch (code) {
    case SB_LINEUP: next = s.pos - line; break;
    case SB_LINEDOWN: next = s.pos + line; break;
    case SB_PAGEUP: next = s.pos - page; break;
    case SB_PAGEDOWN: next = s.pos + page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: next = thumb; break;
    case SB_TOP: next = s.min; break;
    case SB_BOTTOM: next = s.max; break;
    default: break;
  }
  // SB_BOTTOM asks for the maximum, and this clamp brings it back to the last full page. Unknown
  // codes, SB_ENDSCROLL among them, keep the current position if that is in range.
  return std::clamp(next, s.min, LastPos(s));
}

int SyncBar(HWND window, int bar, int count, int page, int pos) {
  ScrollBarState* s = BarState(window, bar);
  if (s == nullptr) return pos;
  // The copy lets an unchanged bar skip the repaint, so controls can call this after each change
  // of their content.
  const ScrollBarState before = *s;
  s->min = 0;
  s->max = std::max(0, count - 1);
  s->page = static_cast<UINT>(std::clamp(page, 0, s->max + 1));
  // For 20 rows with 5 in view, a wish for 18 becomes 15. When all rows fit, the position is 0.
  s->pos = std::clamp(pos, 0, count > page ? count - page : 0);
  const bool changed = before.min != s->min || before.max != s->max || before.page != s->page || before.pos != s->pos;
  if (changed && (GetWindowLongPtrW(window, GWL_STYLE) & StyleBit(bar))) MarkInvalid(window, nullptr);
  return s->pos;
}

LONG FrameWidth(HWND window) {
  const Window* w = Find(window);
  if (w == nullptr) return 0;
  const bool sunken = (w->exStyle & WS_EX_CLIENTEDGE) != 0;
  if (IsClass(*w, u"Edit")) return sunken || (w->style & WS_BORDER) ? 2 : 0;
  if (sunken) return 2;
  return (w->style & WS_BORDER) ? 1 : 0;
}

RECT InsideFrame(HWND window) {
  const RECT r = WholeArea(window);
  const LONG f = FrameWidth(window);
  // In a window narrower than its two edges, the right and bottom stop at the left and top, so the
  // result is empty rather than inverted.
  return RECT{r.left + f, r.top + f, std::max(r.left + f, r.right - f), std::max(r.top + f, r.bottom - f)};
}

RECT BarRect(HWND window, int bar) {
  if (!BarShown(window, bar)) return RECT{};
  if (bar == SB_CTL) return WholeArea(window);
  const RECT in = InsideFrame(window);
  const LONG t = Thickness();
  // When both bars show, each gives up the corner. Inside 100 by 80 with bars 17 thick, the
  // vertical one spans 83 to 100 across and 0 to 63 down, the horizontal one 0 to 83 across and 63
  // to 80 down.
  const bool other = BarShown(window, bar == SB_VERT ? SB_HORZ : SB_VERT);
  if (bar == SB_VERT)
    return RECT{std::max(in.left, in.right - t), in.top, in.right, other ? std::max(in.top, in.bottom - t) : in.bottom};
  return RECT{in.left, std::max(in.top, in.bottom - t), other ? std::max(in.left, in.right - t) : in.right, in.bottom};
}

RECT ContentRect(HWND window) {
  RECT r = InsideFrame(window);
  if (BarShown(window, SB_VERT)) r.right = BarRect(window, SB_VERT).left;
  if (BarShown(window, SB_HORZ)) r.bottom = BarRect(window, SB_HORZ).top;
  return r;
}

BarLayout LayOutBar(const RECT& bar, bool vertical, const ScrollBarState& s) {
  // Along the bar's length, then turned into rectangles.
  const LONG start = vertical ? bar.top : bar.left, end = vertical ? bar.bottom : bar.right;
  const LONG length = end - start, breadth = vertical ? bar.right - bar.left : bar.bottom - bar.top;
  // Arrows are square until the bar is shorter than two of them; then they share its length and no
  // track is left.
  const LONG arrow = std::min(breadth, length / 2);
  const LONG track_start = start + arrow, track_end = end - arrow;
  auto part = [&](LONG from, LONG to) {
    return vertical ? RECT{bar.left, from, bar.right, to} : RECT{from, bar.top, to, bar.bottom};
  };
  BarLayout out{part(start, track_start), part(track_end, end), part(track_start, track_end), RECT{}};
  const LONG track = track_end - track_start;
  constexpr LONG kMinThumb = 8;
  if (!BarScrolls(s) || track < kMinThumb) return out;
  const long long span = static_cast<long long>(s.max) - s.min + 1;
  LONG thumb = breadth;
  // A vertical bar 16 wide and 116 long has a track of 84. With 0 to 99 and a page of 10, the
  // thumb is 84 * 10 / 100 = 8 long. Without a page, it is as long as the bar is broad.
  if (s.page > 0) thumb = static_cast<LONG>(track * static_cast<long long>(s.page) / span);
  thumb = std::clamp(thumb, kMinThumb, track);
  // At least 1, as it is the divisor below.
  const long long travel = std::max<long long>(1, LastPos(s) - s.min);
  // The thumb covers the rest of the track while the position covers its travel, so the last
  // position puts it flush with the end. In the example above, position 45 of 90 gives (84 - 8) *
  // 45 / 90 = 38.
  const LONG offset = static_cast<LONG>((track - thumb) * static_cast<long long>(s.pos - s.min) / travel);
  out.thumb = part(track_start + offset, track_start + offset + thumb);
  return out;
}

bool ScrollBarUserClick(HWND window, int bar, UINT part) {
  const Window* w = Find(window);
  if (w == nullptr || !BarShown(window, bar)) return false;
  const ScrollBarState* s = BarState(window, bar);
  const bool vertical = bar == SB_CTL ? (w->style & SBS_VERT) != 0 : bar == SB_VERT;
  const BarLayout parts = LayOutBar(BarRect(window, bar), vertical, *s);
  // The track before the thumb is there only while the thumb has left the
  // start, the track after it only until it reaches the end.
  const RECT& thumb = parts.thumb;
  const bool no_thumb = thumb.right <= thumb.left || thumb.bottom <= thumb.top;
  const LONG before = vertical ? thumb.top - parts.track.top : thumb.left - parts.track.left;
  const LONG after = vertical ? parts.track.bottom - thumb.bottom : parts.track.right - thumb.right;
  switch (part) {
    case SB_LINEUP:
    case SB_LINEDOWN: if (!BarScrolls(*s)) return false; break;
    case SB_PAGEUP: if (no_thumb || before <= 0) return false; break;
    case SB_PAGEDOWN: if (no_thumb || after <= 0) return false; break;
    default: return false;
  }
  // A window's own bar tells the window; a control tells its parent.
  const UINT message = vertical ? WM_VSCROLL : WM_HSCROLL;
  HWND to = bar == SB_CTL ? w->parent : window;
  const LPARAM from = bar == SB_CTL ? reinterpret_cast<LPARAM>(window) : 0;
  SendMessageW(to, message, MAKEWPARAM(part, 0), from);
  // The end of scrolling follows every accepted click, as it does when a person lets go of the
  // button.
  SendMessageW(to, message, MAKEWPARAM(SB_ENDSCROLL, 0), from);
  return true;
}

}  // namespace plat::user

using namespace plat::user;

extern "C" int SetScrollInfo(HWND window, int bar, LPCSCROLLINFO info, BOOL redraw) {
  if (info == nullptr) return 0;
  if (bar == SB_CTL) {
    if (!IsScrollBarControl(window)) return 0;
    return static_cast<int>(SendMessageW(window, SBM_SETSCROLLINFO, static_cast<WPARAM>(redraw),
                                         reinterpret_cast<LPARAM>(info)));
  }
  ScrollBarState* s = BarState(window, bar);
  if (s == nullptr) return 0;
  const int pos = ApplyScrollInfo(*s, *info);
  // A range with more than a page shows the bar again.
  if (BarScrolls(*s)) {
    // The style bit is only ever added here. A bar whose range shrinks keeps it and is hidden by
    // BarShown instead.
    if (Window* w = Find(window)) w->style |= bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
  }
  if (redraw) MarkInvalid(window, nullptr);
  return pos;
}

extern "C" BOOL GetScrollInfo(HWND window, int bar, LPSCROLLINFO info) {
  if (info == nullptr) return FALSE;
  if (bar == SB_CTL) {
    if (!IsScrollBarControl(window)) return FALSE;
    return static_cast<BOOL>(SendMessageW(window, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
  }
  const ScrollBarState* s = BarState(window, bar);
  if (s == nullptr) return FALSE;
  CopyScrollInfo(*s, *info);
  return TRUE;
}

extern "C" int SetScrollPos(HWND window, int bar, int pos, BOOL redraw) {
  // Read before the change, because the function returns the old position.
  const int before = GetScrollPos(window, bar);
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, pos, 0};
  if (!BarState(window, bar)) return 0;
  SetScrollInfo(window, bar, &info, redraw);
  return before;
}

extern "C" int GetScrollPos(HWND window, int bar) {
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
  return GetScrollInfo(window, bar, &info) ? info.nPos : 0;
}

extern "C" BOOL SetScrollRange(HWND window, int bar, int min, int max, BOOL redraw) {
  if (!BarState(window, bar)) return FALSE;
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, min, max, 0, 0, 0};
  SetScrollInfo(window, bar, &info, redraw);
  return TRUE;
}

extern "C" BOOL GetScrollRange(HWND window, int bar, LPINT min, LPINT max) {
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, 0, 0, 0, 0, 0};
  if (min == nullptr || max == nullptr || !GetScrollInfo(window, bar, &info)) return FALSE;
  *min = info.nMin;
  *max = info.nMax;
  return TRUE;
}

extern "C" BOOL ShowScrollBar(HWND window, int bar, BOOL show) {
  Window* w = Find(window);
  if (w == nullptr) return FALSE;
  if (bar == SB_CTL) {
    ShowWindow(window, show ? SW_SHOW : SW_HIDE);
    return TRUE;
  }
  if (bar != SB_HORZ && bar != SB_VERT && bar != SB_BOTH) return FALSE;
  for (int one : {SB_HORZ, SB_VERT}) {
    if (bar != SB_BOTH && bar != one) continue;
    const DWORD bit = one == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
    w->style = show ? (w->style | bit) : (w->style & ~bit);
    // Without this flag, a bar with nothing to scroll would stay hidden in spite of its style bit.
    // The next range or page set through SetScrollInfo clears it.
    w->scrollBars[one].forced = show != FALSE;
  }
  MarkInvalid(window, nullptr);
  return TRUE;
}
