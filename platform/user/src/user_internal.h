// What the files of the user area share: classes, notifications to parents,
// the failure channel of the test driver, and the window procedures of the
// built-in classes.
#pragma once

#include <string>
#include <string_view>

#include "window.h"

namespace plat::user {

struct WindowClass {
  std::u16string name;
  WNDPROC proc = nullptr;
  int cbWndExtra = 0;
  UINT style = 0;
  HINSTANCE instance = nullptr;
  bool builtin = false;
};

// A registered class by name or by the atoms templates use for the standard
// classes (0x0080 Button ... 0x0085 ComboBox); null when unknown.
const WindowClass* FindClass(LPCWSTR name);
bool IsClass(const Window& w, std::u16string_view name);

// WM_COMMAND to the parent: (id, code) and the control.
LRESULT NotifyCommand(HWND control, UINT code);
// WM_NOTIFY to the parent, with the header's sender fields filled in.
LRESULT NotifyParent(HWND control, NMHDR* header, UINT code);

// Reports a fault of the test's making (a click on a hidden control, an
// unexpected message box, a script that leaves its dialog open).
void Fail(const std::string& message);

// Text helpers.
std::u16string ToU16(LPCWSTR text);
int CopyOut(const std::u16string& text, LPWSTR buffer, int capacity);
bool EqualsNoCase(std::u16string_view a, std::u16string_view b);
bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix);
// Order without ASCII case (letters compared as capitals): -1, 0 or 1.
int CompareNoCase(std::u16string_view a, std::u16string_view b);

// Sets the window's text without notifications (creation, list selections).
void SetTextSilently(HWND window, std::u16string text);
void MarkInvalid(HWND window, const RECT* rect);
// The window from (0, 0) to its size: all it paints, its frame and its own
// bars with the client area (GetClientRect leaves the bars out).
RECT WholeArea(HWND window);
// Paints one window: WM_PAINT if it is marked or `force`.
void PaintWindow(HWND window, bool force);
HDC AcquireDc(HWND window);
void ReleaseDcToHook(HWND window, HDC dc);
void ForgetWindowDcs(HWND window);

// Delivers every posted message, including those posted meanwhile; the test
// driver pumps after each action and each script step.
void PumpPosted();

LRESULT CALLBACK ButtonProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK EditProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK StaticProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ListBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ComboProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK UpDownProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK TrackbarProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ProgressProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ListViewProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK HeaderProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK TabProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK TooltipProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ScrollBarProc(HWND, UINT, WPARAM, LPARAM);

// Internal operations the test driver uses on the controls.
bool ComboUserSelect(HWND combo, int index);
bool ListBoxUserSelect(HWND list, int index);
bool UpDownUserStep(HWND updown, int steps);
bool TrackbarUserMove(HWND trackbar, int position);
bool ListViewUserSelect(HWND list, int index);
bool TabUserSelect(HWND tab, int index);
// A click on a part of a shown bar (SB_LINEUP, SB_LINEDOWN: the arrows;
// SB_PAGEUP, SB_PAGEDOWN: the track before or after the thumb); false when
// that part is not there to click.
bool ScrollBarUserClick(HWND window, int bar, UINT part);
void SetClipboardText(std::u16string text);

}  // namespace plat::user
