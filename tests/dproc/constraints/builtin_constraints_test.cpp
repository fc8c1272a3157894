// The built-in constraints on a headless dialog that holds every control
// they look at: the stop icons as a table of cases (state in, shown flag and
// tooltip text out), the poster and booklet marks, and the finishing
// positions of a model with two binding edges.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <plat/memory.h>
#include <vx/device_model.h>
#include <vx/option_entry.h>

#include "option_choices.h"

#include <dproc/builtin_constraints.h>
#include <dproc/easy_set_edit.h>
#include <dproc/message_tables.h>
#include <dproc/module_state.h>

#include "page_test_support.h"
#include "template_builder.h"

namespace {

using namespace vx::dproc;
using vxtest::TemplateBuilder;

// Control ids of the owner-drawn stop icons. The tests look them up again through `Icon`, so an id
// checked by a case must also be in the table `StopIconTable` returns.
constexpr int kIcons[] = {1108, 1113, 1119, 1153, 1154, 1158, 1219, 1297, 1399, 1425, 1548, 1927, 1929, 1995,
                          2191, 2192, 2193, 2194, 2195, 2196, 2214, 2216, 2217, 2218, 2219, 2220, 2221, 2222,
                          2223, 2224, 2260, 2262, 2264, 2502, 2523, 2533, 2534, 2535};
// 1907 holds the presets, 1547 the custom papers and 1681 the watermarks in the tests below; the
// constraints read their entries or item data from the dialog.
constexpr int kLists[] = {1907, 1547, 1681, 1078};

using dproctest::Choice;

// Builds one staple position. `blocks` fills `nPosition` from its start, four numbers to a binding
// edge: {1, 111, 3, 117} marks a conflict, gives refusal message 111, replacement value 3 and
// change message 117. With no blocks the numbers stay 0 and the position conflicts with nothing.
FinisherEntry Position(const char* keyword, LONG value, std::vector<LONG> blocks = {}) {
  FinisherEntry e{};
  e.head.nSize = sizeof(FinisherEntry);
  // The entry was zeroed above, so copying at most one unit less than the keyword's size leaves it
  // terminated.
  std::strncpy(e.head.szKeyword, keyword, kOptionKeywordSize - 1);
  e.head.nValue = value;
  for (size_t i = 0; i < blocks.size() && i < 12; ++i) e.nPosition[i] = blocks[i];
  return e;
}

// What one call of the constraints reads and writes. `Bind` stores the addresses of these members
// in `call` and in the module's model pointer, so a State must stay where it is from `Bind` until
// its last call.
struct State {
  BuiltInContext call;
  OEMDEV settings{};
  DevOption options{};
  PageWork work{};
  DeviceModel model{};
};

// Fixture with a real but bare dialog, message tables with predictable texts and empty module
// state. A test declares a State, passes it to `Bind`, changes what it needs and then calls the
// constraints; TearDown takes the module's pointers away again.
class BuiltInConstraints : public pagetest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The built-in state and the row numbers belong to the module rather than to the fixture, so
    // values from an earlier test would otherwise carry over into this one.
    ResetBuiltInConstraintState();
    ResetFeatureRowNumbers();
    TemplateBuilder t;
    short y = 0;
    for (int id : kIcons) t.Item(TemplateBuilder::kButton, id, BS_OWNERDRAW, u"", 4, y += 2, 8, 8);
    for (int id : kLists) t.Item(TemplateBuilder::kListBox, id, 0, u"", 100, y += 2, 60, 40);
    // The combo of the staple position, which the finishing test fills and whose selection it
    // reads back.
    t.Item(TemplateBuilder::kComboBox, 1047, CBS_DROPDOWNLIST, u"", 200, 4, 60, 60);
    bytes_ = t.Bytes();
    dialog_ = CreateDialogIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(bytes_.data()), nullptr,
                                         nullptr, 0);
    // A failed assertion ends SetUp here, yet TearDown still runs; that is why it tests the window
    // and each table for null.
    ASSERT_NE(dialog_, nullptr);
    // The lead-ins hold a backslash and an n as two characters, not a line feed. The expected
    // texts show what becomes of them: "Why:" is followed by \r\n, while "Not allowed:" gets a
    // space, \n and then \r\n.
    std::vector<std::pair<MessageTableId, std::u16string>> lead_ins = {
        {kToolChipStr, u"Why:\\n"}, {kCstMessageStr, u"Not allowed:\\n"}, {kChgMessageStr, u"Changes:\\n"}};
    for (auto& [id, lead_in] : lead_ins) {
      // Taken by reference, so that the handle lands in the module's table, where both the
      // constraints and TearDown find it.
      HGLOBAL& table = Module().messageTables[id];
      table = AllocateMessageTable();
      auto* entries = static_cast<WCHAR*>(GlobalLock(table));
      // Entry 1 of each table is its lead-in. `copy` writes no terminator, so the text relies on
      // the rest of the entry being zero.
      lead_in.copy(entries + kMessageEntryUnits, kMessageEntryUnits - 1);
      // Each message reads as its own number: entry 40 is "M40", so an expected text tells which
      // message was chosen. Entry 312 is left unwritten.
      for (int n = 2; n < 400; ++n)
        if (n != 312) std::u16string(u"M" + plat::FromUtf8(std::to_string(n))).copy(entries + n * kMessageEntryUnits, 10);
      GlobalUnlock(table);
    }
  }
  void TearDown() override {
    if (dialog_ != nullptr) DestroyWindow(dialog_);
    // Handles are set to null once freed, so neither a later test nor a second pass over the
    // tables can use a freed one.
    for (HGLOBAL& table : Module().messageTables) {
      if (table != nullptr) GlobalFree(table);
      table = nullptr;
    }
    // The model lives in a test's local State and the rows in this fixture; both pointers would
    // outlive what they point to if they stayed set.
    ModuleDeviceModel() = nullptr;
    ModuleFeatureRecords() = nullptr;
    ResetBuiltInConstraintState();
    UiTest::TearDown();
  }
  // Connects a State to the dialog and the module. It also sets starting values, so a case's own
  // changes must come after it: the two cases of icon 2222 set `Orvanta` back to 0. `rows_` must
  // have its final size by now, because its data pointer is stored twice.
  void Bind(State& s) {
    s.call.dialog = dialog_;
    s.call.settings = &s.settings;
    s.call.options = &s.options;
    s.call.work = &s.work;
    s.call.rows = rows_.data();
    s.options.Orvanta = 1;
    s.settings.nColorMatch = 8;
    ModuleDeviceModel() = &s.model;
    ModuleFeatureRecords() = rows_.data();
  }
  // Hides every icon and empties its text but keeps the control ids, as id 0 marks the end of the
  // table. Without this a case expecting a hidden icon could see the text of the case before.
  static void ClearIcons() {
    for (StopIconEntry* e = StopIconTable(); e->nCtrlId != 0; ++e) e->bShown = e->nFlags = 0, e->szText[0] = 0;
  }
  // Returns null for an id the table lacks. The table-driven test asserts on that first; the
  // preset and watermark tests dereference the result directly.
  static const StopIconEntry* Icon(int control) {
    for (const StopIconEntry* e = StopIconTable(); e->nCtrlId != 0; ++e)
      if (e->nCtrlId == control) return e;
    return nullptr;
  }

  std::vector<BYTE> bytes_;
  HWND dialog_ = nullptr;
  // A single zeroed row: its empty feature name ends the list, so the constraints see a model
  // without feature rows unless a test assigns others.
  std::vector<FeatureRecord> rows_ = std::vector<FeatureRecord>(1);
};

