// Every finishing mark of the paper view lies on its sheet, and the sheet
// clear of the copies badge, for every bound edge of either model's edges
// in either orientation, on a plain sheet, the sheet of two pages, booklets
// and perfect-bound books, in a document page's preview (where the sheet may
// be shrunk): the view's record read by the pages' layout check, which
// finds a mark off its sheet and a sheet under the badge by it.
#include <string>
#include <vector>

#include <vx/device_model.h>
#include <vx/view_sheet_record.h>

#include "layout_check.h"
#include "paper_view_fixture.h"
#include "view_test_support.h"

namespace docpagetest {
namespace {

using namespace vx;
using namespace vx::dproc;

// The preview control of the document pages.
constexpr LONG kWidth = 195, kHeight = 162;

struct SheetKind {
  const char* name;
  void (*set)(OEMDEV&);
};

const SheetKind kOnePage{"one page", [](OEMDEV&) {}};
// A portrait document's two pages side by side on a landscape sheet, and
// the other way round.
const SheetKind kTwoPages{"two pages", [](OEMDEV& s) { s.bLayout = 1, s.nLayoutMode = 0; }};
const SheetKind kBookletInItsOrder{"booklet", [](OEMDEV& s) { s.nDuplex = 3, s.nBookletOrder = 0; }};
const SheetKind kBook{"perfect-bound book", [](OEMDEV& s) { s.bMusenToji = 1; }};
const SheetKind kBookletOrders[] = {
    {"booklet opening left", [](OEMDEV& s) { s.nDuplex = 3, s.nBookletOrder = 1; }},
    {"booklet opening right", [](OEMDEV& s) { s.nDuplex = 3, s.nBookletOrder = 2; }},
    {"booklet opening at the top", [](OEMDEV& s) { s.nDuplex = 3, s.nBookletOrder = 3; }},
    {"booklet opening at the bottom", [](OEMDEV& s) { s.nDuplex = 3, s.nBookletOrder = 4; }},
};
const SheetKind kBookOfManyCopies{"perfect-bound book, 9999 copies", [](OEMDEV& s) { s.bMusenToji = 1, s.nCopies = 9999; }};

struct Case {
  bool four_edges;  // else the model's own edges, and booklets made by the printer
  SheetKind sheet;
  SHORT orientation;
  BYTE edge;
  std::string Name() const {
    return std::string(four_edges ? "four edges, " : "own edges, ") + sheet.name +
           (orientation == 1 ? ", portrait" : ", landscape") + ", edge " + std::to_string(edge);
  }
};

std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (const SHORT orientation : {SHORT(1), SHORT(2)}) {
    for (const BYTE edge : {0, 1, 2, 3, 4, 5, 6, 7, 10, 11})
      for (const SheetKind& sheet : {kOnePage, kTwoPages, kBookletInItsOrder, kBook})
        cases.push_back({true, sheet, orientation, edge});
    for (const SheetKind& sheet : kBookletOrders) cases.push_back({true, sheet, orientation, 0});
    cases.push_back({true, kBookOfManyCopies, orientation, 0});
    for (const BYTE edge : {14, 15, 16, 17})
      for (const SheetKind& sheet : {kOnePage, kTwoPages, kBookletInItsOrder})
        cases.push_back({false, sheet, orientation, edge});
  }
  return cases;
}

class PaperMarksTest : public PaperViewTest {
 protected:
  // The faults of the view drawn for `c`, with every mark on: two sides, a
  // binding margin, two holes and a staple.
  std::vector<std::string> Faults(const Case& c) {
    DeviceModel* model = ModuleDeviceModel();
    model->nBindingEdge4 = c.four_edges, model->nBookletByDriver = c.four_edges;
    Plain();
    OEMDEV& s = Settings();
    s.nOrientation = c.orientation, s.nBinding = c.edge, s.nDuplex = 2, s.bBinding = 1;
    s.bPunch = 1, s.nPunchNum = 1, s.bStaple = 1, s.nStapleMode = 1;
    c.sheet.set(s);
    viewtest::PreviewWindow preview(kWidth, kHeight);
    viewtest::MemoryDc memory(kWidth, kHeight);
    HDC dc = GetDC(preview.window());
    const RECT whole{0, 0, kWidth, kHeight};
    DrawPaperViewLayers(memory.dc, dc, &whole, context_, 0);
    ReleaseDC(preview.window(), dc);
    return vxtest::layout_detail::MarksOffSheet(preview.window());
  }
};

TEST_F(PaperMarksTest, EveryMarkLiesOnItsSheetClearOfTheCopiesBadge) {
  DeviceModel* model = ModuleDeviceModel();
  ASSERT_NE(model, nullptr);
  const LONG four_edge = model->nBindingEdge4, by_driver = model->nBookletByDriver;
  size_t faults = 0;
  for (const Case& c : Cases())
    for (const std::string& fault : Faults(c)) ++faults, ADD_FAILURE() << c.Name() << ": " << fault;
  model->nBindingEdge4 = four_edge, model->nBookletByDriver = by_driver;
  EXPECT_EQ(faults, 0u);
}

// The layout check reads the record: marks reaching off the sheet, and a
// sheet under the badge, are faults; marks on the sheet and a badge beside
// it are none.
TEST(ViewMarksCheck, TheLayoutCheckFindsAMarkOffItsSheetAndASheetUnderTheBadge) {
  HWND page = CreateWindowExW(0, u"Static", u"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr, nullptr,
                              nullptr);
  HWND view = CreateWindowExW(0, u"Static", u"", WS_CHILD | WS_VISIBLE | SS_OWNERDRAW, 10, 10, 195, 162, page,
                              reinterpret_cast<HMENU>(1235), nullptr, nullptr);
  const RECT sheet{39, 59, 160, 152}, badge{177, 144, 191, 158};
  KeepViewSheet(view, sheet, RECT{2, 2, 193, 160});
  KeepViewMarks(view, RECT{40, 60, 45, 151}, badge);
  EXPECT_TRUE(vxtest::LayoutFaults(page).empty());
  KeepViewMarks(view, RECT{40, 60, 45, 175}, badge);
  std::vector<std::string> faults = vxtest::LayoutFaults(page);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0], "control 1235 draws marks at (40,60)-(45,175), off its sheet (39,59)-(160,152)");
  KeepViewSheet(view, RECT{39, 56, 185, 152}, RECT{2, 2, 193, 160});
  KeepViewMarks(view, RECT{}, badge);
  faults = vxtest::LayoutFaults(page);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0], "control 1235 shows its copies badge (177,144)-(191,158) over its sheet (39,56)-(185,152)");
  ForgetViewSheet(view);
  EXPECT_TRUE(vxtest::LayoutFaults(page).empty());
  DestroyWindow(page);
}

}  // namespace
}  // namespace docpagetest
