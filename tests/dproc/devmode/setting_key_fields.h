// The integer field of a settings-text key row in a record, for the tests of
// the choice table and of the record check.
#pragma once

#include <dproc/settings_sections.h>

namespace vx_test {

// The integer field of `row` in `settings`, widened by its width.
inline LONG FieldValue(const OEMDEV& settings, const vx::dproc::SettingKeyRow& row) {
  return vx::dproc::ReadSettingInteger(reinterpret_cast<const BYTE*>(&settings) + row.offset, row.width);
}

}  // namespace vx_test
