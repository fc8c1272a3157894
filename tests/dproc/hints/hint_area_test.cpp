// The hint area, the stop-icon bitmaps and the tooltips, with the module's
// own tables, the templates of VORMEX_S and the bitmaps of VORMEX_R.
#include <cstring>
#include <string>
#include <vector>

#include <plat/commctrl.h>
#include <plat/memory.h>
#include <plat/resources.h>
#include <plat/wingdi.h>
#include <vx/device_model.h>

#include <dproc/constraint_engine.h>
#include <dproc/hints_tooltips.h>
#include <dproc/message_tables.h>
#include <dproc/module_state.h>

#include "page_test_support.h"
#include "sheet_state_fixture.h"

namespace {

using namespace vx::dproc;

constexpr int kStopIcon = 1548;  // a stop icon of the Custom Paper Setting template

bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

StopIconEntry* EntryOf(LONG control) {
  for (StopIconEntry* e = StopIconTable(); e->nCtrlId != 0; ++e)
    if (e->nCtrlId == control) return e;
  return nullptr;
}

class HintArea : public pagetest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    templates_ = pagetest::LoadDist("VORMEX_S.DLL");
    images_ = pagetest::LoadDist("VORMEX_R.DLL");
    ASSERT_NE(templates_, nullptr);
    ASSERT_NE(images_, nullptr);
    Module().hImageResources = images_;
    std::memset(&model_, 0, sizeof model_);
    ModuleDeviceModel() = &model_;
    AllocateHintBlocks();
  }
  void TearDown() override {
    DestroyStopIconTooltips();
    for (StopIconEntry* e = StopIconTable(); e->nCtrlId != 0; ++e) e->bShown = 0, e->szText[0] = 0;
    FreeHintBlocks();
    for (HGLOBAL& table : Module().messageTables) {
      if (table != nullptr) GlobalFree(table);
      table = nullptr;
    }
    ModuleDeviceModel() = nullptr;
    Module().hImageResources = nullptr;
    FreeLibrary(images_);
    FreeLibrary(templates_);
    UiTest::TearDown();
  }
  static void Fill(MessageTableId id, std::vector<std::pair<int, std::u16string>> texts) {
    HGLOBAL& table = Module().messageTables[id];
    if (table == nullptr) table = AllocateMessageTable();
    auto* entries = static_cast<WCHAR*>(GlobalLock(table));
    for (auto& [n, text] : texts) text.copy(entries + n * kMessageEntryUnits, kMessageEntryUnits - 1);
    GlobalUnlock(table);
  }
  // A dialog template as a shown dialog; a page template (100) as a child of one.
  HWND Open(int id, DLGPROC proc = nullptr) {
    HWND parent = id == 100 ? Open(115) : nullptr;
    HWND dialog = CreateDialogParamW(templates_, MAKEINTRESOURCEW(id), parent, proc, 0);
    EXPECT_NE(dialog, nullptr);
    ShowWindow(dialog, SW_SHOW);
    return dialog;
  }
  static RECT Place(HWND dialog, int id) {
    RECT r{};
    GetWindowRect(GetDlgItem(dialog, id), &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }

  HMODULE templates_ = nullptr, images_ = nullptr;
  DeviceModel model_;
};

// 2286 and 2287 are looked up as 126, 2516 and 2517 as 194 when the overlay
// manager type is 2 (else as 127): 126 and 194 have no hint entry, so the
// special hint shows with the controls where they are.
TEST_F(HintArea, MappedIdsWithoutEntryKeepTheControlsWhereTheyAre) {
  Fill(kHintStr, {{200, u"No form stored."}, {202, u"Enter a file name."}, {262, u"Select profiles."},
                  {261, u"No profile."}});
  HWND dialog = Open(115);
  const RECT place = Place(dialog, 1016), none{};
  DispHintControl(dialog, nullptr, 127);  // entry 127, nothing to say: hidden
  ASSERT_TRUE(Place(dialog, 1016) == none);
  const struct {
    WORD id;
    LONG manager;
    const char16_t* text;
    bool moved;  // to the layout of an entry
  } cases[] = {
      {2286, 0, u"Enter a file name.", false}, {2287, 0, u"No profile.", false},
      {2516, 2, u"No form stored.", false},    {2517, 2, u"Enter a file name.", false},
      {2516, 0, u"No form stored.", true},
  };
  for (const auto& c : cases) {
    model_.nPrinterOverlayMgrType = c.manager;
    DispHintControl(dialog, nullptr, c.id);
    EXPECT_EQ(plat::ui::Text(GetDlgItem(dialog, 1016)), c.text) << c.id;
    EXPECT_TRUE(Place(dialog, 1016) == (c.moved ? place : none)) << c.id;
  }
}

