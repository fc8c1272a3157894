// Progress bars: a range (default 0 to 100, from 16-bit halves with
// PBM_SETRANGE or 32-bit with PBM_SETRANGE32), a position kept inside it and
// the bar's colour (CLR_DEFAULT: the highlight colour). The setters answer
// what was there before; nothing is sent to the parent.
#include <plat/commctrl.h>

#include <algorithm>

#include "control_paint.h"

namespace plat::user {
namespace {

// Holds a progress bar's range, position and colour, and answers the PBM_ messages from them.
// ProgressProc creates this data on WM_NCCREATE and passes messages to DefWindowProcW while there
// is none. Changes of range or position go through SetRange and SetPosition, which keep the
// position inside the range with Clamp and mark the window for repainting; WM_PAINT then hands
// over to PaintProgress.
struct ProgressData : ControlData {
  int lower = 0;
  int upper = 100;
  int pos = 0;
  COLORREF bar = CLR_DEFAULT;
};

int Clamp(const ProgressData& d, int value) {
  // std::clamp needs its bounds in order, so a reversed range is sorted here: with lower 100 and
  // upper 0, a value of 150 becomes 100.
  return std::clamp(value, std::min(d.lower, d.upper), std::max(d.lower, d.upper));
}

LRESULT SetRange(HWND progress, ProgressData* d, int lower, int upper) {
  // The old limits are packed into 16 bits each, so a larger one loses its high bits: 70000 comes
  // back as 4464.
  const LRESULT old = MAKELONG(static_cast<WORD>(d->lower), static_cast<WORD>(d->upper));
  d->lower = lower;
  d->upper = upper;
  d->pos = Clamp(*d, d->pos);
  MarkInvalid(progress, nullptr);
  return old;
}

LRESULT SetPosition(HWND progress, ProgressData* d, int pos) {
  const int old = d->pos;
  d->pos = Clamp(*d, pos);
  // A position that clamps to the same value needs no repaint.
  if (d->pos != old) MarkInvalid(progress, nullptr);
  return old;
}

}  // namespace

LRESULT CALLBACK ProgressProc(HWND progress, UINT message, WPARAM wparam, LPARAM lparam) {
  Window* w = Find(progress);
  if (w == nullptr) return 0;
  if (message == WM_NCCREATE) w->control = std::make_unique<ProgressData>();
  auto* d = dynamic_cast<ProgressData*>(w->control.get());
  if (d == nullptr) return DefWindowProcW(progress, message, wparam, lparam);
  switch (message) {
    case PBM_SETRANGE:
      return SetRange(progress, d, static_cast<WORD>(LOWORD(lparam)), static_cast<WORD>(HIWORD(lparam)));
    case PBM_SETRANGE32: return SetRange(progress, d, static_cast<int>(wparam), static_cast<int>(lparam));
    case PBM_GETRANGE:
      if (auto* range = reinterpret_cast<PBRANGE*>(lparam)) *range = PBRANGE{d->lower, d->upper};
      return wparam ? d->lower : d->upper;
    case PBM_SETPOS: return SetPosition(progress, d, static_cast<int>(wparam));
    // The cast to int lets a negative step move back: from 10, a step of -30 in the range 0 to 100
    // ends at 0.
    case PBM_DELTAPOS: return SetPosition(progress, d, d->pos + static_cast<int>(wparam));
    case PBM_GETPOS: return d->pos;
    case PBM_SETBARCOLOR: {
      const COLORREF old = d->bar;
      d->bar = static_cast<COLORREF>(lparam);
      MarkInvalid(progress, nullptr);
      return static_cast<LRESULT>(old);
    }
    case PBM_GETBARCOLOR: return static_cast<LRESULT>(d->bar);
    case WM_PAINT: PaintProgress(progress); return 0;
    default: return DefWindowProcW(progress, message, wparam, lparam);
  }
}

}  // namespace plat::user
