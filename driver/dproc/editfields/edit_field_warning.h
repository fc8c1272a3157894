// The warnings of the edit-field checks: a message box built from the
// "MessageStr" entries a definition names, then the focus back to the field.
#pragma once

#include <initializer_list>

#include <dproc/data_format.h>
#include <dproc/edit_fields.h>

namespace vx::dproc::editfield {

// Caption entry, text entry followed by the format entry filled with
// `values`; always FALSE.
BOOL Warn(HWND dialog, LONG control, LONG caption, LONG text, LONG format, std::initializer_list<FormatValue> values);
// The range warning of the mode block, with the bounds in the display unit.
BOOL RangeWarning(HWND dialog, LONG control, const EditFieldDef& def, LONG field_unit, LONG display_unit);
// `value` (display unit) lies outside the definition's range converted to it.
bool OutOfRange(const EditFieldDef& def, LONG value, LONG field_unit, LONG display_unit);

}  // namespace vx::dproc::editfield
