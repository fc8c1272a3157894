// The setting-list panel: its tabs and columns, the bundle of a row and the
// fill of the list view for the selected tab.
#include <cstring>

#include <plat/commctrl.h>
#include <plat/memory.h>
#include <plat/text.h>
#include <vx/device_model.h>
#include <vx/page_services.h>

#include <dproc/common_helpers.h>
#include <dproc/device_vpd.h>
#include <dproc/setting_list.h>

#include "setting_list_rows.h"

namespace vx::dproc {
namespace {

using namespace setting_list;

// Shows the settings of one preset in a list view, one tab at a time. SettingList_InitTabs and
// SettingList_InitColumns prepare the controls, SettingList_BuildBundle expands a preset, and
// SettingList_Fill replaces the rows for the selected tab. The tab's number travels from kTabs
// into the control's item data and back, and then picks the entry of kFillers. The tabs must
// therefore exist before the first fill, and the numbers must match the order of kFillers.
struct TabRow {
  LONG param;
  LPCSTR section;  // the page's string set
  LPCSTR key;      // its caption
};
constexpr TabRow kTabs[] = {
    {kSettingTabBasic, "Property_1", "Prop_Basic"},
    {kSettingTabLayout, "Property_2", "Prop_Layout"},
    {kSettingTabFinisher, "Property_12", "Prop_Finisher"},
    {kSettingTabCover, "Property_3", "Prop_CoverPage"},
    {kSettingTabWatermarks, "Property_4", "Prop_WatermarksForms"},
    {kSettingTabQuality, "Property_6", "Prop_Quality"},
    {kSettingTabOther, "Property_Other", "Prop_Other"},
};

constexpr LPCSTR kColumnKeys[] = {"EditEasy_Control", "EditEasy_Value1", "EditEasy_Value2"};
// Only the first two columns have a fixed starting width; the third gets what is left of the
// client area.
constexpr int kColumnWidths[] = {150, 100};

// Drops each '&' that another character follows.
void RemoveMnemonics(LPWSTR text) {
  // Works in place, as the output never gets ahead of the input. "&Basic" becomes "Basic", "A&&B"
  // becomes "A&B", and a single '&' at the very end stays.
  LPWSTR out = text;
  for (LPCWSTR in = text; *in != 0; ++in) {
    if (*in == u'&' && in[1] != 0) ++in;
    *out++ = *in;
  }
  *out = 0;
}

void DataText(LPCSTR section, LPCSTR key, LPWSTR out, DWORD capacity) {
  out[0] = 0;
  SetDispStringSingle(ThisModuleInstance(), section, key, out, capacity);
}

// Each column as wide as its widest text or its header.
void AutosizeColumns(HWND list) {
  // For the last column this setting also takes up the remaining width of the list view.
  for (int column = 0; column < 3; ++column)
    SendMessageW(list, LVM_SETCOLUMNWIDTH, WPARAM(column), LVSCW_AUTOSIZE_USEHEADER);
}

// Separator rows get dashes in each column that carries text elsewhere.
void DashFill(HWND list) {
  const int rows = int(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  WCHAR dashes[kSettingListDashes + 1];
  for (int i = 0; i < kSettingListDashes; ++i) dashes[i] = u'-';
  dashes[kSettingListDashes] = 0;
  // Each column takes two passes: the first finds out whether it has both a separator row and text
  // in some other row, the second writes the dashes. An item parameter of 1 marks a separator.
  for (int column = 0; column < 3; ++column) {
    bool separator = false, text = false;
    for (int row = 0; row < rows; ++row) {
      WCHAR buffer[kSettingListTextUnits] = {};
      LVITEMW item{};
      item.mask = LVIF_TEXT | LVIF_PARAM;
      item.iItem = row;
      item.iSubItem = column;
      item.pszText = buffer;
      item.cchTextMax = int(kSettingListTextUnits);
      SendMessageW(list, LVM_GETITEMW, 0, LPARAM(&item));
      if (item.lParam == 1)
        separator = true;
      else if (buffer[0] != 0)
        text = true;
    }
    // A column whose ordinary rows are all empty stays blank on the separator rows too.
    if (!separator || !text) continue;
    for (int row = 0; row < rows; ++row) {
      LVITEMW item{};
      item.mask = LVIF_PARAM;
      item.iItem = row;
      SendMessageW(list, LVM_GETITEMW, 0, LPARAM(&item));
      if (item.lParam != 1) continue;
      LVITEMW text_item{};
      text_item.iSubItem = column;
      text_item.pszText = dashes;
      SendMessageW(list, LVM_SETITEMTEXTW, WPARAM(row), LPARAM(&text_item));
    }
  }
}

using Filler = void (*)(const FillContext&);
// Indexed by the tab number minus one, so the order here must follow the kSettingTab values.
constexpr Filler kFillers[] = {FillBasic,      FillLayout,  FillFinisher, FillCover,
                               FillWatermarks, FillQuality, FillOther};

}  // namespace

void SettingList_InitTabs(HWND tabs) {
  if (tabs == nullptr) return;
  for (size_t i = 0; i < std::size(kTabs); ++i) {
    WCHAR caption[kSettingListTextUnits];
    DataText(kTabs[i].section, kTabs[i].key, caption, kSettingListTextUnits);
    RemoveMnemonics(caption);
    TCITEMW item{};
    item.mask = TCIF_TEXT | TCIF_PARAM;
    item.pszText = caption;
    item.lParam = kTabs[i].param;
    SendMessageW(tabs, TCM_INSERTITEMW, WPARAM(i), LPARAM(&item));
  }
}

void SettingList_InitColumns(HWND list) {
  if (list == nullptr) return;
  RECT client{};
  GetClientRect(list, &client);
  for (int column = 0; column < 3; ++column) {
    WCHAR header[kSettingListTextUnits];
    DataText("Dlg_EditEasySet", kColumnKeys[column], header, kSettingListTextUnits);
    LVCOLUMNW entry{};
    entry.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    entry.fmt = LVCFMT_LEFT;
    entry.pszText = header;
    entry.iSubItem = column;
    // 250 is the sum of the two fixed widths: a client width of 400 leaves 150 for the third
    // column, and one below 250 gives 0 instead of a negative width.
    const LONG rest = client.right - client.left - 250;
    entry.cx = column < 2 ? kColumnWidths[column] : (rest > 0 ? rest : 0);
    SendMessageW(list, LVM_INSERTCOLUMNW, WPARAM(column), LPARAM(&entry));
  }
  SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL, LPARAM(CreateStateImageList()));
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
}

// Every restore flag is set, so the expansion does not depend on which groups the preset was saved
// to restore. This is done on a copy of the header, which leaves the node itself unchanged.
SettingsBundle* SettingList_BuildBundle(HANDLE printer, const EasySetNode* node, OEMDEV* settings) {
  if (node == nullptr || settings == nullptr) return nullptr;
  EasySetHeader header = node->Header;
  std::memset(header.byRestore, 1, sizeof header.byRestore);
  return EasySet_Expand(printer, header, node->pText, settings);
}

// Each early return comes before the rows are deleted, so the list then keeps what it was showing.
void SettingList_Fill(HWND dialog, const PageContext* page, const SettingsBundle* bundle) {
  if (bundle == nullptr || bundle->pOemDev == nullptr) return;
  HWND tabs = GetDlgItem(dialog, kSettingListTabs);
  HWND list = GetDlgItem(dialog, kSettingListView);
  if (tabs == nullptr || list == nullptr) return;
  TCITEMW tab{};
  tab.mask = TCIF_PARAM;
  const LRESULT selected = SendMessageW(tabs, TCM_GETCURSEL, 0, 0);
  if (selected < 0 || !SendMessageW(tabs, TCM_GETITEMW, WPARAM(selected), LPARAM(&tab))) return;
  // Guards the index into kFillers below.
  if (tab.lParam < kSettingTabBasic || tab.lParam > kSettingTabOther) return;
  // With no device model loaded, an all-zero one lets the row tests read its fields without null
  // checks; each switch then reads as off.
  static const DeviceModel kNoModel{};
  const DeviceModel* model = ModuleDeviceModel() != nullptr ? ModuleDeviceModel() : &kNoModel;
  const FillContext context{list, page, model, bundle, *bundle->pOemDev};
  // Redrawing must be turned on again below, so no return may be added in between. The final
  // InvalidateRect paints what changed meanwhile.
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  kFillers[tab.lParam - 1](context);
  AutosizeColumns(list);
  // Runs after the columns are sized, so the dashes don't widen them.
  if (tab.lParam == kSettingTabWatermarks || tab.lParam == kSettingTabQuality) DashFill(list);
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

}  // namespace vx::dproc
