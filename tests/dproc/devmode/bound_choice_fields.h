// The fields the module's feature rows bind to: the rows built for the model
// that is the module's, bound to a scratch record, each with its feature's
// name and the settings-text key of the field it sets. Read by the tests that
// hold the choice table against the pages.
#pragma once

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
    if (rows[i].offset == offset && vx::dproc::IsIntegerSetting(rows[i])) return rows[i].key;
  return {};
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
