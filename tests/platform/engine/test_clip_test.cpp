// Clips made by the test helper behave as the host's own: their complexity
// follows the rectangle count, the unique value is the one chosen, and
// enumeration and the clip path give back the rectangles.
#include <gtest/gtest.h>

#include <vector>

#include <plat/engine_test.h>

namespace {

// Clips are made from no, one and two rectangles and each is read back in two ways, as enumerated
// rectangles and as the figures of the clip path. Both results are held against the same list in
// the same order, and an empty list stands for the whole page.
std::vector<RECTL> Enumerated(CLIPOBJ* clip) {
  std::vector<RECTL> out;
  CLIPOBJ_cEnumStart(clip, FALSE, CT_RECTANGLES, CD_ANY, 0);
  // Laid out like ENUMRECTS but with room for eight rectangles; the size passed to CLIPOBJ_bEnum
  // tells it how many fit.
  struct {
    ULONG c;
    RECTL arcl[8];
  } batch;
  BOOL more = TRUE;
  while (more) {
    more = CLIPOBJ_bEnum(clip, sizeof batch, reinterpret_cast<ULONG*>(&batch));
    // The last batch arrives together with FALSE, so it is added before the loop tests the result.
    out.insert(out.end(), batch.arcl, batch.arcl + batch.c);
  }
  return out;
}

bool Same(const RECTL& a, const RECTL& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(TestClipTest, KindUniqueValueAndRectanglesAreTheOnesAskedFor) {
  const RECTL page{0, 0, 500, 700};
  const std::vector<RECTL> two = {{10, 10, 50, 40}, {60, 10, 90, 40}};
  const struct {
    const char* id;
    std::vector<RECTL> rects;
    BYTE complexity;
    RECTL bounds;
  } cases[] = {
      {"trivial", {}, DC_TRIVIAL, page},
      {"rectangular", {{10, 20, 30, 40}}, DC_RECT, {10, 20, 30, 40}},
      {"complex", two, DC_COMPLEX, {10, 10, 90, 40}},
  };
  for (const auto& c : cases) {
    CLIPOBJ* clip = plat::CreateTestClip(c.rects, 77, page);
    EXPECT_EQ(clip->iUniq, 77u) << c.id;
    EXPECT_EQ(clip->iDComplexity, c.complexity) << c.id;
    EXPECT_TRUE(Same(clip->rclBounds, c.bounds)) << c.id;
    const std::vector<RECTL> got = Enumerated(clip);
    const std::vector<RECTL> want = c.rects.empty() ? std::vector<RECTL>{page} : c.rects;
    ASSERT_EQ(got.size(), want.size()) << c.id;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(Same(got[i], want[i])) << c.id << " " << i;

    // The clip path: one closed figure of four corners per rectangle.
    PATHOBJ* path = CLIPOBJ_ppoGetPath(clip);
    PATHOBJ_vEnumStart(path);
    size_t figures = 0;
    PATHDATA data;
    BOOL more = TRUE;
    while (more) {
      more = PATHOBJ_bEnum(path, &data);
      // Guards want[figures] below against a path with too many figures.
      ASSERT_LT(figures, want.size()) << c.id;
      EXPECT_EQ(data.flags & (PD_BEGINSUBPATH | PD_ENDSUBPATH | PD_CLOSEFIGURE),
                ULONG(PD_BEGINSUBPATH | PD_ENDSUBPATH | PD_CLOSEFIGURE)) << c.id;
      ASSERT_EQ(data.count, 4u) << c.id;
      // Path points are in sixteenths of a pixel: a left edge of 60 is 960. Corners 0 and 2 lie
      // opposite each other.
      EXPECT_EQ(data.pptfx[0].x, want[figures].left * 16) << c.id;
      EXPECT_EQ(data.pptfx[2].y, want[figures].bottom * 16) << c.id;
      ++figures;
    }
    EXPECT_EQ(figures, want.size()) << c.id;
    EngDeletePath(path);
    EngDeleteClip(clip);
  }
}

}  // namespace
