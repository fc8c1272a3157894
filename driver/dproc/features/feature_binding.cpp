// BindFeaturesToDMode: before every constraint pass, each feature row is
// pointed at the live field that holds its value.
#include <array>
#include <cstring>
#include <vector>

#include <plat/codepage.h>
#include <plat/text.h>
#include <plat/winuser.h>
#include <vx/custom_paper.h>

#include <dproc/device_procedures.h>
#include <dproc/feature_table.h>
#include <dproc/page_helpers.h>

#include "oemdev_bindings.h"

namespace vx::dproc {
namespace {

constexpr int kCustomPaperListControl = 1547;

// The row's name against an 8-bit name of the tables, case ignored, the
// whole text (the names are plain ASCII, as are the rows' names).
bool NameIs(const FeatureRecord& row, LPCSTR name) {
  WCHAR wide[kFeatureNameUnits + 1] = {};
  for (DWORD i = 0; i < kFeatureNameUnits && name[i] != 0; ++i) wide[i] = WCHAR(BYTE(name[i]));
  return _wcsnicmp(row.szFeature, wide, kFeatureNameUnits) == 0;
}

void Bind(FeatureRecord& row, void* value, LONG width) {
  row.pValue = value;
  row.nWidth = width;
}

WCHAR AsciiLower(WCHAR c) { return c >= u'A' && c <= u'Z' ? WCHAR(c + 32) : c; }

// The table's entries by the first letter of their name (ASCII, case
// ignored), each list in table order, so that a row is compared only with
// the entries that can carry its name. Empty when a name of the table does
// not begin with an ASCII letter or digit: the rows then walk the whole table.
struct BindingBuckets {
  std::array<std::vector<const OemBinding*>, 128> lists;
  bool usable = true;
};

const BindingBuckets& Buckets() {
  static const BindingBuckets buckets = [] {
    BindingBuckets b;
    for (const OemBinding* entry = OemDevBindings(); entry->name != nullptr; ++entry) {
      const BYTE first = BYTE(entry->name[0]);
      if (first == 0 || first >= 0x80) b.usable = false;
      if (b.usable) b.lists[AsciiLower(first)].push_back(entry);
    }
    return b;
  }();
  return buckets;
}

void BindOemDevRow(FeatureRecord& row, const BindContext& context) {
  auto bind = [&](const OemBinding* entry) {
    if (!NameIs(row, entry->name)) return;
    const BoundField field = entry->locate(context);
    if (field.value != nullptr) Bind(row, field.value, field.width);
  };
  const BindingBuckets& buckets = Buckets();
  const WCHAR first = AsciiLower(row.szFeature[0]);
  if (buckets.usable && first < 0x80) {
    for (const OemBinding* entry : buckets.lists[first]) bind(entry);
    return;
  }
  for (const OemBinding* entry = OemDevBindings(); entry->name != nullptr; ++entry) bind(entry);
}

// The rows' binding-edge row is named after the list of the record's sheet
// before this (on the module's rows by SelectBindingEdgeFeatureList).
void BindOemDev(FeatureRecord* rows, OEMDEV* settings, LONG auto_tray_media) {
  const DeviceModel* model = ModuleDeviceModel();
  if (model == nullptr) return;
  const BindContext context{model, settings, auto_tray_media};
  const LPCSTR edge_name = BindingEdgeListName(model, settings);
  for (FeatureRecord* row = rows; row->szFeature[0] != 0; ++row) {
    if (row->bDynamic) continue;
    BindOemDevRow(*row, context);
    if (NameIs(*row, edge_name)) Bind(*row, reinterpret_cast<BYTE*>(settings) + offsetof(OEMDEV, nBinding), 4);
  }
}

// The device option whose keyword the row carries, -1 when none.
LONG DeviceOptionIndex(const FeatureRecord& row) {
  LONG index = 0;
  for (const DeviceOptionRow* option = ModuleDeviceOptionList(); option != nullptr && option->szKeyword[0] != 0;
       ++option, ++index) {
    // Widened as the row's name was, from the ANSI code page.
    CHAR keyword[kOptionKeywordSize];
    std::memcpy(keyword, option->szKeyword, sizeof(keyword));
    keyword[sizeof(keyword) - 1] = 0;
    WCHAR wide[kFeatureNameUnits] = {};
    MultiByteToWideChar(CP_ACP, 0, keyword, -1, wide, int(kFeatureNameUnits - 1));
    if (_wcsnicmp(row.szFeature, wide, kFeatureNameUnits) == 0) return index;
  }
  return -1;
}

void BindDevOption(FeatureRecord* rows, DevOption* options) {
  BYTE* base = reinterpret_cast<BYTE*>(options);
  struct Field {
    LPCSTR name;
    size_t offset;  // 0: the row only gets the device-setting flag
    LONG width;
  };
  static const Field fields[] = {
      {"Orvanta", offsetof(DevOption, Orvanta), 4},
      {"AutoAcquisition", offsetof(DevOption, AutoAcquisition), 5},
      {"DestCustomize", offsetof(DevOption, CustomAcquisition), 4},
      {"EMFSpool", offsetof(DevOption, EMFSpool), 5},
      {"DisplayConstMsg", offsetof(DevOption, DisplayConstMsg), 5},
      {"UseServerForm", offsetof(DevOption, UseServerForm), 5},
      {"FirstSheetAll", offsetof(DevOption, FirstSheetAll), 5},
      {"HardSecurityMode", offsetof(DevOption, HardSecurityMode), 5},
      {"RefreshOption", 0, 0},  {"AcquisitionSetting", 0, 0}, {"StartUp", 0, 0},   {"DestPrinterName_op", 0, 0},
      {"CustomPaperList", 0, 0}, {"Paper_Add", 0, 0},         {"Paper_Del", 0, 0}, {"Paper_Name", 0, 0},
      {"Paper_Unit", 0, 0},
  };
  for (FeatureRecord* row = rows; row->szFeature[0] != 0; ++row) {
    if (row->bDynamic) continue;
    if (row->bDeviceOption) {
      // DevOption holds 64 choices; options past them have no place to bind.
      const LONG index = DeviceOptionIndex(*row);
      if (index >= 0 && index < DEVOPTION_MAX_OPTIONS) {
        Bind(*row, base + offsetof(DevOption, Option) + index * sizeof(DWORD), 8);
        row->bDeviceSetting = 1;
      }
      continue;
    }
    for (const Field& field : fields) {
      if (!NameIs(*row, field.name)) continue;
      if (field.offset != 0) Bind(*row, base + field.offset, field.width);
      row->bDeviceSetting = 1;
    }
  }
}

void BindCustomPaper(HWND dialog, FeatureRecord* rows) {
  if (dialog == nullptr || GetDlgItem(dialog, kCustomPaperListControl) == nullptr) return;
  auto* paper = static_cast<CustomPaperEntry*>(GetSelectedCustomPaper(dialog));
  if (paper == nullptr) return;
  BYTE* base = reinterpret_cast<BYTE*>(paper);
  for (FeatureRecord* row = rows; row->szFeature[0] != 0; ++row) {
    if (row->bDynamic) continue;
    if (NameIs(*row, "Paper_Width")) Bind(*row, base + offsetof(CustomPaperEntry, nWidth), 8);
    else if (NameIs(*row, "Paper_Length")) Bind(*row, base + offsetof(CustomPaperEntry, nLength), 8);
    else continue;
    row->bDeviceSetting = 1;
  }
}

void BindDynamic(FeatureRecord* rows, OEMDEV* settings, DevOption* options) {
  using ValuePtr = void* (*)(LPCWSTR, OEMDEV*, DevOption*, LONG*);
  auto entry = DeviceEntry<ValuePtr>(kDDProc_FeatureNameValuePtr);
  if (entry == nullptr) return;
  for (FeatureRecord* row = rows; row->szFeature[0] != 0; ++row) {
    if (!row->bDynamic) continue;
    LONG width = 0;
    void* value = entry(row->szFeature, settings, options, &width);
    if (value != nullptr) Bind(*row, value, width);
  }
}

}  // namespace

LONG& AutoTrayMediaBinding() {
  static LONG binding = 0;
  return binding;
}

void BindFeaturesToDMode(HWND dialog, WORD changed_control, LONG feature_index, FeatureRecord* rows,
                         OEMDEV* settings, DevOption* options, const PageWork* work) {
  if (rows == nullptr) return;
  for (FeatureRecord* row = rows; row->szFeature[0] != 0; ++row) Bind(*row, nullptr, 0);
  if (settings != nullptr && feature_index < 0) {
    const DeviceModel* model = ModuleDeviceModel();
    if (model != nullptr && model->nBindingEdge4) SelectBindingEdgeFeatureList(settings);
    BindOemDev(rows, settings, AutoTrayMediaBinding());
  }
  if (options != nullptr) BindDevOption(rows, options);
  if (work != nullptr && changed_control != 0) BindCustomPaper(dialog, rows);
  BindDynamic(rows, settings, options);
}

void BindFeaturesToRecord(FeatureRecord* rows, OEMDEV* settings, DevOption* options, LONG auto_tray_media) {
  if (rows == nullptr) return;
  for (FeatureRecord* row = rows; row->szFeature[0] != 0; ++row) Bind(*row, nullptr, 0);
  if (settings != nullptr) {
    NameBindingEdgeRow(rows, BindingEdgeListName(ModuleDeviceModel(), settings));
    BindOemDev(rows, settings, auto_tray_media);
  }
  if (options != nullptr) BindDevOption(rows, options);
  BindDynamic(rows, settings, options);
}

}  // namespace vx::dproc
