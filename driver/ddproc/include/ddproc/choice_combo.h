// The generic steps of the colour dialogs' combos over a colour choice table
// (rows of OptionEntry ending at an empty keyword): fill, select by value and
// store the choice into a settings field.
#pragma once

#include <plat/winuser.h>
#include <vx/option_entry.h>

namespace vx::ddproc {

// Resets the combo and inserts each row's display name at its position, with
// the row's value as item data.
void FillChoiceCombo(HWND combo, const OptionEntry* table);
// Selects the first item whose data equals `value` and answers TRUE; when no
// item does, leaves the combo without a selection and answers FALSE (a
// control with fallback then selects item 0 and stores its value).
BOOL SelectComboByValue(HWND combo, LONG value);
// The item data of the selection in `*value`; FALSE, and `*value` as it was,
// when the combo has no selection.
BOOL ReadComboChoice(HWND combo, LONG* value);

// The field takes the item data of the selection, cut to the field's width;
// a combo without a selection leaves the field as it is.
template <typename Field>
void StoreComboValue(HWND combo, Field* field) {
  LONG value = 0;
  if (field != nullptr && ReadComboChoice(combo, &value)) *field = Field(value);
}

// Byte fields compare unsigned, 16-bit fields signed.
inline LONG FieldValue(BYTE field) { return field; }
inline LONG FieldValue(SHORT field) { return field; }

}  // namespace vx::ddproc
