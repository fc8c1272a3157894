// Painting: InvalidateRect only marks and records; a paint pass (UpdateWindow
// or the test driver) sends WM_PAINT to each window marked or never painted.
// An erasing invalidation of a child window has its surface forget what it
// drew, so it starts again from its parent's pixels, before its next paint.
// BeginPaint has the window erase its background (WM_ERASEBKGND); standard
// controls then draw themselves (control_paint.h), and the owner-drawn ones
// answer with WM_DRAWITEM to their parents; a window's shown scroll bars are
// drawn over what it painted (scroll_bar.h). DCs come from the hook the gdi area
// installs; the placeholder hands out a distinct non-null value per window.
#include "scroll_bar.h"
#include "user_internal.h"

namespace plat::user {
namespace {

HDC PlaceholderAcquire(HWND window) {
  return reinterpret_cast<HDC>(reinterpret_cast<ULONG_PTR>(window) | (ULONG_PTR{0xDC} << 40));
}
void PlaceholderRelease(HWND, HDC) {}
void PlaceholderForget(HWND) {}

plat::WindowDcHook& Hook() {
  static plat::WindowDcHook hook{PlaceholderAcquire, PlaceholderRelease, PlaceholderForget};
  return hook;
}

void MarkErase(HWND window, bool erase) {
  if (Window* w = Find(window); w && erase) w->eraseNext = true;
}

// An erasing repaint of a control starts again from its parent's pixels, so
// nothing it drew before stays under what it draws now.
void EraseIfAsked(Window& w) {
  if (!w.eraseNext) return;
  w.eraseNext = false;
  if ((w.style & WS_CHILD) && Hook().erase) Hook().erase(w.handle);
}

}  // namespace

HDC AcquireDc(HWND window) { return Hook().acquire(window); }
void ReleaseDcToHook(HWND window, HDC dc) { Hook().release(window, dc); }
void ForgetWindowDcs(HWND window) { Hook().forget(window); }

RECT WholeArea(HWND window) {
  const Window* w = Find(window);
  return w != nullptr ? RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top} : RECT{};
}

void MarkInvalid(HWND window, const RECT* rect) {
  Window* w = Find(window);
  if (w == nullptr) return;
  w->needsPaint = true;
  w->invalidations.push_back(rect ? *rect : WholeArea(window));
}

namespace {
// A window's own scroll bars lie over what its WM_PAINT drew, as the frame
// round a client area would.
void PaintOwnBars(HWND window) {
  if (!BarShown(window, SB_VERT) && !BarShown(window, SB_HORZ)) return;
  HDC dc = AcquireDc(window);
  PaintScrollBars(window, dc);
  ReleaseDcToHook(window, dc);
}
}  // namespace

void PaintWindow(HWND window, bool force) {
  Window* w = Find(window);
  if (w == nullptr || !IsWindowVisible(window)) return;
  if (w->needsPaint || force) {
    SendMessageW(window, WM_PAINT, 0, 0);
    PaintOwnBars(window);
  }
  if (Window* again = Find(window)) {
    again->needsPaint = false;
    const std::vector<HWND> children = again->children;
    for (HWND c : children) PaintWindow(c, force);
  }
}

}  // namespace plat::user

namespace plat {
void SetWindowDcHook(const WindowDcHook& hook) {
  user::Hook() = hook.acquire && hook.release ? hook
                                             : WindowDcHook{user::PlaceholderAcquire, user::PlaceholderRelease,
                                                            user::PlaceholderForget};
}
}  // namespace plat

using namespace plat::user;

extern "C" BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
  if (!Find(window)) return FALSE;
  MarkInvalid(window, rect);
  MarkErase(window, erase != FALSE);
  return TRUE;
}

extern "C" BOOL ValidateRect(HWND window, const RECT*) {
  Window* w = Find(window);
  if (w == nullptr) return FALSE;
  w->needsPaint = false;
  return TRUE;
}

extern "C" BOOL UpdateWindow(HWND window) {
  if (!Find(window)) return FALSE;
  PaintWindow(window, false);
  return TRUE;
}

extern "C" BOOL RedrawWindow(HWND window, const RECT* rect, HRGN, UINT flags) {
  if (!Find(window)) return FALSE;
  if (flags & RDW_INVALIDATE) {
    MarkInvalid(window, rect);
    MarkErase(window, (flags & RDW_ERASE) != 0);
  }
  if (flags & RDW_UPDATENOW) PaintWindow(window, false);
  return TRUE;
}

extern "C" HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
  Window* w = Find(window);
  if (w == nullptr || paint == nullptr) return nullptr;
  *paint = PAINTSTRUCT{};
  EraseIfAsked(*w);
  paint->hdc = AcquireDc(window);
  paint->rcPaint = RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
  w->needsPaint = false;
  // The background first: a dialog fills it (DefDlgProcW), other windows
  // leave it to their painting.
  paint->fErase = SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(paint->hdc), 0) == 0;
  return paint->hdc;
}

extern "C" BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) {
  if (paint) ReleaseDcToHook(window, paint->hdc);
  return TRUE;
}

extern "C" HDC GetDC(HWND window) {
  if (window != nullptr && !Find(window)) return nullptr;
  return AcquireDc(window);
}

extern "C" HDC GetWindowDC(HWND window) { return GetDC(window); }

extern "C" int ReleaseDC(HWND window, HDC dc) {
  if (dc == nullptr) return 0;
  ReleaseDcToHook(window, dc);
  return 1;
}
