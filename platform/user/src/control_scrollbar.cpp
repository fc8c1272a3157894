// Scroll bar controls (class "ScrollBar"): one bar over the whole control,
// across (SBS_HORZ) or down (SBS_VERT). The SBM_ messages set and read its
// state silently; a person's click on an arrow or the track, or a key while
// it has the focus, sends WM_HSCROLL or WM_VSCROLL to the parent with the
// control as lParam, and the parent moves the position, as on the real
// platform.
#include "control_paint.h"
#include "scroll_bar.h"

namespace plat::user {
namespace {

struct ScrollBarData : ControlData {
  ScrollBarState state;
};

bool Vertical(const Window& w) { return (w.style & SBS_VERT) != 0; }

// The arrow keys along the bar, the page keys and Home and End.
int KeyCode(const Window& w, WPARAM key) {
  switch (key) {
    case VK_UP: return Vertical(w) ? SB_LINEUP : -1;
    case VK_DOWN: return Vertical(w) ? SB_LINEDOWN : -1;
    case VK_LEFT: return Vertical(w) ? -1 : SB_LINEUP;
    case VK_RIGHT: return Vertical(w) ? -1 : SB_LINEDOWN;
    case VK_PRIOR: return SB_PAGEUP;
    case VK_NEXT: return SB_PAGEDOWN;
    case VK_HOME: return SB_TOP;
    case VK_END: return SB_BOTTOM;
    default: return -1;
  }
}

void Paint(HWND control) {
  PaintScope p(control);
  const Window* w = Find(control);
  const ScrollBarState* s = ControlBarState(control);
  if (w != nullptr && s != nullptr) DrawScrollBar(p.dc, p.client, Vertical(*w), *s, p.enabled);
}

LRESULT SetInfo(HWND control, ScrollBarState& s, const SCROLLINFO& info, bool redraw) {
  const int pos = ApplyScrollInfo(s, info);
  if (redraw) MarkInvalid(control, nullptr);
  return pos;
}

}  // namespace

ScrollBarState* ControlBarState(HWND control) {
  auto* d = ControlOf<ScrollBarData>(control);
  return d ? &d->state : nullptr;
}

LRESULT CALLBACK ScrollBarProc(HWND control, UINT message, WPARAM wparam, LPARAM lparam) {
  Window* w = Find(control);
  if (w == nullptr) return 0;
  if (message == WM_NCCREATE) w->control = std::make_unique<ScrollBarData>();
  auto* d = dynamic_cast<ScrollBarData*>(w->control.get());
  if (d == nullptr) return DefWindowProcW(control, message, wparam, lparam);
  ScrollBarState& s = d->state;
  switch (message) {
    case SBM_SETPOS: {
      const int before = s.pos;
      SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, static_cast<int>(wparam), 0};
      SetInfo(control, s, info, lparam != 0);
      return before;
    }
    case SBM_GETPOS: return s.pos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
      const int before = s.pos;
      SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, static_cast<int>(wparam), static_cast<int>(lparam), 0, 0, 0};
      SetInfo(control, s, info, message == SBM_SETRANGEREDRAW);
      return before;
    }
    case SBM_GETRANGE:
      if (wparam) *reinterpret_cast<LPINT>(wparam) = s.min;
      if (lparam) *reinterpret_cast<LPINT>(lparam) = s.max;
      return 0;
    case SBM_SETSCROLLINFO:
      if (lparam == 0) return 0;
      return SetInfo(control, s, *reinterpret_cast<LPCSCROLLINFO>(lparam), wparam != 0);
    case SBM_GETSCROLLINFO:
      if (lparam == 0) return FALSE;
      CopyScrollInfo(s, *reinterpret_cast<LPSCROLLINFO>(lparam));
      return TRUE;
    case WM_KEYDOWN: {
      const int code = KeyCode(*w, wparam);
      if (code < 0) return 0;
      const UINT scroll = Vertical(*w) ? WM_VSCROLL : WM_HSCROLL;
      HWND parent = w->parent;
      SendMessageW(parent, scroll, MAKEWPARAM(code, 0), reinterpret_cast<LPARAM>(control));
      SendMessageW(parent, scroll, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(control));
      return 0;
    }
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_PAINT: Paint(control); return 0;
    default: return DefWindowProcW(control, message, wparam, lparam);
  }
}

}  // namespace plat::user
