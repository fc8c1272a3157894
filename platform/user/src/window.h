// The window record and the checked window table. A handle is a slot and a
// generation; a destroyed window's handle never finds its slot again, so
// every public function that takes an HWND starts with Find() and returns 0
// when it gets null. Records are shared: code that sends messages holds a
// Ref so that a window destroyed meanwhile is not freed under it, but it
// must look the handle up again before using the window afterwards.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <plat/winuser.h>

namespace plat::user {

struct WindowClass;

// Per-control state of the built-in classes (button, edit, list view ...).
struct ControlData {
  virtual ~ControlData() = default;
};

// One scroll bar's range, page and position (SCROLLINFO's fields), and why
// it may show while there is nothing to scroll.
struct ScrollBarState {
  int min = 0;
  int max = 0;
  UINT page = 0;
  int pos = 0;
  int trackPos = 0;
  bool keepDisabled = false;  // SIF_DISABLENOSCROLL, LBS_DISABLENOSCROLL
  bool forced = false;        // ShowScrollBar(TRUE) until the next range
  bool automatic = false;     // a list view's: shown whenever it scrolls, whatever the style
};

struct Window {
  HWND handle = nullptr;
  const WindowClass* cls = nullptr;
  std::u16string className;
  HINSTANCE instance = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  LONG_PTR id = 0;
  HWND parent = nullptr;  // children only
  HWND owner = nullptr;   // pop-ups only
  std::vector<HWND> children;  // in z-order: creation order
  std::u16string text;
  RECT rect{};  // in the parent's client coordinates (screen for pop-ups)
  WNDPROC proc = nullptr;
  LONG_PTR userData = 0;
  std::vector<BYTE> extra;  // cbWndExtra bytes
  HFONT font = nullptr;
  HFONT ownedFont = nullptr;  // a dialog's font made from its template, deleted with it
  std::map<std::u16string, HANDLE> props;
  std::unique_ptr<ControlData> control;
  ScrollBarState scrollBars[2];  // SB_HORZ, SB_VERT
  bool destroying = false;

  // Dialogs.
  bool isDialog = false;
  DLGPROC dlgProc = nullptr;
  LONG_PTR msgResult = 0;
  LONG_PTR dlgUser = 0;
  bool ended = false;
  INT_PTR endResult = 0;
  int templateId = 0;
  HWND lastFocus = nullptr;
  bool modal = false;
  HWND disabledOwner = nullptr;  // the owner a modal dialog disabled
  LONG_PTR defaultId = 0;

  // Painting: a new window waits for its first paint.
  bool needsPaint = true;
  bool eraseNext = false;  // an invalidation asked for the background to be erased
  std::vector<RECT> invalidations;
};

using Ref = std::shared_ptr<Window>;

// The live window of a handle, or null (no error set).
Window* Find(HWND handle);
Ref FindRef(HWND handle);
// Enters a new record in the table and gives it its handle.
Window* Insert(Ref window);
// Takes a window out of the table: its handle goes stale at once.
void Remove(HWND handle);
// Every live top-level window, from the bottom of the z-order to its top
// (creation order, a window brought to the top moving to the end).
std::vector<HWND> TopLevelWindows();
// Puts a top-level window at the top of the z-order (a list that drops down).
void BringToTop(HWND handle);

template <class T>
T* ControlOf(HWND handle) {
  Window* w = Find(handle);
  return w ? dynamic_cast<T*>(w->control.get()) : nullptr;
}

// Screen position of a window's client origin.
POINT ClientOrigin(const Window& w);

}  // namespace plat::user
