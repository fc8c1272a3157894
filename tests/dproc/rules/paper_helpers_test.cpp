// Paper dimensions by code, the fit-to-paper zoom and the small helpers of
// the pages, on the sample model.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include <plat/win.h>

#include <dproc/consistency_rules.h>

#include "sample_model_fixture.h"

namespace {

using namespace vx::dproc;

class PaperHelpers : public SampleModelFixture {
 protected:
  void SetUp() override {
    SampleModelFixture::SetUp();
    std::memset(settings_.get(), 0, sizeof(OEMDEV));
    s().nOrientation = 1;
    s().nDuplex = 1;
    s().sizServerPaper = {1000, 2000};
    s().sizOutPaper = {1100, 2100};
    s().sizInUserDefPaperMM = {1200, 2200};
    s().sizOutUserDefPaperMM = {1300, 2300};
  }
  OEMDEV& s() { return *settings_; }
  std::unique_ptr<OEMDEV> settings_ = std::make_unique<OEMDEV>();
};

TEST_F(PaperHelpers, DimensionsByCodeAndSide) {
  struct Case {
    LONG code;
    BOOL output;
    LONG cx, cy, margin;
  };
  // Custom papers and forms carry their size in the record; the user-paper
  // margins (42) go with every size the model does not list.
  const Case cases[] = {
      {9, FALSE, 2100, 2970, 0},     {8, TRUE, 2970, 4200, 0},      {515, FALSE, 1000, 2000, 42},
      {515, TRUE, 1100, 2100, 42},   {0x1003, FALSE, 1000, 2000, 42}, {256, FALSE, 1200, 2200, 42},
      {256, TRUE, 1300, 2300, 42},
  };
  for (const Case& c : cases) {
    SIZE size{-1, -1};
    RECT margins{-1, -1, -1, -1};
    EXPECT_TRUE(GetPaperDimensions(nullptr, settings_.get(), 0, c.code, c.output, &size, &margins)) << c.code;
    EXPECT_EQ(size.cx, c.cx) << c.code;
    EXPECT_EQ(size.cy, c.cy) << c.code;
    EXPECT_EQ(margins.left, c.margin) << c.code;
    EXPECT_EQ(margins.bottom, c.margin) << c.code;
  }
  SIZE size{-1, -1};
  RECT margins{-1, -1, -1, -1};
  EXPECT_FALSE(GetPaperDimensions(nullptr, settings_.get(), 0, 77, FALSE, &size, &margins));
  EXPECT_EQ(size.cx, -1);
  EXPECT_EQ(margins.top, -1);
}

TEST_F(PaperHelpers, FitToPaperZoomKeeps25To400) {
  struct Case {
    const char* what;
    SHORT in_width, out_width;
    LONG want;
  };
  // Custom sizes on both sides, 42 of margin on each edge: the printable
  // widths are 1,000 and out_width - 84; the lengths never bind.
  const Case cases[] = {
      {"24", 1084, 84 + 240, 100},   {"25", 1084, 84 + 250, 25},     {"400", 1084, 84 + 4000, 400},
      {"401", 1084, 84 + 4010, 100}, {"zero denominator", 84, 2000, 100}, {"rounded", 1084, 84 + 1235, 124},
  };
  s().nPaperSize = 256;
  s().nOutPaperSize = 256;
  for (const Case& c : cases) {
    s().sizInUserDefPaperMM = {c.in_width, 1084};
    s().sizOutUserDefPaperMM = {c.out_width, 84 + 10000};
    EXPECT_EQ(CalcFitToPaperZoom(nullptr, settings_.get(), 0), c.want) << c.what;
  }

  // Model papers: A4 on A3 is 141 both ways.
  s().nPaperSize = 9;
  s().nOutPaperSize = 8;
  EXPECT_EQ(CalcFitToPaperZoom(nullptr, settings_.get(), 0), 141);
  // The document's own paper without a half-size page, twice the paper, or
  // a paper the model lacks: no zoom.
  for (SHORT output : {SHORT(356), SHORT(357), SHORT(358), SHORT(77)}) {
    s().nOutPaperSize = output;
    EXPECT_EQ(CalcFitToPaperZoom(nullptr, settings_.get(), 0), 100) << output;
  }
  EXPECT_EQ(CalcFitToPaperZoom(nullptr, nullptr, 0), 100);
}

TEST_F(PaperHelpers, DigitCountAndBitmapSize) {
  EXPECT_EQ(MaxDigitCount(7, 1000), 4);
  EXPECT_EQ(MaxDigitCount(0xFFFFFFFFu, 5), 2);            // "-1"
  EXPECT_EQ(MaxDigitCount(0, 0x80000000u), 11);           // "-2147483648"
  HBITMAP bitmap = CreateBitmap(7, 3, 1, 1, nullptr);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(GetBitmapSize(bitmap), 7u | (3ull << 32));
  DeleteObject(bitmap);
  EXPECT_EQ(GetBitmapSize(nullptr), 0u);
}

}  // namespace
