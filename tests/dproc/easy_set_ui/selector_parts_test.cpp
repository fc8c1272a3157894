// Parts of the easy-set selector with VORMEX_U's code attached beside
// build/dist's modules: an option-item host's items after an apply, chosen
// by their names whatever order the host lists them in; the drawing of a
// preset item reached through a record (mode 0) as through the node; and the
// comment tooltip's timer, whose tick of an earlier opening does nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <plat/commctrl.h>
#include <plat/gdi_test.h>
#include <plat/ui_driver.h>
#include <vx/custom_paper.h>

#include <dproc/combo_tip.h>
#include <dproc/easy_set_ui.h>
#include <dproc/module_state.h>
#include <dproc/ui_helpers.h>

#include "option_item_host_fixture.h"
#include "printer_sheet_fixture.h"

using namespace vx;
using namespace vx::dproc;

namespace {

class SelectorParts : public printertest::PrinterSheetTest {
 protected:
  bool Begin() {
    Setup setup;
    setup.switches_on = false;
    setup.sheet.mode = SHEET_MODE_DOCUMENT;
    return Start(setup);
  }
};

// One host item with choices named by texts or string ids, in the host's order.
struct HostItem {
  HostItem(BYTE id, std::vector<LPCWSTR> names) : names_(std::move(names)) {
    for (LPCWSTR name : names_) params_.push_back({sizeof(OPTPARAM), const_cast<LPWSTR>(name)});
    type_ = {sizeof(OPTTYPE), WORD(params_.size()), params_.data()};
    item_.DMPubID = id;
    item_.pOptType = &type_;
    item_.Flags = OPTIF_HIDE;
    item_.Sel = -1;
  }
  HostItem(const HostItem&) = delete;
  std::vector<LPCWSTR> names_;
  std::vector<OPTPARAM> params_;
  OPTTYPE type_{};
  OPTITEM item_{};
};

LPWSTR Id(UINT id) { return MAKEINTRESOURCEW(id); }

// The display name of the module's N-up row `value` (a poster kind's).
LPWSTR PosterRowName(LONG value) {
  for (NupEntry* row = ModuleNupTable(); OptionIsRow(&row->entry.head); ++row)
    if (row->entry.head.nValue == value) return row->entry.szDisplay;
  return nullptr;
}

TEST_F(SelectorParts, AnAppliedPresetSelectsTheHostsItemsByTheirNames) {
  ASSERT_TRUE(Begin());
  vxtest::OptionItemHostFixture host;
  // The host lists the choices in an order of its own.
  HostItem form(9, {u"A3", u"A4"}), orientation(1, {Id(64754), Id(64753)}),
      media(12, {u"Transparency", u"Heavyweight", u"Plain"}), source(4, {u"Bypass tray", u"Tray 2", u"Tray 1"}),
      duplex(7, {u"DuplexTumble", u"DuplexNoTumble", u"None"}),
      nup(16, {Id(64870), Id(64867), Id(64865), Id(64866), PosterRowName(8)});
  std::vector<OPTITEM> items;
  for (HostItem* h : {&form, &orientation, &media, &source, &duplex, &nup}) items.push_back(h->item_);
  OEMCUIPPARAM cui{};
  cui.pDrvOptItems = items.data();
  cui.cDrvOptItems = DWORD(items.size());
  host.host()->pLinked->pCuiParam = &cui;
  PaperListEntry papers[2]{};
  papers[0].nPaperCode = 9;
  std::memcpy(papers[0].szDisplay, u"A4", sizeof u"A4");
  papers[1].nPaperCode = 8;
  std::memcpy(papers[1].szDisplay, u"A3", sizeof u"A3");
  host.work().pInPaperList = papers;
  host.work().nInPaperCount = 2;

  OEMDEV& s = host.settings();
  s.nPaperSize = 9;
  s.nOrientation = 1;
  s.nMediaType = 3;
  s.nDefaultSource = 258;
  s.nDuplex = 1;
  s.bNup = 1;
  s.nNup = 2;
  EasySet_RefreshHostItems(nullptr, host.page());
  const auto sel = [&](BYTE id) {
    return std::find_if(items.begin(), items.end(), [id](const OPTITEM& i) { return i.DMPubID == id; })->Sel;
  };
  struct Expected {
    BYTE id;
    LONG sel;
    const char* what;
  } expected[] = {{9, 1, "A4"},     {1, 1, "portrait"}, {12, 1, "Heavyweight"},
                  {4, 1, "Tray 2"}, {7, 2, "None"},     {16, 1, "4 pages (64867)"}};
  for (const Expected& e : expected) EXPECT_EQ(sel(e.id), e.sel) << e.what;
  EXPECT_EQ(host.public_devmode().dmMediaType, 3u);
  EXPECT_EQ(host.public_devmode().dmDefaultSource, 258);

  // A poster kind is found by the N-up table's name of it, not as "none".
  s.nNup = 8;
  EasySet_RefreshHostItems(nullptr, host.page());
  EXPECT_EQ(sel(16), 4) << "3 x 3";

  // A value the model does not list leaves its item as it was.
  s.nMediaType = 99;
  s.nDefaultSource = 999;
  EasySet_RefreshHostItems(nullptr, host.page());
  EXPECT_EQ(sel(12), 1);
  EXPECT_EQ(sel(4), 1);
  host.work().pInPaperList = nullptr;
  host.work().nInPaperCount = 0;
}

// Mode 0 finds the node behind the record the item data points to (the Edit
// dialog's list); mode 1 takes the item data as the node; other modes draw
// the item's own string without a mark.
TEST_F(SelectorParts, APresetItemIsDrawnThroughItsRecordAsThroughItsNode) {
  ASSERT_TRUE(Begin());
  HWND list = CreateWindowExW(0, u"LISTBOX", nullptr, WS_POPUP | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 0, 0, 200, 100,
                              nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(list, nullptr);
  SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"Own text"));
  EasySetNode node{};
  node.bPrivate = 1;
  std::memcpy(node.Header.szName, u"Mine", sizeof u"Mine");
  struct Record {
    EasySetNode* node;
    LONG other;
  } record{&node, 7};

