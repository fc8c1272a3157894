// The finishing marks of the paper view: the booklet page, binding bar,
// punch holes, staples, page turn and booklet icon each row of settings
// draws, mask first, at the places worked out by hand from the sheet's
// rectangles on a 200 x 180 preview:
//   portrait sheet  S (55, 54, 148, 175), A (55, 54, 144, 171), A' (56, 55, 143, 170)
//   landscape sheet S (41, 68, 162, 161), A (41, 68, 158, 157), A' (42, 69, 157, 156)
// and the perfect-bound book, too tall for it, on a 200 x 240 preview:
//   portrait book, binding 1, S (57, 85, 153, 231), A (57, 85, 143, 201)
#include <functional>

#include <vx/device_model.h>

#include "paper_view_fixture.h"
#include "view_test_support.h"

namespace docpagetest {
namespace {

using namespace vx;
using namespace vx::dproc;
using viewtest::Blit;
using viewtest::MemoryDc;


// The pair drawn at one place: the mask (id + 1) with SRCAND, the picture
// with SRCINVERT.
std::vector<Blit> Pair(WORD image, LONG x, LONG y) {
  // The mask clears the picture's shape with AND, then the picture is XORed into it; the other way
  // round the mask would wipe out the picture. Pair(437, 56, 55) gives 438 with SRCAND and then
  // 437 with SRCINVERT, both at (56, 55). The cast is needed because image + 1 is an int, which
  // braces do not narrow to WORD.
  return {{WORD(image + 1), SRCAND, x, y}, {image, SRCINVERT, x, y}};
}

// Keeps the order of the parts. The drawn list is compared element by element, so this order is
// also the expected order of drawing.
std::vector<Blit> Join(std::initializer_list<std::vector<Blit>> parts) {
  std::vector<Blit> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Chooses the two model switches Check sets: kFourEdge turns on nBindingEdge4 and
// nBookletByDriver, kOtherEdges only nBookletByDriver, and kOtherEdgesPrinterBooklet neither. The
// same binding code can draw different marks under each.
enum class Model { kFourEdge, kOtherEdges, kOtherEdgesPrinterBooklet };

// One drawing to check. An empty expected list means that no finishing picture may be drawn at
// all.
struct Row {
  const char* what;
  Model model;
  // Runs after Plain(), so it names only the fields that differ from the plain settings; an empty
  // lambda draws the plain sheet.
  std::function<void(OEMDEV&)> set;
  std::vector<Blit> expected;
  LONG height = 180;  // of the preview, 200 wide
};

// Runs one Row at a time: it sets the model and the settings, draws the view into a memory DC and
// compares the finishing pictures found there, with raster operation and place, against the
// expected list. Check leaves the shared model as it found it, so rows do not depend on one
// another.
class PaperFinishingTest : public PaperViewTest {
 protected:
  void Check(const Row& row) {
    SCOPED_TRACE(row.what);
    DeviceModel* model = ModuleDeviceModel();
    ASSERT_NE(model, nullptr);
    // The model belongs to the module and outlives the test, so both switches are saved here and
    // put back at the end.
    const LONG four_edge = model->nBindingEdge4, by_driver = model->nBookletByDriver;
    model->nBindingEdge4 = row.model == Model::kFourEdge;
    model->nBookletByDriver = row.model != Model::kOtherEdgesPrinterBooklet;
    // Clears what the previous row set; it must come before row.set, or it would undo the row.
    Plain();
    row.set(Settings());
    const RECT preview{0, 0, 200, row.height};
    MemoryDc target(200, row.height);
    // Counted after the target exists and before it goes, so any difference comes from the drawing
    // itself.
    const size_t objects = plat::LiveGdiObjects();
    DrawPaperViewLayers(target.dc, target.dc, &preview, context_, 0);
    EXPECT_EQ(plat::LiveGdiObjects(), objects);
    // The filter leaves out the other pictures of the view, so the rows list finishing marks
    // alone.
    const std::vector<Blit> drawn = viewtest::Blits(target.dc, viewtest::IsFinishingPicture);
    EXPECT_EQ(drawn, row.expected) << viewtest::Describe(drawn);
    EXPECT_FALSE(viewtest::KeepDcPicture(target.dc, row.what).Empty());
    // The checks above are EXPECTs, which do not return, so this line is reached even when a row
    // fails.
    model->nBindingEdge4 = four_edge, model->nBookletByDriver = by_driver;
  }
};

// Check overrides both switches, so the values the sample model brings along are tested here.
TEST_F(PaperFinishingTest, TheSampleModelIsAFourEdgeModelWithDriverBooklets) {
  ASSERT_NE(ModuleDeviceModel(), nullptr);
  EXPECT_NE(ModuleDeviceModel()->nBindingEdge4, 0);
  EXPECT_NE(ModuleDeviceModel()->nBookletByDriver, 0);
}

// Bars and punch strips are placed from A', the page turn from A. A thin bar is 5 thick and one
// with a binding margin 7, so at the right of a portrait sheet the thick bar starts at 143 - 7 =
// 136. A punch strip is 9 thick and is drawn after the bar, at the bottom of a landscape sheet
// from 156 - 9 = 147.
TEST_F(PaperFinishingTest, FourEdgeModelBarsPunchAndPageTurn) {
  // The lifted corner reaches out over A: at the left it starts 2 before A's corner, (55, 54)
  // giving (53, 52). At the right of a landscape sheet it starts at 158 - 28 + 6 = 136. The page
  // turn rows use binding code 16, which draws no bar on a four-edge model, so the corner stands
  // alone. The last row needs the taller preview, where A is (57, 85, 143, 201) and the corner
  // lands at (125, 83).
  const Row rows[] = {
      {"long edge left: the thin bar down A's left", Model::kFourEdge, [](OEMDEV&) {}, Pair(437, 56, 55)},
      {"long edge right with a binding margin: the thick bar at the right", Model::kFourEdge,
       [](OEMDEV& s) { s.nBinding = 1, s.bBinding = 1; }, Pair(439, 143 - 7, 55)},
      {"long edge bottom of a landscape sheet, thick", Model::kFourEdge,
       [](OEMDEV& s) { s.nOrientation = 2, s.nBinding = 3, s.bBinding = 1; }, Pair(435, 42, 156 - 7)},
      {"short edge right of a landscape sheet", Model::kFourEdge,
       [](OEMDEV& s) { s.nOrientation = 2, s.nBinding = 5; }, Pair(445, 157 - 5, 69)},
      {"code 11 on a portrait sheet: the short bar across the top", Model::kFourEdge,
       [](OEMDEV& s) { s.nBinding = 11; }, Pair(441, 56, 55)},
      // The holes lie along the bound edge, where its bar lies.
      {"long edge left, two holes: the strip down the left", Model::kFourEdge,
       [](OEMDEV& s) { s.bPunch = 1, s.nPunchNum = 1; }, Join({Pair(437, 56, 55), Pair(10010, 56, 55)})},
      {"long edge bottom of a landscape sheet, four holes along the bottom", Model::kFourEdge,
       [](OEMDEV& s) { s.nOrientation = 2, s.nBinding = 3, s.bPunch = 1, s.nPunchNum = 3; },
       Join({Pair(433, 42, 156 - 5), Pair(10016, 42, 156 - 9)})},
      {"short edge right of a landscape sheet, three holes down the right", Model::kFourEdge,
       [](OEMDEV& s) { s.nOrientation = 2, s.nBinding = 5, s.bPunch = 1, s.nPunchNum = 8; },
       Join({Pair(445, 157 - 5, 69), Pair(10026, 157 - 9, 69)})},
      {"a code no strip down the sheet shows", Model::kFourEdge,
       [](OEMDEV& s) { s.bPunch = 1, s.nPunchNum = 6; }, Pair(437, 56, 55)},
      {"simplex: no page turn", Model::kFourEdge, [](OEMDEV& s) { s.nDuplex = 1, s.nBinding = 16; }, {}},
      {"duplex bound right: the corner lifts at the left", Model::kFourEdge,
       [](OEMDEV& s) { s.nDuplex = 2, s.nBinding = 16; }, Pair(423, 53, 52)},
      {"the same in grey", Model::kFourEdge, [](OEMDEV& s) { s.nDuplex = 2, s.nBinding = 16, s.nColorMode = 1; },
       Pair(11006, 53, 52)},
      // A portrait document's edge on the landscape sheet of two of its
      // pages: the bar and the corner of that side of the landscape sheet.
      {"two pages bound on the long left edge: the short bar, the corner at the right", Model::kFourEdge,
       [](OEMDEV& s) { s.bLayout = 1, s.nLayoutMode = 0, s.nBinding = 0, s.nDuplex = 2; },
       Join({Pair(445, 42, 69), Pair(417, 158 - 28 + 6, 66)})},
      // The book 9972 at (52, 55) with margins 0, 0, 0, 30: A (52, 55, 148, 171).
      {"perfect binding: no bar, no staples, the page turn stays", Model::kFourEdge,
       [](OEMDEV& s) { s.bMusenToji = 1, s.nDuplex = 2, s.bStaple = 1, s.nStapleMode = 3, s.bBinding = 1; },
       Pair(425, 143 - 24 + 6, 85 - 2), 240},
  };
  for (const Row& row : rows) Check(row);
}

// These models use binding codes 15, 16 and 17 for the left, right and top edge. Code 10 has no
// bar here, and without an edge the punch setting draws nothing either.
TEST_F(PaperFinishingTest, OtherModelsBarsAndPunchStrips) {
  // Punch code 6 depends on the edge: along the top of a landscape sheet it gives strip 10008,
  // while at the left edge the bar stays alone.
  const Row rows[] = {
      {"punch code 6, top edge, landscape: two holes across the top", Model::kOtherEdges,
       [](OEMDEV& s) { s.nOrientation = 2, s.nBinding = 17, s.bPunch = 1, s.nPunchNum = 6; },
       Join({Pair(433, 42, 69), Pair(10008, 42, 69)})},
      {"punch code 6, left edge: no strip shows that code", Model::kOtherEdges,
       [](OEMDEV& s) { s.nOrientation = 2, s.nBinding = 15, s.bPunch = 1, s.nPunchNum = 6; }, Pair(445, 42, 69)},
      {"four holes down the right of a portrait sheet", Model::kOtherEdges,
       [](OEMDEV& s) { s.nBinding = 16, s.bPunch = 1, s.nPunchNum = 10, s.bBinding = 1; },
       Join({Pair(439, 143 - 7, 55), Pair(10018, 143 - 9, 55)})},
      {"three holes across the top of a portrait sheet", Model::kOtherEdges,
       [](OEMDEV& s) { s.nBinding = 17, s.bPunch = 1, s.nPunchNum = 9; },
       Join({Pair(441, 56, 55), Pair(10024, 56, 55)})},
      {"binding code 10: neither bar nor strip", Model::kOtherEdges,
       [](OEMDEV& s) { s.nBinding = 10, s.bPunch = 1, s.nPunchNum = 1; }, {}},
  };
  for (const Row& row : rows) Check(row);
}

// The bar comes first and the staples over it. Staple strips are 10 thick, so at the right of a
// portrait sheet they start at 143 - 10 = 133. Centre staples lie across the middle of A': it is
// 115 long, half of that is 57, and half the strip's thickness comes off, which gives 55 + 57 - 5
// = 107 down a portrait sheet and 42 + 57 - 5 = 94 across a landscape one.
TEST_F(PaperFinishingTest, StaplesByEdgeAndMode) {
  // A mode that does not fit the bound edge draws no staple but keeps the bar, as mode 6 does on a
  // left edge. The strip for the right end is as long as A', so 157 - 115 brings it back to 42,
  // the left side of A'; the picture itself holds the staple at its far end.
  const Row rows[] = {
      {"mode 8: the centre staples on the fold of a portrait sheet", Model::kFourEdge,
       [](OEMDEV& s) { s.bStaple = 1, s.nStapleMode = 8, s.nBinding = 1; },
       Join({Pair(437, 143 - 5, 55), Pair(10002, 56, 55 + 57 - 5)})},
      {"centre stapling and folding without bStaple, landscape", Model::kFourEdge,
       [](OEMDEV& s) { s.nOrientation = 2, s.nBinding = 2, s.bCenterStapleFold = 1; },
       Join({Pair(433, 42, 69), Pair(10004, 42 + 57 - 5, 69)})},
      {"four-edge code 0, mode 3: the slanted staple at the top left", Model::kFourEdge,
       [](OEMDEV& s) { s.bStaple = 1, s.nStapleMode = 3; }, Join({Pair(437, 56, 55), Pair(9990, 56, 55)})},
      {"four-edge code 0, mode 1: at the left end too", Model::kFourEdge,
       [](OEMDEV& s) { s.bStaple = 1, s.nStapleMode = 1; }, Join({Pair(437, 56, 55), Pair(9990, 56, 55)})},
      {"four-edge code 0, mode 5: two staples down the left", Model::kFourEdge,
       [](OEMDEV& s) { s.bStaple = 1, s.nStapleMode = 5; }, Join({Pair(437, 56, 55), Pair(9998, 56, 55)})},
      {"four-edge code 0, mode 6: right staples on a left edge show nothing", Model::kFourEdge,
       [](OEMDEV& s) { s.bStaple = 1, s.nStapleMode = 6; }, Pair(437, 56, 55)},
      {"four-edge code 5, mode 6, landscape: two staples down the right", Model::kFourEdge,
       [](OEMDEV& s) { s.nOrientation = 2, s.nBinding = 5, s.bStaple = 1, s.nStapleMode = 6; },
       Join({Pair(445, 157 - 5, 69), Pair(10006, 157 - 10, 69)})},
      {"four-edge code 5, mode 4: at the right end", Model::kFourEdge,
       [](OEMDEV& s) { s.nOrientation = 2, s.nBinding = 5, s.bStaple = 1, s.nStapleMode = 4; },
       Join({Pair(445, 157 - 5, 69), Pair(9992, 157 - 115, 69)})},
      {"left edge, mode 1, landscape", Model::kOtherEdges,
       [](OEMDEV& s) { s.nOrientation = 2, s.nBinding = 15, s.bStaple = 1, s.nStapleMode = 1; },
       Join({Pair(445, 42, 69), Pair(9988, 42, 69)})},
      {"right edge, mode 2, portrait: two staples at the right", Model::kOtherEdges,
       [](OEMDEV& s) { s.nBinding = 16, s.bStaple = 1, s.nStapleMode = 2; },
       Join({Pair(437, 143 - 5, 55), Pair(10000, 143 - 10, 55)})},
      {"top edge, mode 4, portrait: the slanted staple at the top right", Model::kOtherEdges,
       [](OEMDEV& s) { s.nBinding = 17, s.bStaple = 1, s.nStapleMode = 4; },
       Join({Pair(441, 56, 55), Pair(9994, 143 - 10, 55)})},
      {"top edge, mode 7, landscape: two staples across the top", Model::kOtherEdges,
       [](OEMDEV& s) { s.nOrientation = 2, s.nBinding = 17, s.bStaple = 1, s.nStapleMode = 7; },
       Join({Pair(433, 42, 69), Pair(9996, 42, 69)})},
  };
  for (const Row& row : rows) Check(row);
}

// Booklets of a portrait document lie on a landscape sheet; the bar 7 x 85
// centred in A' is at (96, 61), the strip 10 x 87 centred in A at (94, 60).
TEST_F(PaperFinishingTest, Booklets) {
  // The order is the booklet page, the bar, the staples, the page turn and last the icon at x 5,
  // level with the sheet's top. The bar is a single SRCAND blit without a picture to follow, so it
  // is written out instead of using Pair. Bar and strip are then shifted from their centred
  // places: on the landscape sheet the bar goes from (96, 61) to (92, 68) when bound left and to
  // (100, 68) when bound right, and the strip from (94, 60) to (99, 69).
  const Row rows[] = {
      {"driver booklet without stapling or folding: icon column 0", Model::kFourEdge,
       [](OEMDEV& s) { s.nDuplex = 3, s.nBookletOrder = 1; },
       Join({Pair(11012, 41, 66), {{11063, SRCAND, 92, 68}}, Pair(417, 158 - 28 + 6, 66), Pair(11032, 5, 68)})},
      {"driver booklet bound right, stapled, with a binding margin", Model::kFourEdge,
       [](OEMDEV& s) { s.nDuplex = 3, s.nBookletOrder = 2, s.bStaple = 1, s.bBinding = 1; },
       Join({Pair(11014, 41 + 60 - 3, 66), {{11023, SRCAND, 100, 68}}, Pair(10006, 99, 69), Pair(415, 39, 66),
             Pair(11042, 5, 68)})},
      {"printer booklet bound right, stapled and folded", Model::kOtherEdgesPrinterBooklet,
       [](OEMDEV& s) { s.nDuplex = 3, s.nBinding = 16, s.bStaple = 1, s.bFolding = 1; },
       Join({Pair(11014, 98, 66), {{11063, SRCAND, 100, 68}}, Pair(10006, 99, 69), Pair(415, 39, 66),
             Pair(11046, 5, 68)})},
      {"printer booklet bound left, folded, in grey", Model::kOtherEdgesPrinterBooklet,
       [](OEMDEV& s) { s.nDuplex = 3, s.nBinding = 15, s.bFolding = 1, s.nColorMode = 3; },
       Join({Pair(11012, 41, 66), {{11063, SRCAND, 92, 68}}, Pair(11002, 158 - 28 + 6, 66), Pair(11036, 5, 68)})},
      // A landscape document's booklet lies on a portrait sheet; the bar
      // 85 x 7 centred in A' is at (57, 109), the strip 87 x 10 centred in
      // A at (56, 107).
      {"driver booklet of a landscape document, order 4, centre stapled", Model::kFourEdge,
       [](OEMDEV& s) { s.nOrientation = 2, s.nDuplex = 3, s.nBookletOrder = 4, s.bCenterStapleFold = 1; },
       Join({Pair(11052, 53, 54 + 60 - 3), {{11062, SRCAND, 55, 113}}, Pair(11064, 56, 112), Pair(427, 53, 50),
             Pair(11060, 5, 54)})},
      {"driver booklet in its order, bound on the long right edge: the corner of the landscape sheet at the left",
       Model::kFourEdge, [](OEMDEV& s) { s.nDuplex = 3, s.nBookletOrder = 0, s.nBinding = 1; },
       Join({Pair(11012, 41, 66), {{11063, SRCAND, 92, 68}}, Pair(415, 39, 66), Pair(11032, 5, 68)})},
      {"perfect-bound booklet: no bar, no staples", Model::kFourEdge,
       [](OEMDEV& s) { s.nDuplex = 3, s.nBookletOrder = 1, s.bMusenToji = 1, s.bStaple = 1; },
       Join({Pair(11012, 41, 66), Pair(417, 158 - 28 + 6, 66), Pair(11034, 5, 68)})},
  };
  // The page for a right-bound booklet starts at 41 + 60 - 3 = 98, where 60 is half of the sheet's
  // 121 rounded down. With booklet order 0 the corner follows nBinding: code 1 lifts it at the
  // left, while the page and the bar stay where a left-bound booklet has them. Perfect binding
  // drops the bar and the staples even though bStaple is set.
  for (const Row& row : rows) Check(row);
}

}  // namespace
}  // namespace docpagetest
