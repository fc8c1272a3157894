// Trackbars: range, position, page and line size, ticks. TBM_SETPOS is
// silent. A person's move of the thumb sends WM_HSCROLL (WM_VSCROLL with
// TBS_VERT) with the trackbar as lParam: TB_THUMBTRACK with the position,
// then TB_ENDTRACK. Keys send TB_LINE*/TB_PAGE*/TB_TOP/TB_BOTTOM then
// TB_ENDTRACK.
#include <plat/commctrl.h>

#include <algorithm>

#include "control_paint.h"

namespace plat::user {
namespace {

// Holds a trackbar's range, position and ticks, and changes them on messages or through
// TrackbarUserMove. Both kinds of user input, keys and thumb moves, store the clamped position
// before they call Scroll, so a parent that sends TBM_GETPOS from its handler gets the new value.
// Handlers run inside those calls and may destroy the trackbar, so its state is not used after
// them without a new lookup.
struct TrackbarData : ControlData {
  LONG lower = 0;
  LONG upper = 100;
  LONG pos = 0;
  LONG page = 20;
  LONG line = 1;
  LONG ticFrequency = 1;
  std::vector<LONG> tics;
  LONG selStart = 0;
  LONG selEnd = 0;
};

// std::clamp needs ordered bounds, so an upper end below the lower one is raised to it: a range of
// 50 to 10 pins the position at 50.
LONG Clamp(const TrackbarData& d, LONG value) { return std::clamp(value, d.lower, std::max(d.lower, d.upper)); }

void Scroll(HWND trackbar, WORD code, LONG pos) {
  // Looked up on each call, because the parent's answer to the previous notification may have
  // destroyed the trackbar.
  Window* w = Find(trackbar);
  if (w == nullptr) return;
  // Only 16 bits of the position fit in wparam: 70000 arrives as 4464. TBM_GETPOS returns the full
  // value.
  SendMessageW(w->parent, (w->style & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, static_cast<WORD>(pos)),
               reinterpret_cast<LPARAM>(trackbar));
}

}  // namespace

bool TrackbarUserMove(HWND trackbar, int position) {
  auto* d = ControlOf<TrackbarData>(trackbar);
  if (d == nullptr) return false;
  SetFocus(trackbar);
  // SetFocus sends messages whose handlers can destroy the trackbar, so the pointer from before it
  // may be stale.
  d = ControlOf<TrackbarData>(trackbar);
  if (d == nullptr) return false;
  d->pos = Clamp(*d, position);
  MarkInvalid(trackbar, nullptr);
  const LONG pos = d->pos;
  Scroll(trackbar, TB_THUMBTRACK, pos);
  Scroll(trackbar, TB_ENDTRACK, 0);
  return true;
}

LRESULT CALLBACK TrackbarProc(HWND trackbar, UINT message, WPARAM wparam, LPARAM lparam) {
  Window* w = Find(trackbar);
  if (w == nullptr) return 0;
  if (message == WM_NCCREATE) w->control = std::make_unique<TrackbarData>();
  auto* d = dynamic_cast<TrackbarData*>(w->control.get());
  if (d == nullptr) return DefWindowProcW(trackbar, message, wparam, lparam);
  switch (message) {
    case TBM_GETPOS: return d->pos;
    case TBM_SETPOS:
      d->pos = Clamp(*d, static_cast<LONG>(lparam));
      if (wparam) MarkInvalid(trackbar, nullptr);
      return 0;
    case TBM_SETRANGE:
      // Both ends are signed 16-bit values, so -10 survives the packing; wider ranges need
      // TBM_SETRANGEMIN and TBM_SETRANGEMAX.
      d->lower = static_cast<SHORT>(LOWORD(lparam));
      d->upper = static_cast<SHORT>(HIWORD(lparam));
      d->pos = Clamp(*d, d->pos);
      // A fifth of the range but at least 1: 0 to 100 gives 20 and 0 to 3 gives 1. This overwrites
      // an earlier TBM_SETPAGESIZE, which the two messages below do not.
      d->page = std::max<LONG>(1, (d->upper - d->lower) / 5);
      return 0;
    // Clamps at once against the present upper end. With 0 to 100 and position 50, a new minimum
    // of 200 moves the position to 200 before any new maximum arrives.
    case TBM_SETRANGEMIN: d->lower = static_cast<LONG>(lparam); d->pos = Clamp(*d, d->pos); return 0;
    case TBM_SETRANGEMAX: d->upper = static_cast<LONG>(lparam); d->pos = Clamp(*d, d->pos); return 0;
    case TBM_GETRANGEMIN: return d->lower;
    case TBM_GETRANGEMAX: return d->upper;
    case TBM_SETPAGESIZE: { const LONG old = d->page; d->page = static_cast<LONG>(lparam); return old; }
    case TBM_GETPAGESIZE: return d->page;
    case TBM_SETLINESIZE: { const LONG old = d->line; d->line = static_cast<LONG>(lparam); return old; }
    case TBM_GETLINESIZE: return d->line;
    case TBM_SETTICFREQ: d->ticFrequency = static_cast<LONG>(wparam); return 0;
    case TBM_SETTIC: d->tics.push_back(static_cast<LONG>(lparam)); return TRUE;
    case TBM_CLEARTICS: d->tics.clear(); return 0;
    // Indexes the ticks added by TBM_SETTIC in the order of adding, without the two ends that
    // TBM_GETNUMTICS counts.
    case TBM_GETTIC: return static_cast<size_t>(wparam) < d->tics.size() ? d->tics[wparam] : -1;
    case TBM_GETNUMTICS:
      if (w->style & TBS_NOTICKS) return 0;
      // The 2 stands for the ends. From 0 to 100 with frequency 10 there are 99 / 10 = 9 ticks
      // between them, 11 in all; an empty range still gives 2.
      return 2 + ((w->style & TBS_AUTOTICKS) && d->ticFrequency > 0
                      ? std::max<LONG>(0, (d->upper - d->lower - 1) / d->ticFrequency)
                      : static_cast<LONG>(d->tics.size()));
    case TBM_SETSEL:
      d->selStart = static_cast<SHORT>(LOWORD(lparam));
      d->selEnd = static_cast<SHORT>(HIWORD(lparam));
      return 0;
    case TBM_SETSELSTART: d->selStart = static_cast<LONG>(lparam); return 0;
    case TBM_SETSELEND: d->selEnd = static_cast<LONG>(lparam); return 0;
    case WM_KEYDOWN: {
      WORD code;
      LONG next = d->pos;
      switch (wparam) {
        // Down goes towards the upper end, just as Right does.
        case VK_RIGHT: case VK_DOWN: code = TB_LINEDOWN; next += d->line; break;
        case VK_LEFT: case VK_UP: code = TB_LINEUP; next -= d->line; break;
        case VK_NEXT: code = TB_PAGEDOWN; next += d->page; break;
        case VK_PRIOR: code = TB_PAGEUP; next -= d->page; break;
        case VK_HOME: code = TB_TOP; next = d->lower; break;
        case VK_END: code = TB_BOTTOM; next = d->upper; break;
        // Other keys leave before the clamp and send no notification.
        default: return 0;
      }
      // A key pressed at the end of the range leaves the position as it was, but both
      // notifications still go out.
      d->pos = Clamp(*d, next);
      MarkInvalid(trackbar, nullptr);
      const LONG pos = d->pos;
      Scroll(trackbar, code, pos);
      Scroll(trackbar, TB_ENDTRACK, 0);
      return 0;
    }
    // Without this a dialog would use the arrow keys to move the focus, and they would not get
    // here.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_PAINT: PaintTrackbar(trackbar); return 0;
    default: return DefWindowProcW(trackbar, message, wparam, lparam);
  }
}

}  // namespace plat::user