// One state and the one icon judged in it. Other icons may be shown by the same state; the test
// doesn't look at them.
struct IconCase {
  const char* name;
  std::function<void(State&)> setup;
  int control;
  std::u16string text;  // empty: hidden
};

EasySetNode Preset(LONG is_private, LONG is_default = 0) {
  EasySetNode node{};
  node.bPrivate = is_private;
  node.bDefault = is_default;
  return node;
}

TEST_F(BuiltInConstraints, StopIconsShowTheirMessagesWhenTheirStateCallsForThem) {
  // Static, so that the lambdas without captures below can use it. The zeroed second entry ends
  // the list.
  static InTrayEntry trays[2] = {};
  trays[0].head.nSize = sizeof(InTrayEntry);
  std::strcpy(trays[0].head.szKeyword, "InTrayAuto");
  trays[0].head.nValue = 7;
  static OptionTextEntry media[3] = {};
  // Three entries: "Plain" with value 0, "ohp" with value 5, and a zeroed end. The transparencies
  // case selects the second through `nMediaType` 5.
  media[0].head.nSize = media[1].head.nSize = sizeof(OptionTextEntry);
  std::strcpy(media[0].head.szKeyword, "Plain");
  std::strcpy(media[1].head.szKeyword, "ohp");
  media[1].head.nValue = 5;
  // EMF spooling on a printer connection under the C sheet; it needs both the model's ability and
  // the printer's option. Used as a setup by itself, and as the base of cases that change one
  // input, such as the local printer, which takes the connection away again.
  auto connection_c = [](State& s) {
    s.call.connection = s.call.hosted_by_c = true;
    s.model.nEMFSpool = 1;
    s.options.EMFSpool = 1;
  };
  // Neighbouring cases often differ in one input to pin down the condition. Colour match 7 gives
  // M252 on the C sheet and nothing elsewhere, while 3 elsewhere gives M251. For icon 1219, no
  // forms gives M158, and forms together with a booklet give M157. Texts with the "Why:" lead-in
  // come from the EMF spooling cases; the others are the bare message.
  const std::vector<IconCase> cases = {
      {"tray other than automatic", [](State& s) { s.model.nPaperSourceTraySetting = 1, s.model.pInTray = trays,
                                                   s.settings.nDefaultSource = 257; }, 1108, u"M40"},
      {"automatic tray", [](State& s) { s.model.nPaperSourceTraySetting = 1, s.model.pInTray = trays,
                                        s.settings.nDefaultSource = 7; }, 1108, u""},
      {"driver booklet", [](State& s) { s.model.nBookletByDriver = 1, s.settings.nDuplex = 3; }, 1113, u"M154"},
      {"driver booklet on the C sheet", [](State& s) { s.model.nBookletByDriver = 1, s.settings.nDuplex = 3,
                                                       s.call.hosted_by_c = true; }, 1113, u""},
      {"colour match on the C sheet", [](State& s) { s.call.hosted_by_c = true, s.settings.nColorMatch = 7; }, 1119,
       u"M252"},
      {"colour match elsewhere", [](State& s) { s.settings.nColorMatch = 3; }, 1119, u"M251"},
      {"colour match 7 elsewhere", [](State& s) { s.settings.nColorMatch = 7; }, 1119, u""},
      {"both covers in a booklet", [](State& s) { s.model.nBCoverByDriver = 1, s.settings.nDuplex = 3,
                                                  s.settings.bFrontCover = s.settings.bBackCover = 1; }, 1153, u"M131"},
      {"transparencies with copies uncollated",
       [](State& s) { s.model.nOHPByDriver = s.model.nOHPInterleave = 1, s.model.pMediaType = media,
                      s.settings.nDefaultSource = 7, s.settings.nMediaType = 5, s.settings.nCopies = 2,
                      s.settings.bOHP = 1; }, 1154, u"M132"},
      {"separator page on a connection", [](State& s) { s.model.nSeparatePagePrint = 1,
                                                        s.call.nt6 = s.call.connection = true; }, 1158, u"M311"},
      {"overlay without forms", [](State&) {}, 1219, u"M158"},
      {"overlay forms in a booklet", [](State& s) { BuiltInConstraintState().nOverlayForms = 1,
                                                    s.model.nBookletByDriver = 1, s.settings.nDuplex = 3; }, 1219,
       u"M157"},
      {"overlay under EMF spooling on NT 6",
       [&](State& s) { connection_c(s), s.call.nt6 = true, s.settings.bWmk = 1,
                       BuiltInConstraintState().nOverlayForms = 1; }, 1219, u"Why:\r\nM304\r\nM314\r\n"},
      {"binding margin on one side", [](State& s) { s.settings.nDuplex = 1; }, 1399, u"M91"},
      {"same binding margin", [](State& s) { s.settings.nDuplex = 2, s.settings.bBindingSame = 1; }, 1399, u"M90"},
      {"image shift on one side", [](State& s) { s.settings.nDuplex = 1; }, 1425, u"M101"},
      {"ten custom papers", [](State& s) { for (int i = 0; i < 10; ++i)
                                             SendDlgItemMessageW(s.call.dialog, 1547, LB_ADDSTRING, 0, LPARAM(u"p")); },
       1548, u"M292"},
      {"device copy protection", [](State&) { BuiltInConstraintState().bDevCopyProtect = 1; }, 2191, u"M160"},
      {"device date", [](State&) { BuiltInConstraintState().bDevDateTime = 1; }, 2195, u"M161"},
      {"device page numbers", [](State&) { BuiltInConstraintState().bDevPageNumber = 1; }, 2193, u"M162"},
      {"device header and footer", [](State&) { BuiltInConstraintState().bDevHeaderFooter = 1; }, 2194, u"M66"},
      {"per-page settings under EMF spooling", connection_c, 2214, u"Why:\r\nM304"},
      {"per-page settings under EMF spooling on NT 6", [&](State& s) { connection_c(s), s.call.nt6 = true; }, 2214,
       u""},
      {"overlay page in a booklet", [](State& s) { s.model.nBookletByDriver = 1, s.settings.nDuplex = 3; }, 2216,
       u"M154"},
      {"watermarks full, may not administer", [](State&) { BuiltInConstraintState().nPrivateWatermarks = 20; }, 2217,
       u"M183"},
      {"watermarks full, administrator", [](State& s) { s.call.admin = true,
                                                        BuiltInConstraintState().nSharedWatermarks = 30,
                                                        BuiltInConstraintState().nPrivateWatermarks = 20; }, 2217,
       u"M182"},
      {"sharing, may not administer", [](State&) {}, 2219, u"M20"},
      {"two colours", [](State& s) { s.model.n2Color = 1, s.settings.nColorMode = 1; }, 2220, u"M250"},
      {"smoothing per object", [](State& s) { s.settings.ColorAdjustMFP.nMatchSettings = 1; }, 2221, u"M270"},
      {"no device address", [](State& s) { s.options.Orvanta = 0; }, 2222, u"M282"},
      {"device address known", [](State& s) { s.options.Orvanta = 0, s.work.szDeviceAddress[0] = 'h'; }, 2222, u""},
      {"binding shift in a booklet", [](State& s) { s.model.nBookletByDriver = 1, s.settings.nDuplex = 3; }, 2223,
       u"M73"},
      {"binding edge in a booklet", [](State& s) { s.model.nBookletByDriver = 1, s.settings.nDuplex = 3; }, 2224,
       u"M74"},
      {"overlay for presentations", [](State&) {}, 2262, u"M303"},
      {"Excel job control", [](State&) {}, 2264, u"M302"},
      {"overlay page on a connection", [](State& s) { s.call.connection = true; }, 2523, u"M311"},
      {"create overlay under EMF spooling", [&](State& s) { connection_c(s), s.model.nOverlay = 1; }, 2533,
       u"Why:\r\nM304"},
      {"settings page under EMF spooling", connection_c, 2535, u"Why:\r\nM304"},
      {"settings page, local printer", [&](State& s) { connection_c(s), s.call.connection = false; }, 2535, u""},
  };
  for (const IconCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Three leftovers have to go before each case: the module's built-in state, the strings the
    // custom paper case adds to list 1547, and the icons' flags and texts.
    ResetBuiltInConstraintState();
    SendDlgItemMessageW(dialog_, 1547, LB_RESETCONTENT, 0, 0);
    ClearIcons();
    State s;
    Bind(s);
    c.setup(s);
    // The result is 1 for hidden icons too, so it says nothing about whether an icon is shown.
    EXPECT_EQ(BuiltInStopIcons(s.call, StopIconTable()), 1);
    ASSERT_NE(Icon(c.control), nullptr);
    EXPECT_EQ(Icon(c.control)->bShown != 0, !c.text.empty());
    EXPECT_EQ(std::u16string(Icon(c.control)->szText), c.text);
    // The transparencies case starts with `bOHP` at 1, so this also proves that judging the icon
    // changes the settings: the interleave is switched off, not merely marked.
    if (c.control == 1154) {
      EXPECT_EQ(s.settings.bOHP, 0);
      EXPECT_EQ(BuiltInConstraintState().bOhpInterleaveAllowed, 0);
    }
  }
}

