// A field of the settings text by its key: its row in the key table, whether
// it holds an integer, and its value in a record. Read by the tests of the
// choice table and of the record check.
#pragma once

#include <cstring>
#include <string>

#include <dproc/settings_sections.h>

namespace vx_test {

// The row holds an integer field (not a text).
inline bool IsIntegerField(const vx::dproc::SettingKeyRow &row) {
  return row.width <= vx::dproc::kWidthS4;
}

// The settings-text row of `key`; null for a key of no field.
inline const vx::dproc::SettingKeyRow *SettingKeyRowOf(const std::string &key) {
  const vx::dproc::SettingKeyRow *rows = vx::dproc::OemDevKeyTable();
  for (DWORD i = 0; i < vx::dproc::OemDevKeyCount(); ++i)
    if (key == rows[i].key)
      return &rows[i];
  return nullptr;
}

// The integer field of `row` in `settings`, widened by its width (the record
// is packed: read byte by byte).
inline LONG FieldValue(const OEMDEV &settings,
                       const vx::dproc::SettingKeyRow &row) {
  const BYTE *at = reinterpret_cast<const BYTE *>(&settings) + row.offset;
  switch (row.width) {
  case vx::dproc::kWidthU1:
    return *at;
  case vx::dproc::kWidthS1:
    return static_cast<signed char>(*at);
  case vx::dproc::kWidthU2:
    return WORD(at[0] | at[1] << 8);
  case vx::dproc::kWidthS2:
    return SHORT(at[0] | at[1] << 8);
  default: {
    LONG value = 0;
    std::memcpy(&value, at, sizeof value);
    return value;
  }
  }
}

} // namespace vx_test
