// What the constraint engine's results look like to the user: the hint area
// of a dialog (icon 1015 and text 1016), the stop-icon bitmaps beside the
// features and their tooltip windows, and tooltips built from the message
// tables. The tables behind them (stop icons, hints) are the engine's
// (constraint_engine.h); everything runs on the dialog thread.
#pragma once

#include <plat/win.h>
#include <plat/winuser.h>

#include <vx/page_context.h>

namespace vx::dproc {

inline constexpr LONG kHintIconControl = 1015;
inline constexpr LONG kHintTextControl = 1016;
inline constexpr LONG kSummaryPanelControl = 1123;
inline constexpr DWORD kHintTextUnits = 2048;

// Shows the hint area of the dialog with the special hint of `dialog_id` and
// the messages the last constraint pass collected, or hides it.
void DispHintControl(HWND dialog, const PageContext* page, WORD dialog_id);

// ---- Stop icons ---------------------------------------------------------------------
// Hint icon 1015 at WM_DRAWITEM: bitmaps 410 and 411 centred in the item.
void DrawStopIconItem(HWND dialog, const DRAWITEMSTRUCT* item);
// The Configure page's option-row icon: hidden for show flag 0, else moved
// to `rect`, enabled and painted with the stop sign.
void DrawStopIconAtRect(HWND dialog, LONG control, const DRAWITEMSTRUCT* item, const RECT* rect, BOOL show);
BOOL GetDlgItemClientRect(HWND dialog, LONG control, RECT* out);
// Mask with AND, then image with XOR, each stretched over `rect` (or, when
// `centred`, unscaled in its middle). Missing bitmaps draw nothing.
void DrawBitmapPair(HDC dc, const RECT& rect, WORD image, WORD mask, bool centred);
// A draw-item record of an owner-drawn button for a control that has none.
DRAWITEMSTRUCT BuildDrawItem(HWND dialog, LONG control);

// ---- Tooltips -----------------------------------------------------------------------
HWND CreateToolTipWnd(HWND owner);
// A new tooltip window for every stop-icon control of the dialog.
void RecreateToolWnds(HWND dialog);
HWND RecreateToolWndForControl(HWND dialog, LONG control);
// Destroys the stop icons' tooltip windows (module detach).
void DestroyStopIconTooltips();
// Adds a tool over `rect` of `owner`, with `text` rewritten in place so that
// each backslash-n pair is a space and a line feed; maximum width 1,024,
// initial delay 0 and pop delay 30,000 ms; `id` is the tool's id on `owner`.
void AddTipTool(HWND tooltip, HWND owner, const RECT& rect, LPWSTR text, UINT_PTR id = 0);
void AddToolTipFromTable(HWND control, HWND tooltip, LONG message);
// A tool of `dialog` over `rect` (in the coordinates of control 1123) whose
// text joins the "ViewTipsStr" entries `messages`. A tool `id` other than 0
// replaces the dialog's tool of that id; 0 always adds one.
void ShowMsgToolTip(HWND dialog, HWND tooltip, const RECT* rect, const LONG* messages, LONG count, UINT_PTR id);
// Removes the dialog's tool `id` from `tooltip`, if it has one.
void RemoveMsgToolTip(HWND dialog, HWND tooltip, UINT_PTR id);

}  // namespace vx::dproc
