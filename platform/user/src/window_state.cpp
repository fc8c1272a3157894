// Visibility, enabled state, geometry and focus. The headless screen has no
// window frames: a window's client area is its whole rectangle.
#include <algorithm>
#include <array>
#include <vector>

#include <plat/wingdi.h>

#include "scroll_bar.h"
#include "user_internal.h"

using namespace plat::user;

namespace {
// Keeps where windows are, whether they show and take input, and which one has the focus, is
// active or holds the capture, together with the pointer and keyboard state of the headless
// screen. Changes are written to the record or the globals first and announced by messages
// afterwards, so a procedure that asks during the message sees the new state. The globals hold
// handles that may go stale, so the getters check them with Find. Pointer and key state live in
// function statics handed out by reference, which lets other code set or reset them.
HWND g_focus = nullptr;
HWND g_active = nullptr;
HWND g_capture = nullptr;

void SendSizeAndMove(HWND window, const RECT& old_rect) {
  Window* w = Find(window);
  if (w == nullptr) return;
  // A copy, so that both messages describe this change even if the WM_MOVE handler moves the
  // window again or destroys it. Going from (0,0)-(100,50) to (10,0)-(110,50) sends WM_MOVE alone,
  // as the size is still 100 by 50.
  const RECT r = w->rect;
  if (r.left != old_rect.left || r.top != old_rect.top)
    SendMessageW(window, WM_MOVE, 0, MAKELPARAM(r.left, r.top));
  if (Window* again = Find(window); again && (r.right - r.left != old_rect.right - old_rect.left ||
                                              r.bottom - r.top != old_rect.bottom - old_rect.top))
    SendMessageW(window, WM_SIZE, 0, MAKELPARAM(r.right - r.left, r.bottom - r.top));
}
}  // namespace

namespace plat::user {
void ForgetFocus(HWND window) {
  // Takes the focus from descendants too. IsChild climbs through the parents' records, so this
  // must run while they are still in the table; DestroyWindow calls it first. No WM_KILLFOCUS is
  // sent.
  if (g_focus == window || IsChild(window, g_focus)) g_focus = nullptr;
  if (g_active == window) g_active = nullptr;
  if (g_capture == window) g_capture = nullptr;
}
}  // namespace plat::user

extern "C" BOOL ShowWindow(HWND window, int command) {
  Window* w = Find(window);
  if (w == nullptr) return FALSE;
  const bool was = (w->style & WS_VISIBLE) != 0;
  // Every command but SW_HIDE just shows the window; there is no minimized or maximized state. The
  // result tells whether it was visible before, not whether the call worked.
  const bool show = command != SW_HIDE;
  if (was != show) {
    if (show)
      w->style |= WS_VISIBLE;
    else
      w->style &= ~static_cast<DWORD>(WS_VISIBLE);
    SendMessageW(window, WM_SHOWWINDOW, show, 0);
    // Tested after the message, so a focus that the procedure has moved elsewhere is left alone.
    if (!show && (g_focus == window || IsChild(window, g_focus))) g_focus = nullptr;
    MarkInvalid(window, nullptr);
  }
  return was ? TRUE : FALSE;
}

extern "C" BOOL IsWindowVisible(HWND window) {
  // A window is visible only if it and all its ancestors up to the top-level window have
  // WS_VISIBLE: a shown button in a hidden dialog gives FALSE, as does a child whose parent is
  // gone.
  for (Window* w = Find(window); w; w = (w->style & WS_CHILD) ? Find(w->parent) : nullptr) {
    if (!(w->style & WS_VISIBLE)) return FALSE;
    if (!(w->style & WS_CHILD)) return TRUE;
  }
  return FALSE;
}

