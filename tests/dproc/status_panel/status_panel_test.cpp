// The function status panel on control 1123 of template 110, drawn through
// WM_DRAWITEM in the test sheet by a page built only from the frame: per
// cell, the picture pairs of VORMEX_R in their layer order with the
// rectangles they cover (read from the panel's off-screen DC), and the tools
// the cells leave on the page's tooltip window.
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <plat/gdi_test.h>
#include <plat/memory.h>
#include <vx/device_model.h>
#include <vx/option_item_host.h>

#include <dproc/hints_tooltips.h>
#include <dproc/message_tables.h>
#include <dproc/module_state.h>
#include <dproc/status_panel.h>

#include "doc_page_fixture.h"
#include "keep_picture.h"

namespace docpagetest {
namespace {

using namespace vx;
using namespace vx::dproc;

// Sets the device model and the document settings, paints the panel and compares the result with
// tables of expected cells. Prepare changes the data, PaintPanel repaints and returns the drawing
// log of the off-screen DC, and ExpectCells turns that log into picture pairs per cell and matches
// them, and the tooltip tools, against the table. The tools are read from the page's tooltip
// window as the last paint left them, so a paint must come before each comparison. Logging and the
// simulated bitmap failure are global switches that TearDown turns off again.
constexpr int kPanel = 1123;
constexpr SIZE kPictureSize{39, 34};  // every picture pair of the panel

// Filled in through the pTooltip address in kPage110 once the page is up. OpenPanel takes a null
// here as a failed opening.
HWND g_tooltip110 = nullptr;
const DocPageDescription kPage110{.wPageId = 110, .nLogoKind = 3, .dwHelpContext = 3000, .pTooltip = &g_tooltip110};

INT_PTR PanelPage(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  return RunDocPage(kPage110, page, message, wparam, lparam);
}

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Resource numbers of one picture and its mask. The picture is named first although the mask is
// drawn first; DrawnCells swaps them when it builds a layer.
struct Layer {
  WORD picture, mask;
  bool operator==(const Layer&) const = default;
  friend void PrintTo(const Layer& l, std::ostream* out) { *out << l.picture << "/" << l.mask; }
};
// What one cell must show: its layers in drawing order, and the numbers of the "ViewTipsStr"
// entries that make up its tooltip, one per line.
struct Cell {
  int row, column;
  std::vector<Layer> layers;
  std::vector<LONG> hints;
};

// The model's switches the panel reads, all off before a case prepares.
constexpr LONG DeviceModel::*kSwitches[] = {
    &DeviceModel::nImageShift,    &DeviceModel::nChapter,           &DeviceModel::nDivideOutput,
    &DeviceModel::nFolding,       &DeviceModel::nCenterStaple,      &DeviceModel::nTrim,
    &DeviceModel::nTandem,        &DeviceModel::nSeparatePagePrint, &DeviceModel::nOHPInterleave,
    &DeviceModel::nOverlay,       &DeviceModel::nBookletByDriver,   &DeviceModel::nUserAuthentication2,
    &DeviceModel::nAccountTrackSetting};

// Gives every case the same starting point, so a case lists just what it changes. One-sided
// printing, nDuplex 1, is the neutral value here, not 0.
void AllOff(DeviceModel& model, OEMDEV& s) {
  for (auto field : kSwitches) model.*field = 0;
  s.nOutputMethod = s.bCreateForm = s.bTandem = s.bImgShift = s.bChapterMode = s.bPageLoop = 0;
  s.bCenterStapleFold = s.bFolding = s.nFoldingMode = s.bTrim = 0;
  s.bFrontCover = s.nFrontCoverMode = s.bBackCover = s.nBackCoverMode = 0;
  s.CoverPrinter.bSeparator = s.CoverPrinter.nSeparatorMode = s.bOHP = s.nOHPMode = 0;
  s.bWmk = s.WmkInfo.bBkGrnd = s.bOverlay = s.nColorMode = s.nColorMatch = 0;
  s.nDuplex = 1;
  // copy() writes the five letters and no terminator; the zeros written just before provide it and
  // remove any longer title.
  std::memset(s.WmkInfo.szWmkTitle, 0, sizeof s.WmkInfo.szWmkTitle);
  std::u16string(u"Draft").copy(s.WmkInfo.szWmkTitle, 5);
}

// Relies on AllOff having run first: bCreateForm, WmkInfo.bBkGrnd and nDuplex are not set here and
// keep their neutral values.
void AllOn(DeviceModel& model, OEMDEV& s) {
  for (auto field : kSwitches) model.*field = 1;
  s.nOutputMethod = 3, s.bTandem = 1;
  s.bImgShift = s.bChapterMode = s.bPageLoop = 1;
  s.bFolding = 1, s.nFoldingMode = 15, s.bCenterStapleFold = 1, s.bTrim = 1;
  s.bFrontCover = 1, s.nFrontCoverMode = 2, s.bBackCover = 1, s.nBackCoverMode = 1;
  s.CoverPrinter.bSeparator = 1, s.CoverPrinter.nSeparatorMode = 3;
  s.bOHP = 1, s.nOHPMode = 2;
  s.bWmk = 1, s.bOverlay = 1;
  s.nColorMode = 1, s.nColorMatch = 4;
}

// One row of the main test. prepare runs after AllOff. A null choice leaves the device option as
// an earlier case set it, which does no harm because those cases have the model's authentication
// and account switches off.
struct PanelCase {
  const char* name;
  void (*prepare)(DeviceModel&, OEMDEV&);
  const char* authentication;  // choices of the device options, when set
  const char* account;
  std::vector<Cell> cells;
};

// The cells every model shows with everything off.
const Cell kMethodOff{0, 0, {{803, 804}}, {1}};
// Two hints in one cell, 103 for the front cover and 108 for the back cover. With both covers on,
// MostlyOn expects 106 and 109 instead.
const Cell kCoversOff{1, 0, {{871, 872}}, {103, 108}};
const Cell kWatermarkOff{1, 3, {{907, 906}}, {150}};
const Cell kColourOff{2, 0, {{910, 911}}, {160}};

// A cell or hint needs its model switch first; the setting then picks the variant. In cell (0, 4),
// folding gives 50 when off, 52 for mode 4 and 65 for mode 15, centre stapling gives 80 or 81, and
// trimming 90 or 91. So MostlyOn expects 65, 81, 91, while CentreStapleWithoutFolding expects 81
// alone: its bTrim is set, but the model's nTrim is not.
const PanelCase kCases[] = {
    {"AllOff", [](DeviceModel&, OEMDEV&) {}, nullptr, nullptr, {kMethodOff, kCoversOff, kWatermarkOff, kColourOff}},
    {"MostlyOn", [](DeviceModel& m, OEMDEV& s) { AllOn(m, s); }, "DevUserAuthentic_Engin", "DevAccountTrack_Ena",
     {{0, 0, {{813, 814}, {803, 804}, {811, 812}}, {4, 7}},
      {0, 1, {{819, 820}}, {21}},
      {0, 2, {{823, 824}}, {31}},
      {0, 3, {{827, 828}}, {41}},
      {0, 4, {{855, 856}}, {65, 81, 91}},
      {1, 0, {{867, 868}, {873, 874}, {879, 880}}, {106, 109}},
      {1, 1, {{889, 890}}, {124}},
      {1, 2, {{900, 898}}, {132}},
      {1, 3, {{11120, 11121}}, {225}},
      {2, 0, {{938, 939}}, {184}},
      {2, 1, {{950, 951}}, {201}},
      {2, 2, {{954, 955}}, {211}}}},
    {"SwitchesOnFieldsOff",
     [](DeviceModel& m, OEMDEV& s) {
       // Turns on every model switch but leaves most settings off, so the cells appear in their
       // off state. Some values are set to show what they do not change: nColorMatch 12 still
       // gives the plain colour cell, because nColorMode is 0.
       for (auto field : kSwitches) m.*field = 1;
       s.nOutputMethod = 11, s.CoverPrinter.bSeparator = 1, s.CoverPrinter.nSeparatorMode = 7;
       s.bWmk = 1, s.bCreateForm = 1, s.bTandem = 1, s.nColorMatch = 12;
     },
     "DevUserAuthentic_Dis", "DevAccountTrack_Dis",
     {{0, 0, {{801, 802}}, {8}},  // form creation alone, even with tandem output
      {0, 1, {{817, 818}}, {20}},
      {0, 2, {{821, 822}}, {30}},
      {0, 3, {{825, 826}}, {40}},
      {0, 4, {{833, 834}}, {50, 80, 90}},
      kCoversOff,
      {1, 1, {{887, 888}}, {123}},
      {1, 2, {{899, 898}}, {130}},
      {1, 3, {{11122, 11123}}, {224}},
      kColourOff,
      {2, 1, {{948, 949}}, {200}},
      {2, 2, {{952, 953}}, {210}}}},
    {"CentreStapleWithoutFolding",
     [](DeviceModel& m, OEMDEV& s) { m.nCenterStaple = 1, s.bCenterStapleFold = 1, s.bTrim = 1; },
     nullptr, nullptr, {kMethodOff, {0, 4, {{837, 838}}, {81}}, kCoversOff, kWatermarkOff, kColourOff}},
    {"TrimWithoutCentreStaple",
     [](DeviceModel& m, OEMDEV& s) { m.nCenterStaple = m.nTrim = 1, s.bTrim = 1, s.bFolding = 1; },
     nullptr, nullptr, {kMethodOff, {0, 4, {{833, 834}}, {80, 91}}, kCoversOff, kWatermarkOff, kColourOff}},
    {"FoldingOffWithCentreStapleAndTrim",
     [](DeviceModel& m, OEMDEV& s) {
       // The folding mode is set while bFolding stays 0, so the mode must be ignored: the hint is
       // 50, not the 52 that mode 4 gives when folding is on.
       m.nFolding = m.nCenterStaple = m.nTrim = 1, s.nFoldingMode = 4, s.bCenterStapleFold = 1, s.bTrim = 1;
     },
     nullptr, nullptr, {kMethodOff, {0, 4, {{839, 840}}, {50, 81, 91}}, kCoversOff, kWatermarkOff, kColourOff}},
    {"FoldingWithoutTheOtherSwitches",
     [](DeviceModel& m, OEMDEV& s) { m.nFolding = 1, s.bFolding = 1, s.nFoldingMode = 4, s.bTrim = 1; },
     nullptr, nullptr, {kMethodOff, {0, 4, {{847, 848}}, {52}}, kCoversOff, kWatermarkOff, kColourOff}},
    {"TandemPrintedThroughMethodNine",
     [](DeviceModel& m, OEMDEV& s) { m.nTandem = 1, s.bTandem = 1, s.nOutputMethod = 9; }, nullptr, nullptr,
     {{0, 0, {{813, 814}, {803, 804}, {815, 816}}, {6, 7}}, kCoversOff, kWatermarkOff, kColourOff}},
    {"FrontCoverModeZeroAndBackCoverModeFive",
     [](DeviceModel&, OEMDEV& s) { s.bFrontCover = 1, s.nFrontCoverMode = 0, s.bBackCover = 1, s.nBackCoverMode = 5; },
     nullptr, nullptr, {kMethodOff, {1, 0, {{869, 870}, {873, 874}}, {110}}, kWatermarkOff, kColourOff}},
    {"GreyMatchSeven", [](DeviceModel&, OEMDEV& s) { s.nColorMode = 1, s.nColorMatch = 7; }, nullptr, nullptr,
     {kMethodOff, kCoversOff, kWatermarkOff, {2, 0, {{930, 931}}, {187}}}},
    {"TwoColourMatchNine", [](DeviceModel&, OEMDEV& s) { s.nColorMode = 2, s.nColorMatch = 9; }, nullptr, nullptr,
     {kMethodOff, kCoversOff, kWatermarkOff, {2, 0, {{916, 917}}, {169}}}},
    {"BookletWatermarkUnderTheSystemSheet",
     [](DeviceModel& m, OEMDEV& s) { m.nBookletByDriver = 1, s.nDuplex = 3, s.bWmk = 1, s.WmkInfo.bBkGrnd = 1; },
     nullptr, nullptr, {kMethodOff, kCoversOff, {1, 3, {{909, 906}}, {151}}, kColourOff}},
    {"FirstPageWatermarkAndSeparatorPerJob",
     [](DeviceModel& m, OEMDEV& s) {
       // bBkGrnd stays 0 here, which gives watermark hint 152; with the flag set, the case above
       // gets 151. The separator and OHP modes of 1 lead to hints 121 and 131.
       m.nSeparatePagePrint = m.nOHPInterleave = 1, s.bWmk = 1;
       s.CoverPrinter.bSeparator = 1, s.CoverPrinter.nSeparatorMode = 1, s.bOHP = 1, s.nOHPMode = 1;
     },
     nullptr, nullptr,
     {kMethodOff, kCoversOff, {1, 1, {{891, 892}}, {121}}, {1, 2, {{897, 898}}, {131}}, {1, 3, {{908, 906}}, {152}},
      kColourOff}},
};

class StatusPanel : public DocPageTest {
 protected:
  void SetUp() override {
    DocPageTest::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone, so it has to be asked
    // for here before the message tables are touched.
    if (HasFatalFailure()) return;
    FillTips();
    // The panel's off-screen DC is gone by the time a paint returns; its log can be read
    // afterwards because logs of deleted DCs are kept.
    plat::KeepDeletedDrawingLogs(true);
  }
  // Undoes the global switches before the base class closes down. Clearing the handle keeps a
  // stale tooltip window from passing the check in the next test's OpenPanel.
  void TearDown() override {
    plat::KeepDeletedDrawingLogs(false);
    plat::SetCompatibleBitmapFailure(false);
    g_tooltip110 = nullptr;
    DocPageTest::TearDown();
  }

