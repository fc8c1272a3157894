// EndPage's side counting and the page transforms.
#include "page/page_operators.h"
#include "page_fixture.h"

namespace {

class EndPageTest : public PageFixture {};

TEST_F(EndPageTest, SidesGrowByWholeSheetsForOneSidedPages) {
  struct Step {
    BYTE page_duplex;
    LONG new_sheet;
    LONG sides_before;
    LONG sides_after;
  };
  // The one-sided row from 5 first rounds up to 6, the end of the open sheet, then adds a whole
  // sheet of two sides to reach 8.
  const Step steps[] = {
      {1, 0, 0, 2},  // one-sided: a sheet
      {1, 0, 2, 4},
      {1, 0, 5, 8},  // after an odd count the half-used sheet is closed
      {2, 0, 4, 5},  // two-sided: one side
      {2, 0, 5, 6},
      {2, 1, 4, 6},  // a new sheet from an even count skips the back
      {2, 1, 5, 6},
  };
  for (const Step& step : steps) {
    pdev_->byPageDuplex = step.page_duplex;
    // The steps share one device and the call advances its counters, so each step sets its own
    // starting state.
    pdev_->bNewSheetPending = step.new_sheet;
    pdev_->nSides = step.sides_before;
    // Starting from zero leaves just this call's growth to check: from 5 to 8 sides at 3 copies
    // adds 9.
    pdev_->nCopySides = 0;
    WriteXLEndPage(pdev_.get(), 3);
    EXPECT_EQ(pdev_->nSides, step.sides_after) << step.sides_before;
    EXPECT_EQ(pdev_->nCopySides, 3 * (step.sides_after - step.sides_before));
    EXPECT_EQ(pdev_->wLastPageCopies, 3);
  }
  EXPECT_EQ(Line(Dump(), "EndPage"), "EndPage PageCopies=uint16(3)");
}

TEST_F(EndPageTest, ACollatedJobSendsTheOverrideCount) {
  // The override replaces only the count sent to the printer; the side total still uses the 4
  // copies asked for, at 2 sides each, giving 8.
  pdev_->wPageCopiesOverride = 1;
  pdev_->byPageDuplex = 1;
  WriteXLEndPage(pdev_.get(), 4);
  EXPECT_EQ(Line(Dump(), "EndPage"), "EndPage PageCopies=uint16(1)");
  EXPECT_EQ(pdev_->nCopySides, 8);
  EXPECT_EQ(pdev_->wLastPageCopies, 4);
}

TEST_F(EndPageTest, AModelThatRefusesThePaperCountsItOneSided) {
  model()->nDlgColorSettingType = 4;  // refuses papers narrower than 182 mm
  job().nPaperSize = 11;              // A5
  // Paper sizes are in tenths of a millimetre, so this width is 148 mm, below the 182 mm limit.
  job().sizPaper = {1480, 2100};
  pdev_->byPageDuplex = 2;
  // An odd start tells the two counts apart: one-sided goes from 1 to 2 to 4, while two-sided
  // would stop at 2.
  pdev_->nSides = 1;
  WriteXLEndPage(pdev_.get(), 1);
  EXPECT_EQ(pdev_->nSides, 4);
}

TEST_F(EndPageTest, PageTransformsAndStreams) {
  pdev_->ptPageOrigin = {120, -40};
  WriteXLSetPageOrigin(pdev_.get());
  WriteXLSetPageRotation(pdev_.get(), -90);
  // The scale arguments are in millionths, so 500000 is sent as 0.5.
  WriteXLSetPageScale(pdev_.get(), 1000000, 500000);
  WriteXLExecStream(pdev_.get(), "O3");
  const std::string text = Dump();
  EXPECT_EQ(Line(text, "SetPageOrigin"), "SetPageOrigin PageOrigin=sint16_xy(120,-40)");
  EXPECT_EQ(Line(text, "SetPageRotation"), "SetPageRotation PageAngle=sint16(-90)");
  EXPECT_EQ(Line(text, "SetPageScale"), "SetPageScale PageScale=real32_xy(1,0.5)");
  EXPECT_EQ(Line(text, "ExecStream"), "ExecStream StreamName=ubyte_array[2](\"O3\")");
}

}  // namespace
