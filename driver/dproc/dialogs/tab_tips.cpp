// The tab tooltip table and the tab control's tooltip window.
#include <cstring>

#include <plat/commctrl.h>
#include <plat/prsht.h>
#include <vx/text_field.h>

#include <dproc/tab_tips.h>
#include <dproc/text_loaders.h>

namespace vx::dproc {
namespace {

// Gives the tabs of a property sheet their tooltips. Each table row names where a tab's title and
// its tip lines are found in a VpdFile; loading fills in both texts, and the window step then
// picks the row whose loaded title equals the caption a tab shows. The texts must therefore be
// loaded first: a row whose title is still empty matches no tab.
constexpr DWORD kKeyCompareLength = 31;
constexpr DWORD kTipLineUnits = 256;  // 255 characters and the terminator
constexpr int kTabTextUnits = 256;
constexpr int kInitialDelay = 0, kVisibleTime = 30000, kMaxTipWidth = 1024;

TabTipRow g_rows[kTabTipRows] = {
    {"Property_1", "Prop_Basic", {}, "Tab_Prop_Basic", {}},
    {"Property_2", "Prop_Layout", {}, "Tab_Prop_Layout", {}},
    {"Property_12", "Prop_Finisher", {}, "Tab_Prop_FinishingPage", {}},
    {"Property_3", "Prop_CoverPage", {}, "Tab_Prop_CoverPage", {}},
    {"Property_4", "Prop_WatermarksForms", {}, "Tab_Prop_WatermarksForms", {}},
    {"Property_6", "Prop_Quality", {}, "Tab_Prop_Quality", {}},
    {"Property_Other", "Prop_Other", {}, "Tab_Prop_Other", {}},
    {"Property_13", "Prop_Initialize", {}, "Tab_Prop_Initialize", {}},
};

// Both keys pass through 32-byte buffers, so at most 31 characters of each take part in the
// comparison.
bool KeyMatches(LPCSTR key, LPCSTR wanted) {
  CHAR a[kKeyCompareLength + 1] = {}, b[kKeyCompareLength + 1] = {};
  CopyTextField(a, sizeof a, key);
  CopyTextField(b, sizeof b, wanted);
  return VpdKeyEquals(a, b);
}

// The walk does not stop at a match, so a later item with the same key is read into the title
// again.
void LoadTitle(VpdFile* file, TabTipRow& row) {
  ForEachChainedItem(file, row.szTitleSection, [&](const VpdStringItem& item) {
    CHAR key[kVpdKeyTextCapacity];
    VpdReadKeyText(file, item.dwKey, key);
    if (KeyMatches(key, row.szTitleKey)) ReadDisplayText(file, item.dwDisplay, row.szTitle, kTabTitleUnits);
  });
}

// Puts a CR LF before the line unless the text is still empty. One unit is held back for the
// terminator, so characters that no longer fit are dropped and the text stays terminated.
void Append(WCHAR (&text)[kTabTipUnits], LPCWSTR line) {
  DWORD length = 0;
  while (text[length] != 0) ++length;
  auto put = [&](WCHAR c) {
    if (length + 1 < kTabTipUnits) text[length++] = c;
  };
  if (length > 0) put(u'\r'), put(u'\n');
  for (DWORD i = 0; line[i] != 0; ++i) put(line[i]);
  text[length] = 0;
}

void LoadTip(VpdFile* file, TabTipRow& row) {
  // Append continues whatever text is there, so without this a second load would add the same
  // lines again.
  std::memset(row.szTip, 0, sizeof(row.szTip));
  ForEachChainedItem(file, row.szTipSection, [&](const VpdStringItem& item) {
    WCHAR line[kTipLineUnits] = {};
    if (ReadDisplayText(file, item.dwDisplay, line, kTipLineUnits) && line[0] != 0) Append(row.szTip, line);
  });
}

const TabTipRow* RowOfTitle(LPCWSTR title) {
  for (const TabTipRow& row : g_rows)
    if (row.szTitle[0] != 0 && lstrcmpW(row.szTitle, title) == 0) return &row;
  return nullptr;
}

}  // namespace

TabTipRow* ModuleTabTips() { return g_rows; }

void PropSheet_LoadTabTipTexts(VpdFile* file) {
  for (TabTipRow& row : g_rows) LoadTitle(file, row);
  for (TabTipRow& row : g_rows) LoadTip(file, row);
}

void PropSheet_InitTabTips(HWND page) {
  HWND sheet = GetParent(page);
  HWND tab = sheet == nullptr ? nullptr : PropSheet_GetTabControl(sheet);
  if (tab == nullptr) return;
  INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_TAB_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&init);
  // RunDocPage comes here at the WM_INITDIALOG of each page, but the pages share one tab control.
  // Once it has a tooltip window, later calls stop here and add no second set of tools.
  if (SendMessageW(tab, TCM_GETTOOLTIPS, 0, 0) != 0) return;
  HWND tooltip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, sheet, nullptr, nullptr, nullptr);
  if (tooltip == nullptr) return;
  SendMessageW(tooltip, TTM_SETDELAYTIME, TTDT_INITIAL, kInitialDelay);
  SendMessageW(tooltip, TTM_SETDELAYTIME, TTDT_AUTOPOP, kVisibleTime);
  SendMessageW(tooltip, TTM_SETMAXTIPWIDTH, 0, kMaxTipWidth);
  SendMessageW(tab, TCM_SETTOOLTIPS, reinterpret_cast<WPARAM>(tooltip), 0);
  const LRESULT count = SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    WCHAR text[kTabTextUnits] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = kTabTextUnits;
    RECT rect{};
    // A tab whose caption or rectangle can't be read goes without a tip; the rest are still
    // handled.
    if (!SendMessageW(tab, TCM_GETITEMW, WPARAM(i), reinterpret_cast<LPARAM>(&item)) ||
        !SendMessageW(tab, TCM_GETITEMRECT, WPARAM(i), reinterpret_cast<LPARAM>(&rect)))
      continue;
    const TabTipRow* row = RowOfTitle(text);
    if (row == nullptr) continue;
    TOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = tab;
    // The tool is an area of the tab control, not a window of its own, so the tab's index serves
    // as its id. The rectangle is the one the tab has now; it is not updated here if the tabs move
    // later.
    tool.uId = UINT_PTR(i);
    tool.rect = rect;
    tool.lpszText = const_cast<LPWSTR>(row->szTip);
    SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

}  // namespace vx::dproc