  struct Case {
    LONG mode;
    ULONG_PTR data;
    std::u16string text;
    bool mark;
  } cases[] = {{0, reinterpret_cast<ULONG_PTR>(&record), u"Mine", true},
               {1, reinterpret_cast<ULONG_PTR>(&node), u"Mine", true},
               {2, reinterpret_cast<ULONG_PTR>(&node), u"Own text", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP surface = CreateCompatibleBitmap(dc, 200, 20);
    HGDIOBJ old = SelectObject(dc, surface);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_LISTBOX;
    item.itemID = 0;
    item.itemAction = ODA_DRAWENTIRE;
    item.hwndItem = list;
    item.hDC = dc;
    item.rcItem = {0, 0, 200, 20};
    item.itemData = c.data;
    EasySet_DrawPresetItem(nullptr, &item, c.mode);
    std::vector<std::u16string> texts;
    std::vector<WORD> bitmaps;
    for (const plat::DrawRecord& r : plat::DrawingLog(dc)) {
      if (!r.text.empty()) texts.push_back(r.text);
      if (r.op == "BitBlt" && r.resourceId != 0) bitmaps.push_back(r.resourceId);
    }
    EXPECT_EQ(texts, std::vector<std::u16string>{c.text});
    // The private kind mark: mask 483, then image 482.
    EXPECT_EQ(bitmaps, c.mark ? (std::vector<WORD>{483, 482}) : std::vector<WORD>{});
    SelectObject(dc, old);
    DeleteObject(surface);
    DeleteDC(dc);
  }
  DestroyWindow(list);
}

// A tick whose timer belongs to an earlier opening of the list does nothing;
// the current timer's tick shows the highlighted item's comment.
TEST_F(SelectorParts, ATickOfAnEarlierTimerDoesNothing) {
  ASSERT_TRUE(Begin());
  HWND page = CreateWindowExW(0, u"STATIC", nullptr, WS_POPUP | WS_VISIBLE, 10, 10, 300, 200, nullptr, nullptr,
                              nullptr, nullptr);
  HWND combo = CreateWindowExW(0, u"COMBOBOX", nullptr, WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_HASSTRINGS, 10,
                               10, 150, 120, page, reinterpret_cast<HMENU>(kEasySetCombo), nullptr, nullptr);
  ASSERT_NE(combo, nullptr);
  SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"Commented"));
  SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
  SendMessageW(combo, CB_SETCURSEL, 0, 0);
  ComboTipState state{};
  ASSERT_TRUE(ComboTip_AddText(&state, 0, u"Its comment"));
  state.hCombo = combo;
  state.hOwner = page;
  state.nLastIndex = -1;
  const UINT_PTR earlier = 1132 + 40, current = 1132 + 900;
  state.nTimerId = current;

  ComboTip_Update(&state, page, earlier);
  EXPECT_EQ(state.hTooltip, nullptr);
  EXPECT_EQ(state.nLastIndex, -1);
  ComboTip_Update(&state, page, current);
  ASSERT_NE(state.hTooltip, nullptr);
  const plat::ui::TooltipState shown = plat::ui::TooltipStateOf(state.hTooltip);
  EXPECT_TRUE(shown.shown);
  EXPECT_EQ(shown.text, u"Its comment");
  DestroyWindow(state.hTooltip);
  state.hTooltip = nullptr;
  ComboTip_Reset(&state);
  DestroyWindow(page);
}

}  // namespace