  // Entry n of "ViewTipsStr" reads "V<n>"; 151 and 152 take the title.
  static void FillTips() {
    HGLOBAL table = Module().messageTables[kViewTipsStr];
    ASSERT_NE(table, nullptr);
    auto* entries = static_cast<WCHAR*>(GlobalLock(table));
    // Writes entries 1 to 239, enough for the highest hint in the tables, 225. The table must
    // therefore hold at least 240 entries of kMessageEntryUnits characters.
    for (int n = 1; n < 240; ++n) {
      std::u16string text = u"V" + Wide(std::to_string(n)) + (n == 151 || n == 152 ? u" %s" : u"");
      // Clears the entire entry first, so nothing of the loaded text remains behind the shorter
      // one. The copy below stops one unit early, which leaves room for the terminator.
      std::fill_n(entries + n * kMessageEntryUnits, kMessageEntryUnits, 0);
      text.copy(entries + n * kMessageEntryUnits, kMessageEntryUnits - 1);
    }
    GlobalUnlock(table);
  }
  static std::u16string Wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

  bool OpenPanel() {
    if (!OpenWith({110}, PanelPage)) return false;
    panel_ = GetDlgItem(Page(0), kPanel);
    return panel_ != nullptr && g_tooltip110 != nullptr;
  }
  // Changes the live model and settings but does not repaint. AllOff has to come first, or values
  // from the previous case would mix into this one.
  void Prepare(const PanelCase& c) {
    AllOff(*ModuleDeviceModel(), Settings());
    c.prepare(*ModuleDeviceModel(), Settings());
    if (c.authentication != nullptr) Choose(Options(), "DevUserAuthentication", c.authentication);
    if (c.account != nullptr) Choose(Options(), "DevAccountTrack", c.account);
  }

