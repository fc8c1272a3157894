// A developer diagnostic of dialog text fit: while the left Ctrl, Shift and
// Alt keys are held and the printer data value "ClipTest" is non-zero, the
// pages' help request checks whether the texts of their controls fit and
// writes the result to the debugger output instead of showing help. Edit
// controls with ES_PASSWORD are never read.
#pragma once

#include <cstddef>
#include <initializer_list>

#include <plat/winuser.h>

namespace vx::dproc {

// Control kinds of ClipTestDlgItem, each with its margin in pixels.
enum ClipTestKind : LONG {
  kClipPushButton = 1,   // 10
  kClipStatic = 2,       // 0
  kClipCheckBox = 3,     // 18
  kClipRadioButton = 4,  // 18
  kClipGroupBox = 5,     // 18
};

// The diagnostic mode: the value of "ClipTest" while the three keys are
// down, else 0. Modes: 2 clipped texts only, short lines; 3 every text, long
// lines; 4 clipped texts only, long lines; any other non-zero every text,
// short lines.
DWORD IsClipTestEnabled(LPVOID reserved, HANDLE printer);
void ClipTestBanner(LPCWSTR title, BOOL start);
void ClipTestDlgItem(HWND dialog, int control, LONG kind, LPVOID reserved, DWORD mode);
void ClipTestComboItems(HWND dialog, int control, LPCWSTR label, LONG extra_margin, DWORD mode);
void ClipTestListItems(HWND dialog, int control, LPCWSTR label, LONG extra_margin, DWORD mode);

// A control of a dialog's check and its kind.
struct ClipItem {
  int control;
  LONG kind;
};
// The Help button of a dialog: the check of `items` between the banners of
// `title` when the diagnostic is enabled for `printer`, else help context
// `help`.
void HelpOrClipTest(HWND dialog, HANDLE printer, DWORD help, LPCWSTR title, const ClipItem* items, size_t count);
inline void HelpOrClipTest(HWND dialog, HANDLE printer, DWORD help, LPCWSTR title,
                           std::initializer_list<ClipItem> items) {
  HelpOrClipTest(dialog, printer, help, title, items.begin(), items.size());
}

}  // namespace vx::dproc