// The profile manager's hint asks whether the printer reported profiles:
// the device lists count, the sheet's stored lists do not.
TEST_F(HintArea, ProfileHintFollowsTheDeviceLists) {
  Fill(kHintStr, {{262, u"Select profiles."}, {261, u"No profile."}});
  vxtest::SheetStateFixture sheet;
  ASSERT_TRUE(sheet.ok());
  PROPSHEETPAGEW page{};
  page.lParam = LPARAM(sheet.state());
  PageWork* work = vx::GetPageWork(&page);
  ASSERT_NE(work, nullptr);
  HWND dialog = Open(115);
  work->nRgbSourceProfiles = work->nSimulationProfiles = work->nDestinationProfiles = 2;
  DispHintControl(dialog, &page, 2287);
  EXPECT_EQ(plat::ui::Text(GetDlgItem(dialog, 1016)), u"No profile.");
  for (int list = 0; list < 3; ++list) {
    work->nRgbSourceDevice = list == 0;
    work->nSimulationDevice = list == 1;
    work->nDestinationDevice = list == 2;
    DispHintControl(dialog, &page, 2287);
    EXPECT_EQ(plat::ui::Text(GetDlgItem(dialog, 1016)), u"Select profiles.");
  }
}

// The composed text is cut at 2,048 characters, the special part at 289.
TEST_F(HintArea, TextsAreCutToTheirCapacities) {
  const std::u16string long_text(280, u'x');
  std::vector<std::pair<int, std::u16string>> texts{{290, long_text + u"\\nsecond line"}};
  for (int n = 2; n < 12; ++n) texts.push_back({n, long_text});
  Fill(kHintStr, texts);
  HintEntry* entry = HintTable();
  while (entry->nDialogId != 115) ++entry;
  auto* numbers = static_cast<LONG*>(GlobalLock(entry->hMessages));
  for (int n = 2; n < 12; ++n) numbers[entry->nCount++] = n;
  GlobalUnlock(entry->hMessages);
  entry->bFilled = 1;
  HWND dialog = Open(115);
  DispHintControl(dialog, nullptr, 2225);  // fewer than 10 custom papers: 290
  const std::u16string shown = plat::ui::Text(GetDlgItem(dialog, 1016));
  ASSERT_EQ(shown.size(), kHintTextUnits - 1);
  EXPECT_EQ(shown.substr(0, 289), (long_text + u"\r\nsecond line").substr(0, 289));
  EXPECT_EQ(shown.substr(289, 2), u"\r\n");
}

// The test's own composite of an entry's bitmaps, through the gdi area's
// AND and XOR copies: `dc` holds the background and receives the result.
void Composite(HDC dc, HMODULE images, WORD image, WORD mask, const RECT& r) {
  HDC memory = CreateCompatibleDC(dc);
  for (auto [id, rop] : {std::pair{mask, DWORD(SRCAND)}, std::pair{image, DWORD(SRCINVERT)}}) {
    HBITMAP bitmap = LoadBitmapW(images, MAKEINTRESOURCEW(id));
    BITMAP info{};
    GetObjectW(bitmap, sizeof info, &info);
    HGDIOBJ old = SelectObject(memory, bitmap);
    StretchBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, memory, 0, 0, info.bmWidth, info.bmHeight, rop);
    SelectObject(memory, old);
    DeleteObject(bitmap);
  }
  DeleteDC(memory);
}

struct Painted {
  std::vector<COLORREF> drawn, expected;
  int draws = 0;
};
Painted g_painted;
HMODULE g_images = nullptr;

INT_PTR CALLBACK StopIconProc(HWND dialog, UINT message, WPARAM, LPARAM lparam) {
  if (message != WM_DRAWITEM) return FALSE;
  const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
  if (item->CtlID != UINT(kStopIcon)) return FALSE;
  const RECT& r = item->rcItem;
  const int w = r.right - r.left, h = r.bottom - r.top;
  // What lies under the icon before it is drawn, composed by the test.
  HDC expected = CreateCompatibleDC(item->hDC);
  HBITMAP surface = CreateCompatibleBitmap(item->hDC, w, h);
  HGDIOBJ old = SelectObject(expected, surface);
  BitBlt(expected, 0, 0, w, h, item->hDC, r.left, r.top, SRCCOPY);
  Composite(expected, g_images, 198, 199, RECT{0, 0, w, h});
  DrawStopInfoIcon(dialog, kStopIcon, item, StopIconTable());
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      g_painted.drawn.push_back(GetPixel(item->hDC, r.left + x, r.top + y));
      g_painted.expected.push_back(GetPixel(expected, x, y));
    }
  }
  SelectObject(expected, old);
  DeleteObject(surface);
  DeleteDC(expected);
  ++g_painted.draws;
  SetWindowLongPtrW(dialog, DWLP_MSGRESULT, TRUE);
  return TRUE;
}

