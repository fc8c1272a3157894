// Combo boxes whose items carry the addresses of choice rows (rows that
// begin with an OptionHead and the display name, such as OptionEntry and the
// marked rows of the device's header/footer settings): filling them, the
// selected row and selecting a row by its value.
#pragma once

#include <cstddef>

#include <plat/winuser.h>
#include <vx/option_entry.h>

namespace vx::dproc {

// Each row up to the first empty keyword inserted at its own position, with
// its display name and the row as item data; `row_size` the rows' size.
void FillOptionCombo(HWND dialog, int control, const void* rows, size_t row_size);
// The selected item's row, or null.
const OptionHead* SelectedOptionRow(HWND dialog, int control);
// Selects the first item whose row has `value`; none when no row has it.
void SelectOptionValue(HWND dialog, int control, LONG value);
// The selected item's row value into `field`; FALSE, the field untouched,
// when nothing is selected.
template <typename Field>
BOOL TakeOptionRow(HWND dialog, int control, Field& field) {
  const OptionHead* row = SelectedOptionRow(dialog, control);
  if (row == nullptr) return FALSE;
  field = Field(row->nValue);
  return TRUE;
}

}  // namespace vx::dproc