extern "C" BOOL EnableWindow(HWND window, BOOL enable) {
  Window* w = Find(window);
  if (w == nullptr) return FALSE;
  const bool was_disabled = (w->style & WS_DISABLED) != 0;
  // Nothing to change, so no message and no repaint: a disabled window (true) called with enable 0
  // (!0 is true) stops here. The result is the former disabled state, so FALSE also means that the
  // window was enabled.
  if (was_disabled == !enable) return was_disabled;
  if (enable)
    w->style &= ~static_cast<DWORD>(WS_DISABLED);
  else
    w->style |= WS_DISABLED;
  if (!enable && (g_focus == window)) g_focus = nullptr;
  SendMessageW(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
  MarkInvalid(window, nullptr);
  return was_disabled;
}

extern "C" BOOL IsWindowEnabled(HWND window) {
  Window* w = Find(window);
  return w && !(w->style & WS_DISABLED);
}

extern "C" BOOL GetWindowRect(HWND window, LPRECT rect) {
  Window* w = Find(window);
  if (w == nullptr || rect == nullptr) return FALSE;
  // The record's rectangle counts from the parent, so only its size is used here and the position
  // comes from ClientOrigin. A child at (10,20)-(110,45) in a window at (100,100) gives
  // (110,120)-(210,145).
  const POINT o = ClientOrigin(*w);
  *rect = RECT{o.x, o.y, o.x + (w->rect.right - w->rect.left), o.y + (w->rect.bottom - w->rect.top)};
  return TRUE;
}

// The window's own bars lie outside its client area, as on the real
// platform; the frame a control draws stays inside it.
extern "C" BOOL GetClientRect(HWND window, LPRECT rect) {
  if (Find(window) == nullptr || rect == nullptr) return FALSE;
  *rect = WholeArea(window);
  // The client area ends where the bar begins. The maximum keeps a window narrower than its bar
  // from getting a negative width: a bar starting at -7 leaves a width of 0.
  if (BarShown(window, SB_VERT)) rect->right = std::max(rect->left, BarRect(window, SB_VERT).left);
  if (BarShown(window, SB_HORZ)) rect->bottom = std::max(rect->top, BarRect(window, SB_HORZ).top);
  return TRUE;
}

namespace {
// Moves a child among its siblings: to the top of their z-order (HWND_TOP,
// and the topmost pair, which a child does not have), to the bottom, or just
// below `after`. Top-level windows keep their order.
void Reorder(HWND window, HWND after) {
  Window* w = Find(window);
  Window* parent = w && w->parent ? Find(w->parent) : nullptr;
  // A window placed below itself must stop here: once erased it would not be found and would land
  // on top.
  if (parent == nullptr || after == window) return;
  auto& order = parent->children;
  auto it = std::find(order.begin(), order.end(), window);
  if (it == order.end()) return;
  order.erase(it);
  if (after == HWND_BOTTOM) {
    order.push_back(window);
    return;
  }
  auto below = std::find(order.begin(), order.end(), after);
  // Searched after the erase, which shifts the positions. HWND_TOP and handles that are no
  // siblings are not found and mean the front, the top. In A, B, C, placing C below A gives A, C,
  // B.
  order.insert(below == order.end() ? order.begin() : below + 1, window);
}
}  // namespace

extern "C" BOOL SetWindowPos(HWND window, HWND after, int x, int y, int cx, int cy, UINT flags) {
  Window* w = Find(window);
  if (w == nullptr) return FALSE;
  // The topmost pair only sets or clears the style bit; the order of the windows stays.
  if (!(flags & SWP_NOZORDER) && (after == HWND_TOPMOST || after == HWND_NOTOPMOST)) {
    if (after == HWND_TOPMOST)
      w->exStyle |= WS_EX_TOPMOST;
    else
      w->exStyle &= ~static_cast<DWORD>(WS_EX_TOPMOST);
  } else if (!(flags & SWP_NOZORDER)) {
    Reorder(window, after);
  }
  w = Find(window);
  const RECT old = w->rect;
  if (!(flags & SWP_NOMOVE)) {
    // Right and bottom move first, as they need the old left and top. With left 10, right 60 and x
    // 30, right becomes 80 and then left 30, so the width stays 50.
    w->rect.right += x - w->rect.left;
    w->rect.bottom += y - w->rect.top;
    w->rect.left = x;
    w->rect.top = y;
  }
  // After the move, so that the size counts from the new corner.
  if (!(flags & SWP_NOSIZE)) {
    w->rect.right = w->rect.left + cx;
    w->rect.bottom = w->rect.top + cy;
  }
  // Both changes are in the record before the first message. From here on only the handle is used,
  // since a procedure may destroy the window.
  SendSizeAndMove(window, old);
  if (flags & SWP_SHOWWINDOW) ShowWindow(window, SW_SHOWNA);
  if (flags & SWP_HIDEWINDOW) ShowWindow(window, SW_HIDE);
  if (!(flags & SWP_NOREDRAW)) MarkInvalid(window, nullptr);
  return TRUE;
}

extern "C" BOOL MoveWindow(HWND window, int x, int y, int cx, int cy, BOOL repaint) {
  return SetWindowPos(window, nullptr, x, y, cx, cy, SWP_NOZORDER | (repaint ? 0 : SWP_NOREDRAW));
}

extern "C" int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  POINT a{0, 0};
  POINT b{0, 0};
  if (from) {
    Window* w = Find(from);
    if (w == nullptr) return 0;
    a = ClientOrigin(*w);
  }
  if (to) {
    Window* w = Find(to);
    if (w == nullptr) return 0;
    b = ClientOrigin(*w);
  }
  // A null window stands for the screen with origin (0,0). From an origin of (100,50) to one of
  // (30,20) the shift is (70,30), so (5,5) becomes (75,35).
  const LONG dx = a.x - b.x;
  const LONG dy = a.y - b.y;
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  // Two windows with the same origin give 0 as a valid result, so the last error is cleared to
  // mark success.
  SetLastError(0);
  return MAKELONG(static_cast<WORD>(static_cast<SHORT>(dx)), static_cast<WORD>(static_cast<SHORT>(dy)));
}