  // One paint of the panel; the log of its off-screen DC (empty when it
  // drew none).
  std::vector<plat::DrawRecord> PaintPanel() {
    // Throws away logs of DCs deleted earlier, so that what is taken after the paint belongs to
    // this paint.
    plat::TakeDeletedDrawingLogs();
    plat::ui::Paint(panel_);
    const auto logs = plat::TakeDeletedDrawingLogs();
    EXPECT_LE(logs.size(), 1u) << "one off-screen DC drew";
    return logs.empty() ? std::vector<plat::DrawRecord>{} : logs.front();
  }

  RECT Client() const {
    RECT r{};
    GetClientRect(panel_, &r);
    return r;
  }
  // Splits the client area, less a margin of 3 on each side, into 5 columns and 3 rows. A client
  // of 156 by 96 gives cells of 30 by 30, and cell (1, 3) lies at 93, 33 to 123, 63. Whole-number
  // division leaves any remainder unused at the right and bottom.
  RECT CellRect(int row, int column) const {
    const RECT r = Client();
    const LONG w = (r.right - r.left - 6) / 5, h = (r.bottom - r.top - 6) / 3;
    const LONG x = r.left + 3 + column * w, y = r.top + 3 + row * h;
    return RECT{x, y, x + w, y + h};
  }
  // Where a 39 x 34 picture lands in `cell`.
  static RECT Fitted(const RECT& cell) {
    const LONG w = cell.right - cell.left, h = cell.bottom - cell.top;
    if (w >= kPictureSize.cx && h >= kPictureSize.cy)
      return RECT{cell.left, cell.top, cell.left + kPictureSize.cx, cell.top + kPictureSize.cy};
    // The smaller of the two ratios makes both sides fit. For a 30 by 30 cell at 3, 3 the ratios
    // are 0.77 and 0.88, so the picture becomes 30 by 26 and lands at 3, 5 to 33, 31. Sizes and
    // halves are rounded down separately, which the expected places depend on.
    const double s = std::min(double(w) / kPictureSize.cx, double(h) / kPictureSize.cy);
    const LONG g = LONG(kPictureSize.cx * s), f = LONG(kPictureSize.cy * s);
    const LONG left = cell.left + w / 2 - g / 2, top = cell.top + h / 2 - f / 2;
    return RECT{left, top, left + g, top + f};
  }