// Twenty private presets are the full count here. With them, an administrator on the shared preset
// 21 gets M21 at icon 1927, and another user on the private preset 3 gets M20. The default preset
// 0 leaves 1927 hidden, and without a selection 1929 is hidden as well. Icon 1995 depends on the
// user alone.
TEST_F(BuiltInConstraints, PresetSharingIconsCountTheListsPresets) {
  std::vector<EasySetNode> nodes = {Preset(0, 1)};
  for (int i = 0; i < 20; ++i) nodes.push_back(Preset(1));
  nodes.push_back(Preset(0));
  // The Edit dialog's rows hold items whose first field is the node.
  std::vector<EasySetEditItem> items(nodes.size());
  // Both vectors have their final size before addresses are taken, so the pointers kept as item
  // data stay valid. The list doesn't sort, so list index n is node n.
  for (size_t n = 0; n < nodes.size(); ++n) {
    items[n].pNode = &nodes[n];
    const LRESULT i = SendDlgItemMessageW(dialog_, 1907, LB_ADDSTRING, 0, LPARAM(u"preset"));
    SendDlgItemMessageW(dialog_, 1907, LB_SETITEMDATA, WPARAM(i), LPARAM(&items[n]));
  }
  struct Case {
    bool admin;
    LONG selected;
    LONG icon_1927, icon_1929;
  };
  for (const Case& c : {Case{true, 21, 21, 4}, Case{true, 0, 0, 4}, Case{false, 3, 20, 4}, Case{false, -1, 0, 0}}) {
    SCOPED_TRACE(c.selected);
    ClearIcons();
    State s;
    Bind(s);
    s.call.admin = c.admin;
    BuiltInConstraintState().nSelectedPreset = c.selected;
    BuiltInStopIcons(s.call, StopIconTable());
    // Turns a message number into the text SetUp stored for it; 0 stands for a hidden icon, whose
    // text is empty.
    auto text = [](LONG n) { return n == 0 ? std::u16string() : u"M" + plat::FromUtf8(std::to_string(n)); };
    EXPECT_EQ(std::u16string(Icon(1927)->szText), text(c.icon_1927));
    EXPECT_EQ(std::u16string(Icon(1929)->szText), text(c.icon_1929));
    EXPECT_EQ(std::u16string(Icon(1995)->szText), text(c.admin ? 21 : 20));
  }
}

