// The setting-list panel of the Edit Easy Set dialog: a tab control (1915)
// with one tab per document page and a three-column report list view (1916)
// that lists, for a preset, the settings of the chosen page as label, first
// value and second value, with check-box marks for switches. The labels and
// many values are texts of the data file's section "Easy_ShowSetting",
// looked up by key; the panel reads a private, fully expanded copy of the
// preset (its bundle), so it shows what the preset holds.
#pragma once

#include <plat/types.h>
#include <plat/winuser.h>
#include <vx/oemdev.h>
#include <vx/page_context.h>

#include <dproc/easy_set.h>

namespace vx::dproc {

inline constexpr int kSettingListTabs = 1915;
inline constexpr int kSettingListView = 1916;
inline constexpr DWORD kSettingListTextUnits = 260;  // labels and values: at most 259 characters
inline constexpr int kSettingListDashes = 60;

// The tabs' item parameters, in tab order.
enum SettingListTab : LONG {
  kSettingTabBasic = 1,
  kSettingTabLayout = 2,
  kSettingTabFinisher = 3,
  kSettingTabCover = 4,
  kSettingTabWatermarks = 5,
  kSettingTabQuality = 6,
  kSettingTabOther = 7,
};

// The module's label table of "Easy_ShowSetting" in VORMEX_D.VPD beside the
// module: loaded when the Edit dialog starts (a previous table freed first),
// freed when it closes. A missing file or section leaves it empty.
void SettingList_LoadLabels();
void SettingList_FreeLabels();
// The text of the first row whose key equals `key` (case ignored), cut to
// 259 characters, else empty.
void SettingList_GetLabel(LPCSTR key, LPWSTR buffer);

// Called once when the Edit dialog starts: the seven tabs with the page
// captions, and the three columns with the state image list.
void SettingList_InitTabs(HWND tabs);
void SettingList_InitColumns(HWND list);

// The bundle of a preset: a copy of its header with all eight restore flags
// set, expanded over `settings` (the row's own copy of the live record,
// which it keeps). Null when the preset cannot be expanded. The caller frees
// it with SettingsBundle_FreeLists and GlobalFree.
SettingsBundle* SettingList_BuildBundle(HANDLE printer, const EasySetNode* node, OEMDEV* settings);

// Refills the list view of `dialog` for the selected tab from `bundle`, the
// current row's; without a bundle the list stays as it is.
void SettingList_Fill(HWND dialog, const PageContext* page, const SettingsBundle* bundle);

}  // namespace vx::dproc