TEST_F(HintArea, ShownStopIconIsItsMaskAndImageComposite) {
  g_painted = {};
  g_images = images_;
  HWND dialog = Open(115, StopIconProc);
  StoreStopIconRect(dialog, StopIconTable());
  StopIconEntry* entry = EntryOf(kStopIcon);
  ASSERT_NE(entry, nullptr);
  ASSERT_EQ(entry->wImage, 198);
  const RECT stored = entry->rcIcon;
  ASSERT_GT(stored.right - stored.left, 0);

  entry->bShown = 1;
  plat::ui::Paint(dialog);
  ASSERT_EQ(g_painted.draws, 1);
  ASSERT_FALSE(g_painted.drawn.empty());
  EXPECT_EQ(g_painted.drawn, g_painted.expected);
  size_t differing = 0;  // the bitmaps did change the pixels
  HBITMAP mask = LoadBitmapW(images_, MAKEINTRESOURCEW(199));
  EXPECT_NE(mask, nullptr);
  DeleteObject(mask);
  for (COLORREF c : g_painted.drawn) differing += c != g_painted.drawn.front();
  EXPECT_GT(differing, 0u);
  EXPECT_TRUE(Place(dialog, kStopIcon) == stored);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, kStopIcon)));

  entry->bShown = 0;  // hidden: no size, disabled, so it cannot be hovered
  DrawStopInfoIcon(dialog, kStopIcon, nullptr, StopIconTable());
  EXPECT_TRUE(Place(dialog, kStopIcon) == RECT{});
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kStopIcon)));
  EXPECT_TRUE(IsStopIconHidden(kStopIcon));
}

TEST_F(HintArea, ToolsCarryTheTextWithLineBreaksAndTheDelays) {
  Fill(kToolChipStr, {{4, u"Collation\\nturns offset off"}});
  HWND dialog = Open(115);
  HWND tooltip = CreateToolTipWnd(dialog);
  ASSERT_NE(tooltip, nullptr);
  AddToolTipFromTable(GetDlgItem(dialog, 1553), tooltip, 4);
  AddToolTipFromTable(GetDlgItem(dialog, 1553), tooltip, -1);      // none
  AddToolTipFromTable(GetDlgItem(dialog, 1553), nullptr, 4);      // no window
  const auto tools = plat::ui::Tools(tooltip);
  ASSERT_EQ(tools.size(), 1u);
  EXPECT_EQ(tools[0].text, u"Collation \nturns offset off");
  EXPECT_EQ(tools[0].flags & TTF_SUBCLASS, UINT(TTF_SUBCLASS));
  EXPECT_EQ(tools[0].window, GetDlgItem(dialog, 1553));
  const plat::ui::TooltipState state = plat::ui::TooltipStateOf(tooltip);
  EXPECT_EQ(state.maxTipWidth, 1024);
  EXPECT_EQ(state.initialDelay, 0);
  EXPECT_EQ(state.autoPopDelay, 30000);

  // Recreating replaces each stop icon's tooltip window.
  RecreateToolWnds(dialog);
  HWND first = EntryOf(kStopIcon)->hwndTip;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(RecreateToolWndForControl(dialog, kStopIcon), EntryOf(kStopIcon)->hwndTip);
  EXPECT_FALSE(IsWindow(first));
  EXPECT_EQ(RecreateToolWndForControl(dialog, 1110), nullptr);  // not on this template
  DestroyStopIconTooltips();
  EXPECT_EQ(EntryOf(kStopIcon)->hwndTip, nullptr);
}

// The summary panel's tips: a watermark format filled with the title of the
// settings when it asks for one text, shown unfilled otherwise; the title is
// read within its 32 characters even when it has no NUL.
TEST_F(HintArea, SummaryTipsFillTheWatermarkTitleOnlyIntoAMatchingFormat) {
  Fill(kViewTipsStr, {{1, u"Paper settings"}, {151, u"%s %d %s"}, {152, u"Watermark: %s"}});
  vxtest::SheetStateFixture sheet;
  ASSERT_TRUE(sheet.ok());
  OEMDEV& settings = sheet.working()->devmode.oem;
  for (WCHAR& c : settings.WmkInfo.szWmkTitle) c = u'T';
  std::memset(settings.WmkInfo.szWmkStr, 0xFF, sizeof settings.WmkInfo.szWmkStr);  // no NUL after the title
  PROPSHEETPAGEW page{};
  page.lParam = LPARAM(sheet.state());
  HWND dialog = Open(100);
  SetWindowLongPtrW(dialog, DWLP_USER, LPARAM(&page));
  HWND tooltip = CreateToolTipWnd(dialog);
  const RECT within{2, 3, 12, 13};
  const LONG messages[] = {1, 151, 152};
  ShowMsgToolTip(dialog, tooltip, &within, messages, 3, 0);
  ShowMsgToolTip(dialog, nullptr, &within, messages, 3, 0);  // nothing without a window
  const auto tools = plat::ui::Tools(tooltip);
  ASSERT_EQ(tools.size(), 1u);
  EXPECT_EQ(tools[0].text, u"Paper settings\r\n%s %d %s\r\nWatermark: " + std::u16string(32, u'T'));
  const RECT panel = Place(dialog, kSummaryPanelControl);
  EXPECT_TRUE(tools[0].rect == (RECT{panel.left + 2, panel.top + 3, panel.left + 12, panel.top + 13}));
  EXPECT_EQ(tools[0].window, dialog);
}

}  // namespace