// Icon 2218 follows the selected watermark: the item with key "WM_001" gives M185 for either kind
// of user, the one with an empty key M184 or nothing. Icon 2219 follows the user and the sharing
// flags: M20 for anyone but an administrator, M186 for an administrator with only the "on" flag,
// nothing with both flags.
TEST_F(BuiltInConstraints, WatermarkIconsReadTheSelectedWatermarkAndTheSharingState) {
  // Mirrors the start of the page's list items, a sharing flag followed by the watermark. The
  // constraints read the item data through this layout, so the order of the fields matters.
  struct Item {
    LONG bShared;
    WmkInfo info;
  };
  static Item items[2] = {};
  items[0].bShared = 1;
  std::strcpy(items[0].info.szKey, "WM_001");
  items[1].bShared = 1;
  for (Item& item : items) {
    const LRESULT i = SendDlgItemMessageW(dialog_, 1681, LB_ADDSTRING, 0, LPARAM(u"w"));
    SendDlgItemMessageW(dialog_, 1681, LB_SETITEMDATA, WPARAM(i), LPARAM(&item));
  }
  struct Case {
    bool admin;
    int selected;
    LONG flags;
    LONG icon_2218, icon_2219;
  };
  for (const Case& c : {Case{false, 1, kPageFlagWmkSharingOn, 184, 20}, Case{false, 0, 0, 185, 20},
                        Case{true, 0, kPageFlagWmkSharingOn, 185, 186},
                        Case{true, 1, kPageFlagWmkSharingOn | kPageFlagWmkSharingOff, 0, 0}}) {
    SCOPED_TRACE(c.selected);
    ClearIcons();
    State s;
    Bind(s);
    s.call.admin = c.admin;
    s.work.nPageFlags = c.flags;
    // The selection is given twice, in the settings and in the list box, so that the two agree
    // whichever is read.
    s.settings.wWmkListPos = WORD(c.selected);
    SendDlgItemMessageW(dialog_, 1681, LB_SETCURSEL, WPARAM(c.selected), 0);
    BuiltInStopIcons(s.call, StopIconTable());
    auto text = [](LONG n) { return n == 0 ? std::u16string() : u"M" + plat::FromUtf8(std::to_string(n)); };
    EXPECT_EQ(std::u16string(Icon(2218)->szText), text(c.icon_2218));
    EXPECT_EQ(std::u16string(Icon(2219)->szText), text(c.icon_2219));
  }
}