  // The picture pairs drawn in each cell, as (row, column) -> layers, each
  // mask (SRCAND) then picture (SRCINVERT) over one rectangle.
  std::map<std::pair<int, int>, std::vector<std::pair<Layer, RECT>>> DrawnCells(
      const std::vector<plat::DrawRecord>& log) const {
    std::map<std::pair<int, int>, std::vector<std::pair<Layer, RECT>>> cells;
    std::vector<const plat::DrawRecord*> blits;
    for (const auto& r : log)
      if (r.op == "StretchBlt") blits.push_back(&r);
    EXPECT_EQ(blits.size() % 2, 0u);
    // Takes the blits two at a time in drawing order; the bound i + 1 keeps an odd last one from
    // reading past the end, after the check above has reported it.
    for (size_t i = 0; i + 1 < blits.size(); i += 2) {
      const plat::DrawRecord &mask = *blits[i], &picture = *blits[i + 1];
      EXPECT_EQ(mask.rop, DWORD(SRCAND));
      EXPECT_EQ(picture.rop, DWORD(SRCINVERT));
      EXPECT_EQ(mask.logical[0].x, picture.logical[0].x);
      EXPECT_EQ(mask.logical[1].y, picture.logical[1].y);
      const RECT at{picture.logical[0].x, picture.logical[0].y, picture.logical[1].x, picture.logical[1].y};
      const RECT first = CellRect(0, 0);
      // Whole-number division finds the cell even when a shrunken picture is centred in it, as its
      // offset is less than one cell: with 30-wide cells, a left edge of 93 gives (93 - 3) / 30 =
      // 3. A panel too narrow for its grid has cells of width 0, but then there are no blits and
      // this line is not reached.
      const int column = (at.left - first.left) / (first.right - first.left);
      const int row = (at.top - first.top) / (first.bottom - first.top);
      cells[{row, column}].push_back({Layer{picture.resourceId, mask.resourceId}, at});
    }
    return cells;
  }