extern "C" BOOL ScreenToClient(HWND window, LPPOINT point) {
  if (!Find(window) || point == nullptr) return FALSE;
  MapWindowPoints(nullptr, window, point, 1);
  return TRUE;
}

extern "C" BOOL ClientToScreen(HWND window, LPPOINT point) {
  if (!Find(window) || point == nullptr) return FALSE;
  MapWindowPoints(window, nullptr, point, 1);
  return TRUE;
}

// The headless desktop's work area: the screen less a task bar of 40 pixels.
extern "C" BOOL SystemParametersInfoW(UINT action, UINT, PVOID data, UINT) {
  if (action != SPI_GETWORKAREA || data == nullptr) return FALSE;
  *static_cast<RECT*>(data) = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN) - 40};
  return TRUE;
}

// These are the system font's units; MapDialogRect below uses the separate dialog constants.
extern "C" LONG GetDialogBaseUnits() { return MAKELONG(plat::kSystemBaseUnitX, plat::kSystemBaseUnitY); }

extern "C" BOOL MapDialogRect(HWND dialog, LPRECT rect) {
  if (!Find(dialog) || rect == nullptr) return FALSE;
  // A horizontal dialog unit is a quarter of the base width, a vertical one an eighth of the base
  // height. Multiplying first keeps the fraction: with a base of 7, 50 units give 350 / 4 = 87,
  // while dividing first would give 84.
  rect->left = rect->left * plat::kDialogBaseUnitX / 4;
  rect->right = rect->right * plat::kDialogBaseUnitX / 4;
  rect->top = rect->top * plat::kDialogBaseUnitY / 8;
  rect->bottom = rect->bottom * plat::kDialogBaseUnitY / 8;
  return TRUE;
}

extern "C" HWND ChildWindowFromPoint(HWND parent, POINT point) {
  Window* w = Find(parent);
  if (w == nullptr) return nullptr;
  for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
    Window* c = Find(*it);
    // Child rectangles are in the parent's client coordinates, like the point. Left and top edges
    // belong to the child, right and bottom do not, so neighbours that touch never both match.
    if (c && point.x >= c->rect.left && point.x < c->rect.right && point.y >= c->rect.top &&
        point.y < c->rect.bottom)
      return *it;
  }
  return parent;
}

extern "C" HWND WindowFromPoint(POINT) { return nullptr; }

// The mouse pointer: where SetCursorPos put it (the origin after a reset).
namespace plat::user {
POINT& CursorPosition() {
  static POINT position{0, 0};
  return position;
}
}  // namespace plat::user

extern "C" BOOL GetCursorPos(LPPOINT point) {
  if (point == nullptr) return FALSE;
  *point = CursorPosition();
  return TRUE;
}

