// The fields the module's feature rows bind to: the rows built for the model
// that is the module's, bound to a scratch record, each with its feature's
// name and the settings-text key of the field it sets. Read by the tests that
// hold the choice table against the pages, with the reading of a field by its
// key.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include <vx/default_settings.h>

#include <dproc/feature_table.h>
#include <dproc/settings_sections.h>

namespace vx_test {

// The settings-text key of the integer field at `offset`; empty when none.
inline std::string SettingKeyAt(size_t offset) {
  const vx::dproc::SettingKeyRow* rows = vx::dproc::OemDevKeyTable();
  for (DWORD i = 0; i < vx::dproc::OemDevKeyCount(); ++i)
    if (rows[i].offset == offset && rows[i].width <= vx::dproc::kWidthS4) return rows[i].key;
  return {};
}

// The settings-text row of `key`; null for a key of no field.
inline const vx::dproc::SettingKeyRow* SettingKeyRowOf(const std::string& key) {
  const vx::dproc::SettingKeyRow* rows = vx::dproc::OemDevKeyTable();
  for (DWORD i = 0; i < vx::dproc::OemDevKeyCount(); ++i)
    if (key == rows[i].key) return &rows[i];
  return nullptr;
}

// The integer field of `row` in `settings`, widened by its width (the record
// is packed: read byte by byte).
inline LONG FieldValue(const OEMDEV& settings, const vx::dproc::SettingKeyRow& row) {
  const BYTE* at = reinterpret_cast<const BYTE*>(&settings) + row.offset;
  switch (row.width) {
    case vx::dproc::kWidthU1: return *at;
    case vx::dproc::kWidthS1: return static_cast<signed char>(*at);
    case vx::dproc::kWidthU2: return WORD(at[0] | at[1] << 8);
    case vx::dproc::kWidthS2: return SHORT(at[0] | at[1] << 8);
    default: {
      LONG value = 0;
      std::memcpy(&value, at, sizeof value);
      return value;
    }
  }
}

struct BoundField {
  const vx::dproc::FeatureRecord* row;
  std::string feature, key;  // key empty: a field of no settings-text key
};

// Every feature row whose value lies in the record, after building the rows
// afresh; the rows stay the module's until FreeFeatureRecords.
inline std::vector<BoundField> BindModuleFeatureFields() {
  using namespace vx::dproc;
  FreeFeatureRecords();
  BuildModuleFeatureRecords();
  FeatureRecord* rows = ModuleFeatureRecords();
  std::vector<BoundField> fields;
  if (rows == nullptr) return fields;
  // The trays carry their keys, as the defaults give them, so that the
  // media rows of each tray bind on a model without media details.
  OEMDEV settings{};
  settings.nOrientation = 1;
  vx::FillTrayMediaRecords(ModuleDeviceModel(), &settings);
  DevOption options{};
  BindFeaturesToDMode(nullptr, 0, -1, rows, &settings, &options, nullptr);
  const BYTE* begin = reinterpret_cast<const BYTE*>(&settings);
  for (int i = 0; rows[i].szFeature[0] != 0; ++i) {
    const auto* value = static_cast<const BYTE*>(rows[i].pValue);
    if (value < begin || value >= begin + sizeof settings) continue;
    std::string feature;
    for (const WCHAR* c = rows[i].szFeature; *c != 0; ++c) feature += char(*c);
    fields.push_back({&rows[i], feature, SettingKeyAt(size_t(value - begin))});
  }
  return fields;
}

}  // namespace vx_test