  std::vector<plat::ui::ToolRecord> PanelTools() const {
    std::vector<plat::ui::ToolRecord> tools;
    // The page's tooltip window can hold tools of other controls too, so the window and the range
    // of 15 ids, one per cell of the 3 by 5 grid, pick out those of the panel.
    for (const auto& t : plat::ui::Tools(g_tooltip110))
      if (t.window == Page(0) && t.id >= kPanelToolBase && t.id < kPanelToolBase + 15) tools.push_back(t);
    return tools;
  }
  // Builds the tooltip text that FillTips leads to: hints 103 and 108 become "V103" and "V108" on
  // two lines, and 151 becomes "V151 Draft", with the title set by AllOff in place of %s.
  std::u16string Text(const std::vector<LONG>& hints) const {
    std::u16string text;
    for (LONG h : hints) {
      if (!text.empty()) text += u"\r\n";
      text += u"V" + Wide(std::to_string(h)) + (h == 151 || h == 152 ? u" Draft" : u"");
    }
    return text;
  }
  // Cells are in panel coordinates but tools are registered on the page, so the panel's place on
  // the page is added. With the panel at 20, 40, a cell at 3, 3 to 33, 33 becomes 23, 43 to 53,
  // 73.
  RECT OnPage(const RECT& cell) const {
    RECT place{};
    GetWindowRect(panel_, &place);
    MapWindowPoints(nullptr, Page(0), reinterpret_cast<POINT*>(&place), 2);
    return RECT{cell.left + place.left, cell.top + place.top, cell.right + place.left, cell.bottom + place.top};
  }

