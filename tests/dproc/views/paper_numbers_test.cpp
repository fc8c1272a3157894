// The page numbers of the paper view: the number pictures each row of
// settings draws, mask first, at the places worked out by hand from the
// page frame F on a 200 x 180 preview:
//   portrait sheet, one page       F (66, 65, 133, 160)
//   portrait sheet, two pages      F (66, 64, 133, 161), M 99, N 103
//   landscape sheet, two pages     F (51, 79, 148, 146), M 99, N 103
// Number pictures are 11 x 13 (one digit) or 19 x 13 (two).
#include <functional>

#include "paper_view_fixture.h"
#include "view_test_support.h"

namespace docpagetest {
namespace {

using namespace vx;
using namespace vx::dproc;
using viewtest::Blit;
using viewtest::MemoryDc;

constexpr RECT kPreview{0, 0, 200, 180};

struct Number {
  WORD image;
  LONG x, y;
};

struct Row {
  const char* what;
  std::function<void(OEMDEV&)> set;
  std::vector<Number> expected;
};

class PaperNumbersTest : public PaperViewTest {
 protected:
  void Check(const Row& row) {
    SCOPED_TRACE(row.what);
    Plain();
    row.set(Settings());
    MemoryDc target(200, 180);
    const size_t objects = plat::LiveGdiObjects();
    DrawPaperViewLayers(target.dc, target.dc, &kPreview, context_, 0);
    EXPECT_EQ(plat::LiveGdiObjects(), objects);
    std::vector<Blit> expected;
    for (const Number& n : row.expected) {
      expected.push_back({WORD(n.image + 1), SRCAND, n.x, n.y});
      expected.push_back({n.image, SRCINVERT, n.x, n.y});
    }
    const std::vector<Blit> drawn = viewtest::Blits(target.dc, viewtest::IsNumberPicture);
    EXPECT_EQ(drawn, expected) << viewtest::Describe(drawn);
    EXPECT_FALSE(viewtest::KeepDcPicture(target.dc, row.what).Empty());
  }
};

// Upright 1 to 4: 307, 309, 311, 313; turned 1 and 2: 509, 511.
TEST_F(PaperNumbersTest, NupCellsAndTwoPageClasses) {
  const auto layout = [](BYTE mode) {
    return [mode](OEMDEV& s) { s.bNup = 1, s.nNup = 1, s.bLayout = 1, s.nLayoutMode = mode, s.nPageLayout = 0; };
  };
  const Row rows[] = {
      {"one page: 1 at the bottom centre of F", [](OEMDEV&) {}, {{307, 94, 146}}},
      {"4-up without an order: no numbers", [](OEMDEV& s) { s.bNup = 1, s.nNup = 2, s.nPageLayout = 0; }, {}},
      // Landscape sheet, F 295 at (52, 79, 147, 146), cells split at 99.
      {"2-up, order 1: right to left", [](OEMDEV& s) { s.bNup = 1, s.nNup = 1, s.nPageLayout = 1; },
       {{309, 52 + 18, 132}, {307, 99 + 18, 132}}},
      // Portrait sheet, F 296; corner cells of thirds 22 wide, 31 high.
      {"9-up, columns first", [](OEMDEV& s) { s.bNup = 1, s.nNup = 4, s.nPageLayout = 5; },
       {{307, 66 + 5, 65 + 31 - 14}, {319, 110 + 6, 65 + 31 - 14}, {311, 71, 146}, {321, 116, 146}}},
      // Two-page portrait sheet, cells (66|99|133) x (64..111 | 113..161).
      {"2-up layout, class 0: the second half continues", layout(0),
       {{307, 77, 97}, {309, 110, 97}, {311, 77, 147}, {313, 110, 147}}},
      {"class 1: both halves the same", layout(1), {{307, 77, 97}, {309, 110, 97}, {307, 77, 147}, {309, 110, 147}}},
      {"class 2: the first half turned, at the top of its cells", layout(4),
       {{511, 77, 65}, {509, 110, 65}, {307, 77, 147}, {309, 110, 147}}},
      {"class 3: the second half turned", layout(5), {{307, 77, 97}, {309, 110, 97}, {511, 77, 114}, {509, 110, 114}}},
      // Mode 2 halves a landscape sheet only: one page frame 296, the N-up
      // cells split at 103.
      {"a layout mode of the other orientation: the N-up cells", layout(2), {{307, 94, 98}, {309, 94, 146}}},
  };
  for (const Row& row : rows) Check(row);
}

// Landscape two-page sheet: 9-up cells W / 6 = 16 wide, H / 3 = 22 high;
// 16-up cells W / 8 = 12 wide, H / 4 = 16 high; numbers in the outer corners.
TEST_F(PaperNumbersTest, CornerNumbersOfNineAndSixteenUp) {
  const Row rows[] = {
      {"9-up, class 0, rows first: 1, 3, 7, 9, then 10, 12, 16, 18",
       [](OEMDEV& s) { s.bNup = 1, s.nNup = 4, s.bLayout = 1, s.nLayoutMode = 0, s.nPageLayout = 4; },
       {{307, 52, 80}, {311, 86, 80}, {319, 52, 132}, {321, 86, 132},
        {493, 101, 80}, {497, 128, 80}, {325, 101, 132}, {501, 128, 132}}},
      {"16-up, class 3: the right half turned, 16, 13, 4, 1",
       [](OEMDEV& s) { s.bNup = 1, s.nNup = 5, s.bLayout = 1, s.nLayoutMode = 3, s.nPageLayout = 4; },
       {{307, 52, 80}, {313, 86, 80}, {323, 52, 132}, {325, 78, 132},
        {527, 101, 80}, {525, 128, 80}, {515, 101, 132}, {509, 136, 132}}},
  };
  for (const Row& row : rows) Check(row);
}

TEST_F(PaperNumbersTest, BookletHalves) {
  const Row rows[] = {
      // Cells 24 (25 at the right) wide: numbers 6 or 7 in.
      {"4-up booklet, order 7: 3, 1, 4, 2 in both halves",
       [](OEMDEV& s) { s.nDuplex = 3, s.bNup = 1, s.nNup = 2, s.nPageLayout = 7; },
       {{311, 57, 98}, {307, 81, 98}, {313, 57, 132}, {309, 81, 132},
        {311, 105, 98}, {307, 130, 98}, {313, 105, 132}, {309, 130, 132}}},
      {"one page a side: 1 on each half, never turned", [](OEMDEV& s) { s.nDuplex = 3, s.nLayoutMode = 2, s.bLayout = 1; },
       {{307, 51 + 18, 132}, {307, 99 + 19, 132}}},
      {"2-up booklet, order 5: refused, the plain 2-up numbers of F",
       [](OEMDEV& s) { s.nDuplex = 3, s.bNup = 1, s.nNup = 1, s.nPageLayout = 5; },
       {{307, 94, 98}, {309, 94, 147}}},
      {"2-up booklet, order 1: 2, 1 down each half",
       [](OEMDEV& s) { s.nDuplex = 3, s.bNup = 1, s.nNup = 1, s.nPageLayout = 1; },
       {{309, 77, 97}, {307, 110, 97}, {309, 77, 147}, {307, 110, 147}}},
  };
  for (const Row& row : rows) Check(row);
}

TEST(LayoutNumberClass, ByLayoutMode) {
  OEMDEV s{};
  EXPECT_EQ(GetLayoutNumberClass(&s), 0);
  s.nLayoutMode = 1;
  EXPECT_EQ(GetLayoutNumberClass(&s), 0) << "layout off";
  s.bLayout = 1;
  const int classes[] = {0, 1, 2, 3, 2, 3, 0, 0};
  for (BYTE mode = 0; mode < 8; ++mode) {
    s.nLayoutMode = mode;
    EXPECT_EQ(GetLayoutNumberClass(&s), classes[mode]) << int(mode);
  }
}

}  // namespace
}  // namespace docpagetest
