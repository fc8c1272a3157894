// Scroll bars: one model and one drawing routine for every kind. A window's
// own bars (WS_VSCROLL, WS_HSCROLL) lie inside the frame it draws, along its
// right and bottom edges, and take their room from its content; a scroll bar
// control (class "ScrollBar") is one bar over its whole client area. The
// paint pass draws a window's shown bars over what its WM_PAINT drew. The
// controls that scroll (list boxes and combo lists, list views, multi-line
// edits) keep their bar in step with what they show (SyncBar) and move by
// the WM_VSCROLL/WM_HSCROLL codes through ScrollTarget.
#pragma once

#include "user_internal.h"

namespace plat::user {

// A bar's state: SB_HORZ or SB_VERT of any window, SB_CTL of a scroll bar
// control; null for anything else.
ScrollBarState* BarState(HWND window, int bar);
// SB_CTL's state, kept by the scroll bar control (control_scrollbar.cpp).
ScrollBarState* ControlBarState(HWND control);

// Whether the range holds more than a page; a bar that does not is drawn
// disabled, without a thumb.
bool BarScrolls(const ScrollBarState& s);
// Whether a window's own bar is drawn: its style asks for it and it scrolls,
// or it is kept disabled or was shown by ShowScrollBar; an automatic one
// (a list view's) whenever it scrolls. SB_CTL: the control is visible.
bool BarShown(HWND window, int bar);
// The last position that shows a full page.
int LastPos(const ScrollBarState& s);
// SetScrollInfo's work on a state: the fields of the mask, the position
// clamped; returns the position.
int ApplyScrollInfo(ScrollBarState& s, const SCROLLINFO& info);
// GetScrollInfo's work: the fields of `info`'s mask from the state.
void CopyScrollInfo(const ScrollBarState& s, SCROLLINFO& info);
// The position a WM_VSCROLL/WM_HSCROLL code asks for: a line (`line`
// units), a page, the ends, or `thumb` for SB_THUMBTRACK and
// SB_THUMBPOSITION; clamped.
int ScrollTarget(const ScrollBarState& s, UINT code, int thumb, int line = 1);
// A control's bar in step with what it shows: `count` units (rows, lines),
// `page` of them in view from `pos`. Returns the position kept within range
// (a list that grew shorter shows its last page). Redraws the window when the
// bar changes.
int SyncBar(HWND window, int bar, int count, int page, int pos);

// The width of the frame a control draws inside its client area: 2 for a
// sunken edge (WS_EX_CLIENTEDGE, or WS_BORDER on an edit), 1 for WS_BORDER.
LONG FrameWidth(HWND window);
// The client area inside that frame.
RECT InsideFrame(HWND window);
// Where a shown bar lies (SB_CTL: the whole client area); empty when hidden.
RECT BarRect(HWND window, int bar);
// What is left for the content: the area inside the frame less the bars.
RECT ContentRect(HWND window);

// The parts of a bar: the arrow buttons at its ends, the track between them,
// and the thumb on the track (empty when the bar does not scroll or the
// track is too short for it).
struct BarLayout {
  RECT first{};   // the up or left arrow
  RECT second{};  // the down or right arrow
  RECT track{};
  RECT thumb{};
};
BarLayout LayOutBar(const RECT& bar, bool vertical, const ScrollBarState& s);

// Draws one bar: the arrows as raised buttons, the track in COLOR_SCROLLBAR,
// the thumb as a raised button; grey arrows when it does not scroll or is
// not `enabled`.
void DrawScrollBar(HDC dc, const RECT& bar, bool vertical, const ScrollBarState& s, bool enabled);
// Draws a window's shown bars, and the corner box between two (the paint
// pass, after the window's WM_PAINT).
void PaintScrollBars(HWND window, HDC dc);

}  // namespace plat::user