  // Equal counts together with a lookup of every expected cell also rule out cells and tools
  // nobody asked for. A missing cell or tool ends this helper early, but not the calling test.
  void ExpectCells(const std::vector<plat::DrawRecord>& log, const std::vector<Cell>& expected) {
    const auto drawn = DrawnCells(log);
    EXPECT_EQ(drawn.size(), expected.size());
    const auto tools = PanelTools();
    EXPECT_EQ(tools.size(), expected.size()) << "one tool per drawn cell";
    for (const Cell& cell : expected) {
      SCOPED_TRACE(testing::Message() << "cell " << cell.row << "," << cell.column);
      const RECT rect = CellRect(cell.row, cell.column);
      const auto found = drawn.find({cell.row, cell.column});
      ASSERT_NE(found, drawn.end());
      std::vector<Layer> layers;
      const RECT fitted = Fitted(rect);
      for (const auto& [layer, at] : found->second) {
        layers.push_back(layer);
        EXPECT_TRUE(Same(at, fitted)) << at.left << "," << at.top << "," << at.right << "," << at.bottom;
      }
      EXPECT_EQ(layers, cell.layers);
      const auto tool = std::find_if(tools.begin(), tools.end(), [&](const plat::ui::ToolRecord& t) {
        return t.id == PanelCellToolId(cell.row, cell.column);
      });
      ASSERT_NE(tool, tools.end());
      const RECT on_page = OnPage(rect);
      EXPECT_TRUE(Same(tool->rect, on_page)) << "the whole cell on the page";
      EXPECT_EQ(tool->text, Text(cell.hints));
    }
  }

