// What the standard controls share when they paint themselves: the paint
// scope (BeginPaint with the control's font, undone at the end), the
// background a parent chooses through WM_CTLCOLOR*, the system colours, the
// 3-D frames, text with mnemonics, and the entry point of each control
// kind's painting (one file each, paint_*.cpp). Painting reads a control's
// state through its own class procedure, past any subclass, so a module's
// subclass sees no messages it would not see on the real platform.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <plat/commctrl.h>
#include <plat/wingdi.h>

#include "user_internal.h"

namespace plat::user {

// The answer of the control's built-in class procedure.
LRESULT AskControl(HWND control, UINT message, WPARAM wparam = 0, LPARAM lparam = 0);

// One WM_PAINT of a control: the DC from BeginPaint with the control's font
// (WM_GETFONT, else DEFAULT_GUI_FONT) selected and transparent text.
class PaintScope {
 public:
  explicit PaintScope(HWND control);
  ~PaintScope();
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;

  HWND window;
  HDC dc = nullptr;
  RECT client{};
  bool enabled = true;
  bool focused = false;
  DWORD style = 0;

  // Puts the DC's own font back (before an owner draws on it).
  void RestoreFont();

 private:
  PAINTSTRUCT ps_{};
  HGDIOBJ oldFont_ = nullptr;
};

// The brush the parent answers to `ctlcolor` (WM_CTLCOLORSTATIC ...) with
// the DC's text and background colours it sets; the system colour
// `fallback`'s brush (and COLOR_WINDOWTEXT text) when it answers none.
HBRUSH ParentBrush(HWND control, HDC dc, UINT ctlcolor, int fallback);
void FillColour(HDC dc, const RECT& r, int sys_colour);

enum class Edge {
  Raised,  // a button: light top and left, dark bottom and right, two pixels
  Sunken,  // a field: the other way round
  Etched,  // a group box or etched line: a groove
};
void DrawEdge3D(HDC dc, const RECT& r, Edge edge);
// A line of one pixel in a system colour.
void Line(HDC dc, POINT from, POINT to, int sys_colour);
// A small filled triangle pointing `down` (or up, `left`, right) centred in `box`.
enum class Arrow { Up, Down, Left, Right };
void DrawArrow(HDC dc, const RECT& box, Arrow arrow, bool enabled);

// Text in `r` by DrawTextW `format`: "&x" underlines x unless `format` has
// DT_NOPREFIX; in COLOR_GRAYTEXT when not `enabled`, else the DC's colour;
// with DT_EXPANDTABS its tabs at `tab_stops` (pixels, as TabbedTextOutW
// takes them) when given, else every 8 average characters.
void DrawLabel(HDC dc, const std::u16string& text, RECT r, UINT format, bool enabled,
               const std::vector<INT>* tab_stops = nullptr);
// A selected item's background, with the text colour on it: COLOR_HIGHLIGHT
// and COLOR_HIGHLIGHTTEXT, in a disabled control COLOR_BTNFACE and
// COLOR_GRAYTEXT.
void FillSelection(HDC dc, const RECT& r, bool enabled);
// The height of a line of the DC's font.
LONG LineHeight(HDC dc);

// The painting of each kind (owner-drawn kinds keep WM_DRAWITEM).
void PaintDialogBackground(HWND dialog, HDC dc);
void PaintStatic(HWND control, HANDLE image);
void PaintButton(HWND button, bool pushed);
// The field's frame and arrow; then its text, or nothing when `has_edit`, or
// for an owner-drawn combo box `owner_item` with the combo box's font
// selected into the DC.
void PaintComboField(HWND combo, bool has_edit, const std::function<void(HDC)>& owner_item = nullptr);
void PaintListBox(HWND list);
// An owner-drawn list box's background and frame, under the items its owner draws.
void PaintListFrame(HWND list);
void PaintListView(HWND list);
// The brush a list view's empty space is filled with: the window colour, the
// button face while the list is disabled (its rows turn grey with it).
HBRUSH ListViewBackground(HWND list);
void PaintHeader(HWND header);
void PaintEdit(HWND edit);
void PaintTab(HWND tab);
void PaintUpDown(HWND updown);
void PaintTrackbar(HWND trackbar);
void PaintProgress(HWND progress);

}  // namespace plat::user
