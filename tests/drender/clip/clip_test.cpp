// Clips of drawing calls, made by the engine's test helper as the host makes
// them, written by WriteXLClip and read back by the stream dumper.
#include <gtest/gtest.h>

#include <plat/engine_test.h>

#include "clip/clip_object.h"
#include "clip/page_clip.h"
#include "path_fixture.h"

namespace {

class ClipTest : public PathFixture {
 protected:
  void TearDown() override {
    for (CLIPOBJ* clip : clips_) EngDeleteClip(clip);
    PathFixture::TearDown();
  }
  CLIPOBJ* Clip(const std::vector<RECTL>& rects, ULONG uniq) {
    clips_.push_back(plat::CreateTestClip(rects, uniq, RECTL{0, 0, 4960, 7016}));
    return clips_.back();
  }
  // The dumped operators of one WriteXLClip call, without offsets.
  std::vector<std::string> Operators(CLIPOBJ* clip) {
    EXPECT_EQ(WriteXLClip(pdev_.get(), clip), 1);
    const Output out = Written();
    EXPECT_EQ(out.problems, 0) << out.text;
    return OperatorLines(out.text);
  }
  std::vector<CLIPOBJ*> clips_;
};

const std::vector<RECTL> kThree = {{100, 100, 400, 300}, {500, 100, 700, 300}, {100, 400, 700, 600}};

TEST_F(ClipTest, TheSameComplexClipIsWrittenOnce) {
  const std::vector<std::string> first = Operators(Clip(kThree, 11));
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.front(), "SetClipMode ClipMode=ubyte(1)");
  EXPECT_EQ(first[1], "NewPath");
  EXPECT_EQ(first.back(), "SetClipReplace ClipRegion=ubyte(0)");
  EXPECT_TRUE(Operators(Clip(kThree, 12)).empty());  // another clip object, the same area

  std::vector<RECTL> moved = kThree;
  moved[2].bottom = 650;
  EXPECT_FALSE(Operators(Clip(moved, 13)).empty());
  EXPECT_FALSE(Operators(Clip(kThree, 12)).empty());
}

TEST_F(ClipTest, TheClipPathHoldsTheClipsRectangles) {
  WriteXLClip(pdev_.get(), Clip(kThree, 21));
  const Output out = Written();
  const std::vector<POINTS> points = DumpedPoints(out.text);
  ASSERT_EQ(points.size(), 4 * kThree.size()) << out.text;
  for (size_t r = 0; r < kThree.size(); ++r) {
    const RECTL& want = kThree[r];
    const POINTS corners[4] = {{SHORT(want.left), SHORT(want.top)}, {SHORT(want.right), SHORT(want.top)},
                               {SHORT(want.right), SHORT(want.bottom)}, {SHORT(want.left), SHORT(want.bottom)}};
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(points[4 * r + k].x, corners[k].x) << r << " " << k;
      EXPECT_EQ(points[4 * r + k].y, corners[k].y) << r << " " << k;
    }
  }
  size_t closes = 0;
  for (const std::string& line : Lines(out.text)) closes += line.find("CloseSubPath") != std::string::npos;
  EXPECT_EQ(closes, kThree.size());
}

TEST_F(ClipTest, ARectangularClipIsWrittenAgainOnlyForANewUniqueValueOrBounds) {
  const RECTL box{300, 400, 1300, 900};
  const std::vector<std::string> first = Operators(Clip({box}, 5));
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0], "SetClipMode ClipMode=ubyte(1)");
  EXPECT_EQ(first[1], "SetClipRectangle BoundingBox=sint16_box(300,400,1300,900) ClipRegion=ubyte(0)");
  EXPECT_TRUE(Operators(Clip({box}, 5)).empty());

  // A new unique value with the same bounds: the page clip first, as the
  // clip rectangle narrows the clip in force.
  const std::vector<std::string> renewed = Operators(Clip({box}, 6));
  ASSERT_EQ(renewed.size(), 2u);
  EXPECT_EQ(renewed[0], "SetClipToPage");
  EXPECT_EQ(renewed[1], first[1]);
  EXPECT_FALSE(Operators(Clip({{300, 400, 1300, 901}}, 6)).empty());
}

// A clip without a unique value cannot be recognised, yet it replaces the
// remembered one: the rectangle that was in force before it is sent again.
TEST_F(ClipTest, AClipWithoutAUniqueValueIsNotMistakenForTheOneBefore) {
  const RECTL box{300, 400, 1300, 900};
  Operators(Clip({box}, 7));
  EXPECT_FALSE(Operators(Clip(kThree, 0)).empty());
  const std::vector<std::string> again = Operators(Clip({box}, 7));
  ASSERT_FALSE(again.empty());
  EXPECT_EQ(again.back(), "SetClipRectangle BoundingBox=sint16_box(300,400,1300,900) ClipRegion=ubyte(0)");
}

TEST_F(ClipTest, NoClipOrATrivialOneGivesThePageClip) {
  Operators(Clip({{10, 10, 20, 20}}, 8));
  const std::vector<std::string> none = Operators(nullptr);
  ASSERT_EQ(none.size(), 2u);
  EXPECT_EQ(none[0], "SetClipToPage");
  EXPECT_EQ(none[1], "SetClipMode ClipMode=ubyte(0)");
  EXPECT_EQ(pdev_->Clip.dwClipUniq, 0u);
  EXPECT_TRUE(Operators(Clip({}, 9)).empty());  // the page clip is already in force
  EXPECT_EQ(pdev_->Clip.dwClipUniq, 9u);

  Operators(Clip(kThree, 10));
  EXPECT_NE(pdev_->nClipPathRecords, 0u);
  Operators(Clip({}, 9));
  EXPECT_EQ(pdev_->nClipPathRecords, 0u);  // a page clip forgets the clip path
}

TEST_F(ClipTest, NothingIsWrittenWhileClipsAreSuppressed) {
  pdev_->bClipSuppressed = 1;
  EXPECT_TRUE(Operators(Clip({{10, 10, 20, 20}}, 30)).empty());
  EXPECT_TRUE(Operators(Clip(kThree, 31)).empty());
  EXPECT_TRUE(Operators(nullptr).empty());
  EXPECT_EQ(pdev_->Clip.dwClipUniq, 0u);
}

TEST_F(ClipTest, WithNupTheClipRectangleIsKeptInsideTheCell) {
  job().bNup = 1;
  job().nNup = 2;  // 4-up
  pdev_->Clip.wPageClipState = 1;
  const std::vector<std::string> ops = Operators(Clip({{100, 100, 900, 700}}, 40));
  ASSERT_EQ(ops.size(), 4u);
  EXPECT_EQ(ops[1], "SetClipRectangle BoundingBox=sint16_box(100,100,900,700) ClipRegion=ubyte(0)");
  LONG w = 0, h = 0;
  CellPrintableSize(pdev_.get(), &w, &h);
  EXPECT_EQ(ops[2], "RectanglePath BoundingBox=uint16_box(0,0," + std::to_string(w) + "," + std::to_string(h) + ")");
  EXPECT_EQ(ops[3], "SetClipIntersect ClipRegion=ubyte(0)");
}

}  // namespace