  HWND panel_ = nullptr;
};

TEST_F(StatusPanel, EachCellShowsItsPicturesAndHintsForTheSettings) {
  ASSERT_TRUE(OpenPanel());
  // The cases run one after another on the same open page, so each also checks that nothing of the
  // one before it is left in the panel.
  for (const PanelCase& c : kCases) {
    SCOPED_TRACE(c.name);
    Prepare(c);
    ExpectCells(PaintPanel(), c.cells);
  }
}

// A picture larger than its cell is shrunk with its ratio and centred; in a
// larger cell it keeps its size at the top-left corner.
TEST_F(StatusPanel, PicturesShrinkIntoSmallCellsAndStayAtTheCornerOfLargeOnes) {
  ASSERT_TRUE(OpenPanel());
  Prepare(kCases[0]);
  struct Size {
    int cell_width, cell_height;
    RECT first;  // where the picture of cell (0, 0) lands
  } const sizes[] = {{30, 30, {3, 5, 33, 31}}, {32, 52, {3, 16, 35, 43}}, {50, 40, {3, 3, 42, 37}}};
  for (const Size& size : sizes) {
    SCOPED_TRACE(size.cell_width);
    // The 6 is the margin of 3 on both sides, so the division in CellRect yields exactly the
    // wanted cell size.
    SetWindowPos(panel_, nullptr, 0, 0, 6 + 5 * size.cell_width, 6 + 3 * size.cell_height,
                 SWP_NOMOVE | SWP_NOZORDER);
    const auto drawn = DrawnCells(PaintPanel());
    ASSERT_EQ(drawn.count({0, 0}), 1u);
    const RECT at = drawn.at({0, 0}).front().second;
    EXPECT_TRUE(Same(at, size.first)) << at.left << "," << at.top << "," << at.right << "," << at.bottom;
    ExpectCells(PaintPanel(), kCases[0].cells);
  }
}

// Every paint replaces the tools of the last: fifty paints leave one tool per
// drawn cell, no drawing object, and one copy to the control each.
TEST_F(StatusPanel, RepaintsKeepOneToolPerCellAndNoObjects) {
  ASSERT_TRUE(OpenPanel());
  Prepare(kCases[1]);
  // Paints once before counting, so that the baselines include whatever the first paint sets up
  // and keeps.
  PaintPanel();
  const size_t objects = plat::LiveGdiObjects();
  const size_t copies_before = plat::WindowDrawingLog(panel_).size();
  for (int i = 0; i < 50; ++i) plat::ui::Paint(panel_);
  EXPECT_EQ(PanelTools().size(), 12u);
  EXPECT_EQ(plat::LiveGdiObjects(), objects);
  const auto control_log = plat::WindowDrawingLog(panel_);
  ASSERT_EQ(control_log.size(), copies_before + 50);
  // Looks at the new records alone. Each must be one plain copy that reaches the bottom right
  // corner of the client area, so the finished picture arrives in a single step.
  for (size_t i = copies_before; i < control_log.size(); ++i) {
    EXPECT_EQ(control_log[i].op, "BitBlt");
    EXPECT_EQ(control_log[i].rop, DWORD(SRCCOPY));
    EXPECT_EQ(control_log[i].device[1].x, Client().right);
    EXPECT_EQ(control_log[i].device[1].y, Client().bottom);
  }
  // A model that loses a function loses its tool at the next paint.
  Prepare(kCases[0]);
  ExpectCells(PaintPanel(), kCases[0].cells);
}

// A panel too small for its grid shows no cell and leaves no tool; when no
// off-screen bitmap can be made nothing is drawn, the tools stay as they
// were and nothing is left behind.
TEST_F(StatusPanel, TooSmallOrWithoutMemoryItDrawsAndRegistersNothing) {
  ASSERT_TRUE(OpenPanel());
  Prepare(kCases[1]);
  PaintPanel();
  const auto tools = PanelTools();
  ASSERT_EQ(tools.size(), 12u);
  const size_t objects = plat::LiveGdiObjects(), copies = plat::WindowDrawingLog(panel_).size();

  // With the bitmap refused, the paint has to give up before it touches the tools; the 12 from the
  // paint before are still there.
  plat::SetCompatibleBitmapFailure(true);
  EXPECT_TRUE(PaintPanel().empty());
  plat::SetCompatibleBitmapFailure(false);
  EXPECT_EQ(plat::WindowDrawingLog(panel_).size(), copies) << "no copy to the control";
  EXPECT_EQ(PanelTools().size(), tools.size());
  EXPECT_EQ(plat::LiveGdiObjects(), objects);

  // The first size is too narrow, (10 - 6) / 5 = 0, and the second too low, (8 - 6) / 3 = 0.
  // Unlike the failed bitmap above, this paint does remove the tools of the last one.
  for (const SIZE size : {SIZE{10, 60}, SIZE{60, 8}}) {
    SCOPED_TRACE(size.cx);
    SetWindowPos(panel_, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
    const auto log = PaintPanel();
    EXPECT_TRUE(DrawnCells(log).empty());
    EXPECT_TRUE(PanelTools().empty());
    EXPECT_EQ(plat::LiveGdiObjects(), objects);
  }
}

// Under an outside host's option items, booklet printing by the driver
// shows the watermark as off, in the watermark cell and with overlays alike.
TEST_F(StatusPanel, OutsideTheSystemSheetABookletHidesTheWatermark) {
  ASSERT_TRUE(OpenPanel());
  Prepare(kCases[0]);
  auto host = std::make_unique<OptionItemHost>();
  // The host gets its own copy of the settings, and the watermark is switched on in that copy
  // alone. The rows that show a watermark therefore prove that the panel reads the host's
  // settings.
  auto settings = std::make_unique<OEMDEV>(Settings());
  host->byKind = 2;
  host->pOwnSettings = settings.get();
  PageContext context{};
  context.lParam = reinterpret_cast<LPARAM>(host.get());
  // Puts a context with the host in place of the page's own and keeps the old value. The context,
  // host and settings are local, so the old value must be back before this test returns, as the
  // page stays open until TearDown.
  const LONG_PTR kept = SetWindowLongPtrW(Page(0), DWLP_USER, reinterpret_cast<LONG_PTR>(&context));
  settings->bWmk = 1, settings->WmkInfo.bBkGrnd = 1;
  ModuleDeviceModel()->nBookletByDriver = 1;
  struct Row {
    BYTE duplex;
    LONG overlay_switch;
    Cell watermark;
  } const rows[] = {{3, 0, {1, 3, {{907, 906}}, {150}}},
                    {1, 0, {1, 3, {{909, 906}}, {151}}},
                    {3, 1, {1, 3, {{11112, 11113}}, {220}}},
                    {2, 1, {1, 3, {{11118, 11119}}, {223}}}};
  // Duplex 3 makes the watermark disappear with the driver's booklet switch on: hint 150 without
  // overlays and 220 with them. Duplex 1 and 2 still show it, as 151 and 223. Under the system
  // sheet the same duplex 3 keeps the watermark, as the booklet case in kCases expects.
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << int(row.duplex) << "," << row.overlay_switch);
    settings->nDuplex = row.duplex;
    ModuleDeviceModel()->nOverlay = row.overlay_switch;
    ExpectCells(PaintPanel(), {kMethodOff, kCoversOff, row.watermark, kColourOff});
  }
  SetWindowLongPtrW(Page(0), DWLP_USER, kept);
}

// Pictures for a person to look at (VX_KEEP_RENDER): the page with the panel
// all off and mostly on.
TEST_F(StatusPanel, PicturesOfThePage) {
  ASSERT_TRUE(OpenPanel());
  for (const PanelCase* c : {&kCases[0], &kCases[1]}) {
    Prepare(*c);
    // Prepare does not cause a repaint by itself, so without this the picture could still show the
    // case before.
    InvalidateRect(panel_, nullptr, TRUE);
    const auto file = vxtest::KeepPicture(Page(0), c->name);
    // An empty path means that no picture was kept, and there is then no file to check.
    if (file.empty()) continue;
    EXPECT_TRUE(std::filesystem::exists(file));
    vxtest::KeepPicture(panel_, std::string(c->name) + "_panel");
  }
}

}  // namespace
}  // namespace docpagetest
