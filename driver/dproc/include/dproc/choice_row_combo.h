// Drop-down lists whose items carry their choice rows: filled from a list of
// option rows, selected by a row's value, read back and drawn with the
// row's icon while the constraint engine has the row marked.
#pragma once

#include <plat/winuser.h>

namespace vx::dproc {

// Empties the combo and adds one item per row of `rows` (display name as
// text, the row as item data); a non-zero `item_height` is given to the
// selection field and to every item.
void FillRowCombo(HWND dialog, int control, const void* rows, int item_height);
// Selects the item whose row value equals `value`; none when no row has it.
void SelectRowByValue(HWND dialog, int control, LONG value);
// The selected row's value; FALSE without a selection or a row.
BOOL SelectedRowValue(HWND dialog, int control, LONG* value);
// Background, text and the row's icon when marked, and the focus rectangle
// (for an empty item, a focus action, or the focused item of the focused
// combo).
void DrawRowItem(const DRAWITEMSTRUCT* item, bool fold_pictures);

}  // namespace vx::dproc