// ---- Marks and finishing positions ------------------------------------------------------
class BuiltInMarks : public BuiltInConstraints {
 protected:
  // Replaces the base fixture's empty row list by an N-up row, a two-sided row and a zeroed end
  // row. The rows point into `nup_` and `duplex_`, so those vectors must not grow afterwards.
  void SetUp() override {
    BuiltInConstraints::SetUp();
    // Values 7, 8 and 9 are the posters and 1 is plain 2up, which no case expects to be marked.
    // The empty entry ends the choices.
    nup_ = {Choice("2up", 1), Choice("2x2", 7), Choice("3x3", 8), Choice("4x4", 9), OptionEntry{}};
    duplex_ = {Choice("Simplex", 1), Choice("Booklet", 3), OptionEntry{}};
    rows_.assign(3, FeatureRecord{});
    std::u16string(u"Nup_op").copy(rows_[0].szFeature, kFeatureNameUnits);
    rows_[0].pChoices = nup_.data();
    std::u16string(u"DoubleSides").copy(rows_[1].szFeature, kFeatureNameUnits);
    rows_[1].pChoices = duplex_.data();
  }
  // Same order as the `marks` column of the cases; Simplex is left out.
  std::vector<LONG> Marks() const {
    return {nup_[0].head.nMark, nup_[1].head.nMark, nup_[2].head.nMark, nup_[3].head.nMark, duplex_[1].head.nMark};
  }
  std::vector<OptionEntry> nup_, duplex_;
};

