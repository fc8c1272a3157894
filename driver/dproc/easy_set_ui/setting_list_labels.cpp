// The label table of the setting list: the section "Easy_ShowSetting" of
// VORMEX_D.VPD read once per Edit dialog.
#include <cstring>
#include <vector>

#include <plat/text.h>
#include <vx/display_text.h>
#include <vx/page_services.h>
#include <vx/vpd_version.h>

#include <dproc/setting_list.h>
#include <dproc/text_loaders.h>

namespace vx::dproc {
namespace {

// Keeps pairs of key and display text in one static vector, filled by SettingList_LoadLabels and
// searched by SettingList_GetLabel. Loading empties the table first, so if the file can't be found
// or opened, lookups give an empty text. Rows hold their own copies and need nothing from the file
// once it is closed.
struct LabelRow {
  CHAR key[kSettingListTextUnits];
  WCHAR text[kSettingListTextUnits];
};

std::vector<LabelRow>& Labels() {
  static std::vector<LabelRow> labels;
  return labels;
}

}  // namespace

void SettingList_LoadLabels() {
  SettingList_FreeLabels();
  WCHAR path[MAX_PATH];
  if (!VpdDataFilePath(ThisModuleInstance(), u"VORMEX_D.VPD", path, MAX_PATH)) return;
  VpdFile* file = VpdOpen(path, VPD_OPEN_FROM_FILE);
  if (file == nullptr) return;
  ForEachChainedItem(file, "Easy_ShowSetting", [&](const VpdStringItem& item) {
    LabelRow row{};
    CHAR key[kVpdKeyTextCapacity] = {};
    VpdReadKeyText(file, item.dwKey, key);
    std::memcpy(row.key, key, sizeof row.key);
    row.key[kSettingListTextUnits - 1] = 0;
    ReadDisplayText(file, item.dwDisplay, row.text, kSettingListTextUnits);
    Labels().push_back(row);
  });
  VpdClose(file);
}

// Swapping with a temporary releases the memory too, which clear() need not do.
void SettingList_FreeLabels() { std::vector<LabelRow>().swap(Labels()); }

void SettingList_GetLabel(LPCSTR key, LPWSTR buffer) {
  buffer[0] = 0;
  if (key == nullptr) return;
  for (const LabelRow& row : Labels()) {
    // Case is ignored, and the first of several equal keys wins.
    if (lstrcmpiA(row.key, key) != 0) continue;
    lstrcpynW(buffer, row.text, int(kSettingListTextUnits));
    return;
  }
}

}  // namespace vx::dproc