extern "C" BOOL SetCursorPos(int x, int y) {
  // Only stores the position: no mouse message is sent and nothing is clamped to the screen.
  CursorPosition() = POINT{x, y};
  return TRUE;
}

// The pointer's shape: the current one and each change since the last reset.
namespace plat::user {
std::vector<HCURSOR>& CursorChanges() {
  static std::vector<HCURSOR> changes;
  return changes;
}
HCURSOR& CurrentCursor() {
  static HCURSOR cursor = nullptr;
  return cursor;
}
}  // namespace plat::user

extern "C" HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR previous = CurrentCursor();
  CurrentCursor() = cursor;
  // Recorded on every call, even when the shape is the same as before.
  CursorChanges().push_back(cursor);
  return previous;
}

extern "C" HCURSOR GetCursor() { return CurrentCursor(); }

// ---- Focus and activation ---------------------------------------------------

extern "C" HWND SetFocus(HWND window) {
  // Null is allowed and clears the focus. A disabled or dead window is refused with null, which is
  // also the result when nothing had the focus before.
  if (window != nullptr && (!Find(window) || !IsWindowEnabled(window))) return nullptr;
  HWND old = g_focus;
  if (old == window) return old;
  // Set before the messages, so GetFocus already names the new window during WM_KILLFOCUS.
  g_focus = window;
  if (Find(old)) SendMessageW(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
  // The WM_KILLFOCUS handler may have moved the focus on or destroyed the window; it then gets no
  // WM_SETFOCUS.
  if (g_focus == window && Find(window)) {
    SendMessageW(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    // The dialog around the control remembers it as the last one focused.
    if (Window* top = Find(GetAncestor(window, GA_ROOT)); top && top->isDialog) top->lastFocus = window;
  }
  return old;
}

extern "C" HWND GetFocus() { return Find(g_focus) ? g_focus : nullptr; }
extern "C" HWND GetActiveWindow() { return Find(g_active) ? g_active : nullptr; }

extern "C" HWND SetActiveWindow(HWND window) {
  HWND old = GetActiveWindow();
  // Only records the window and sends no activation messages; a dead handle leaves the active
  // window as it was.
  if (Find(window)) g_active = window;
  return old;
}

extern "C" BOOL SetForegroundWindow(HWND window) { return SetActiveWindow(window) != nullptr || Find(window); }
extern "C" HWND GetForegroundWindow() { return GetActiveWindow(); }

extern "C" HWND SetCapture(HWND window) {
  HWND old = g_capture;
  // A null or dead handle ends the capture.
  g_capture = Find(window) ? window : nullptr;
  return Find(old) ? old : nullptr;
}

extern "C" BOOL ReleaseCapture() {
  g_capture = nullptr;
  return TRUE;
}

extern "C" HWND GetCapture() { return Find(g_capture) ? g_capture : nullptr; }

// ---- Keyboard state: a setting of the test driver ---------------------------

namespace plat::user {
std::array<BYTE, 256>& KeyStates() {
  static std::array<BYTE, 256> states{};
  return states;
}
}  // namespace plat::user

extern "C" SHORT GetKeyState(int key) {
  if (key < 0 || key > 255) return 0;
  const BYTE s = KeyStates()[static_cast<size_t>(key)];
  // 0x80 in the table means the key is down and 1 that it is toggled. A down key sets the top bit,
  // so the result is negative: 0x81 becomes 0x8001.
  return static_cast<SHORT>(((s & 0x80) ? 0x8000 : 0) | (s & 1));
}

extern "C" SHORT GetAsyncKeyState(int key) {
  if (key < 0 || key > 255) return 0;
  // Reports only whether the key is down; the toggle bit is left out.
  return (KeyStates()[static_cast<size_t>(key)] & 0x80) ? static_cast<SHORT>(0x8000) : 0;
}

extern "C" BOOL GetKeyboardState(PBYTE state) {
  if (state == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Writes 256 bytes, so the caller's buffer must hold that many.
  std::copy(KeyStates().begin(), KeyStates().end(), state);
  return TRUE;
}

extern "C" BOOL MessageBeep(UINT) { return TRUE; }