// The posters are marked in all cases but the one with automatic zoom, which otherwise equals the
// "C sheet" case. The booklet is marked exactly where the C sheet is not the host.
TEST_F(BuiltInMarks, PostersAndBookletFollowThePrinterAndTheHost) {
  struct Case {
    const char* name;
    bool raw_only, hosted_by_c, advanced, scale_auto;
    std::vector<LONG> marks;  // 2up, 2x2, 3x3, 4x4, Booklet
  };
  const Case cases[] = {
      {"raw-only on the C sheet", true, true, false, false, {0, 1, 1, 1, 0}},
      {"raw-only elsewhere", true, false, false, false, {0, 1, 1, 1, 1}},
      {"host without advanced features", false, false, false, false, {0, 1, 1, 1, 1}},
      {"automatic zoom", false, true, false, true, {0, 0, 0, 0, 0}},
      {"C sheet", false, true, false, false, {0, 1, 1, 1, 0}},
      {"host with advanced features", false, false, true, false, {0, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    State s;
    Bind(s);
    s.model.nBookletByDriver = 1;
    s.call.raw_only = c.raw_only;
    s.call.hosted_by_c = c.hosted_by_c;
    s.call.advanced_features = c.advanced;
    s.settings.bScaleAuto = c.scale_auto;
    // Marks set beforehand show that a call also clears what no longer applies: the automatic zoom
    // case must bring both back to 0.
    nup_[2].head.nMark = duplex_[1].head.nMark = 1;  // the last call's marks
    // Without a text buffer and with the last argument false, the call only refreshes the marks
    // and reports no refusal.
    EXPECT_EQ(BuiltInProhibitions(s.call, nullptr, 0, false), 0);
    EXPECT_EQ(Marks(), c.marks);
  }
}

// Poster and booklet are both set in every case, so `control` decides which of them is judged:
// raw-only gives M31 for 1025 but M71 for 1286. The C sheet refuses the poster and accepts the
// booklet.
TEST_F(BuiltInMarks, ChoosingAPosterOrABookletTheHostCannotComposeIsRefused) {
  struct Case {
    const char* name;
    bool raw_only, hosted_by_c;
    WORD control;
    std::u16string text;
  };
  const Case cases[] = {
      {"poster, raw-only", true, false, 1025, u"M31"},
      {"booklet, raw-only", true, false, 1286, u"Not allowed: \n\r\nM71"},
      {"poster, no advanced features", false, false, 1025, u"M30"},
      {"booklet, no advanced features", false, false, 1286, u"Not allowed: \n\r\nM70"},
      {"poster on the C sheet", false, true, 1025, u"Not allowed: \n\r\nM72"},
      {"booklet on the C sheet", false, true, 1286, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    State s;
    Bind(s);
    s.model.nBookletByDriver = s.model.nPoster = 1;
    s.call.raw_only = c.raw_only;
    s.call.hosted_by_c = c.hosted_by_c;
    s.call.control = c.control;
    // N-up value 8 is the 3x3 poster, and two-sided value 3 the booklet.
    s.settings.bNup = 1;
    s.settings.nNup = 8;
    s.settings.nDuplex = 3;
    WCHAR text[1024] = {};
    EXPECT_EQ(BuiltInProhibitions(s.call, text, 1024, true), c.text.empty() ? 0 : 1);
    EXPECT_EQ(std::u16string(text), c.text);
  }
}

// Follows one conflicting staple position through the whole path: refused when the user picks it,
// replaced when the binding edge changes, corrected silently while stapling is off, and left alone
// when the rules already have a value pending.
TEST_F(BuiltInMarks, AStaplePositionTheBindingEdgeRulesOutIsRefusedOrReplaced) {
  // Left binding: "top right" conflicts (message 111), replaced by position 3
  // with change message 117.
  std::vector<FinisherEntry> staple = {Position("Left", 1), Position("TopRight", 2, {1, 111, 3, 117}),
                                       Position("Dual", 3), FinisherEntry{}};
  // The values match those of `staple`, which is how a choice in the combo is paired with its
  // finishing position.
  std::vector<OptionEntry> choices = {Choice("Left", 1), Choice("TopRight", 2), Choice("Dual", 3), OptionEntry{}};
  // Row 0 is never a finishing row: a change record naming row 0 ends the walk.
  rows_.assign(3, FeatureRecord{});
  std::u16string(u"Collate").copy(rows_[0].szFeature, kFeatureNameUnits);
  FeatureRecord& row = rows_[1];
  std::u16string(u"Staple_op").copy(row.szFeature, kFeatureNameUnits);
  row.nControl = 1047;
  // -1 means that the rules have no value waiting for this row; the last step sets 1 to show the
  // opposite.
  row.nPending = -1;
  row.nWidth = kWidthUInt8;
  row.pChoices = choices.data();
  State s;
  Bind(s);
  // The row reads and writes the setting through this pointer with the width given above, so the
  // two must fit each other.
  row.pValue = &s.settings.nStapleMode;
  // The constraints find the finishing rows by these numbers: staple positions are in row 1, and
  // -1 says there is no hole punch row.
  ModuleFeatureRowNumbers().nStapleOp = 1;
  ModuleFeatureRowNumbers().nHolePunchOp = -1;
  s.model.pStaple = staple.data();
  // Edge 15 is the one whose numbers stand first in `nPosition`, so "TopRight", value 2, is in
  // conflict from the start.
  s.settings.nBinding = 15;
  s.settings.nStapleMode = 2;
  s.settings.bStaple = 1;
  // Item data are pointers into `choices`, and the end entry is not added. Values 1, 2 and 3 thus
  // sit at combo indexes 0, 1 and 2.
  for (const OptionEntry& e : choices) {
    if (e.head.szKeyword[0] == 0) break;
    const LRESULT i = SendDlgItemMessageW(dialog_, 1047, CB_ADDSTRING, 0, LPARAM(u"s"));
    SendDlgItemMessageW(dialog_, 1047, CB_SETITEMDATA, WPARAM(i), LPARAM(&e));
  }

  s.call.control = 1047;
  WCHAR text[1024] = {};
  EXPECT_EQ(BuiltInProhibitions(s.call, text, 1024, true), 1);
  EXPECT_EQ(std::u16string(text), u"Not allowed: \n\r\nM111");
  // On a model with four binding edges the rules decide alone.
  s.model.nBindingEdge4 = 1;
  // Emptied before each further call, so that a text found afterwards was written by that call.
  text[0] = 0;
  EXPECT_EQ(BuiltInProhibitions(s.call, text, 1024, true), 0);
  s.model.nBindingEdge4 = 0;

  // A binding-edge change proposes the replacement with its message.
  s.call.control = 1046;
  BuiltInChanges changes;
  text[0] = 0;
  // A result of 1 means the user has to be asked; the proposal itself is in `changes`, and the
  // settings stay as they are until it is applied.
  EXPECT_EQ(BuiltInChangeProposals(s.call, &changes, text, 1024), 1);
  EXPECT_EQ(std::u16string(text), u"Changes:\r\nM117");
  ASSERT_EQ(changes.count, 1);
  EXPECT_EQ(changes.items[0].nCtrlId, 1047);
  EXPECT_EQ(changes.items[0].nValue, 3);
  // Applying writes the setting and moves the combo along with it: value 3 is the item at index 2.
  ApplyBuiltInChanges(s.call, changes);
  EXPECT_EQ(s.settings.nStapleMode, 3);
  EXPECT_EQ(SendDlgItemMessageW(dialog_, 1047, CB_GETCURSEL, 0, 0), 2);

  // With stapling off the position is corrected without a question.
  s.settings.nStapleMode = 2;
  s.settings.bStaple = 0;
  text[0] = 0;
  // The result is 0 although there is one change: nothing needs asking, but the caller still has
  // to apply it. Testing the result alone would lose the correction.
  EXPECT_EQ(BuiltInChangeProposals(s.call, &changes, text, 1024), 0);
  EXPECT_EQ(std::u16string(text), u"");
  ASSERT_EQ(changes.count, 1);
  EXPECT_EQ(changes.items[0].nValue, 3);
  // A pending value of the rules wins.
  row.nPending = 1;
  // The position is still the conflicting 2, so only the pending value can be what keeps the
  // proposal away.
  EXPECT_EQ(BuiltInChangeProposals(s.call, &changes, text, 1024), 0);
  EXPECT_EQ(changes.count, 0);
}

}  // namespace
