// What the Style and Booklet Setting dialogs share: their owner-drawn
// combo items and previews, the combo fill from 144-byte rows and the
// locking of their controls without change permission.
#pragma once

#include <plat/winuser.h>
#include <vx/oemdev.h>
#include <vx/option_entry.h>

#include <vx/page_context.h>

namespace vx::dproc {

inline constexpr int kStyleNupCombo = 1025, kStyleOrderCombo = 1405, kStyleBorderCombo = 1578;
inline constexpr int kStyleOrderLabel = 1404, kStyleBorderCheck = 1837, kStylePasteCheck = 1580;
inline constexpr int kBookletCombo = 1590, kBookletBorderCheck = 1406;
inline constexpr int kDialogDefault = 1032, kDialogHelp = 9, kDialogPreview = 1235;

// Empties `control` and adds the rows up to the end row, each with its row
// as item data and 32 pixels high.
void FillRows(HWND dialog, int control, const OptionEntry* rows);
// The value of the selected row, or -1 without a selection.
LONG SelectedValue(HWND dialog, int control);
// WM_MEASUREITEM of the dialogs' combos: 32 pixels; FALSE for another control.
BOOL MeasurePictureRow(MEASUREITEMSTRUCT* item);

// The items of combos 1025, 1405 and 1578 of the Style dialog, and the
// preview 1235 drawn as the paper view whatever the sheet's view toggle.
void NupStyle_DrawItem(HWND dialog, const PageContext* context, const DRAWITEMSTRUCT* item);
// The opening direction items of the Booklet dialog and its preview.
void BookletStyle_DrawItem(HWND dialog, const PageContext* context, const DRAWITEMSTRUCT* item);

}  // namespace vx::dproc
