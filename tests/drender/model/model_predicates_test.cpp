// Model switches, the IsDriver* predicates and the two-sided acceptance of
// the model families.
#include "model/feed_edge.h"
#include "model/model_predicates.h"
#include "sample_model.h"

namespace {

using ModelPredicatesTest = SampleModelTest;

// The switches come from the model on each call, so a field changed by the test answers at once,
// without any reload.
TEST_F(ModelPredicatesTest, SwitchesOfTheSampleAndBeyondTheTable) {
  // The sample: booklets and separator pages by the driver, nothing else.
  const LONG expected[] = {1, 0, 0, 0, 0, 1, 0, 0, 1, 1, 1};
  for (DWORD i = 0; i < 11; ++i) EXPECT_EQ(GetModelFlag(i), expected[i]) << i;
  // An index far past the table answers 1, not 0 and not an error, so a caller with a wrong index
  // sees the feature as switched on.
  EXPECT_EQ(GetModelFlag(0xFFFFFFFF), 1);
  model()->nImageShiftByDriver = 1;
  model()->nMultiDepartmentMng = 1;
  EXPECT_EQ(GetModelFlag(kModelFlagImageShiftByDriver), 1);
  EXPECT_EQ(GetModelFlag(kModelFlagMultiDepartment), 1);
}

TEST_F(ModelPredicatesTest, DriverFeaturesNeedTheJobSettingAndTheModelSwitch) {
  // The PDEV starts zeroed, so nDuplex is 0 here. The sample's booklet switch is already on, which
  // shows that the switch alone is not enough.
  EXPECT_FALSE(IsDriverBooklet(pdev_.get()));
  job().nDuplex = 3;
  EXPECT_TRUE(IsDriverBooklet(pdev_.get()));
  EXPECT_TRUE(IsDriverImposition(pdev_.get()));
  // bNup is still 0, so the booklet was the only reason for imposition. Clearing the one switch
  // therefore turns both answers off.
  model()->nBookletByDriver = 0;
  EXPECT_FALSE(IsDriverBooklet(pdev_.get()));
  EXPECT_FALSE(IsDriverImposition(pdev_.get()));
  job().bNup = 1;
  job().nNup = 8;  // a poster: made by the printer
  EXPECT_FALSE(IsDriverImposition(pdev_.get()));
  // N-up counts as driver imposition even with the booklet switch at 0. Only the layout code
  // changed from the refused 8 to 2.
  job().nNup = 2;
  EXPECT_TRUE(IsDriverImposition(pdev_.get()));

  job().CoverPrinter.bSeparator = 1;
  EXPECT_TRUE(IsDriverSeparatorPage(pdev_.get()));
  model()->nSeparatePageByDriver = 0;
  EXPECT_FALSE(IsDriverSeparatorPage(pdev_.get()));

  // Here the job asks for everything while the sample's switches are 0, the reverse of the first
  // booklet check. Later the back cover is dropped from the job with its switch left on, so both
  // halves of the condition are tested.
  job().bOHP = 1, job().bFrontCover = 1, job().bBackCover = 1;
  EXPECT_FALSE(IsDriverOhpInterleave(pdev_.get()));
  EXPECT_FALSE(IsDriverFrontCover(pdev_.get()));
  model()->nOHPByDriver = 1, model()->nFCoverByDriver = 1, model()->nBCoverByDriver = 1;
  EXPECT_TRUE(IsDriverOhpInterleave(pdev_.get()));
  EXPECT_TRUE(IsDriverFrontCover(pdev_.get()));
  EXPECT_TRUE(IsDriverBackCover(pdev_.get()));
  job().bBackCover = 0;
  EXPECT_FALSE(IsDriverBackCover(pdev_.get()));
}

// One page and the expected answer. Sizes are in tenths of a millimetre, so 2100 by 2970 is A4.
// The type goes into the model and the other numbers into the page record.
struct PageCase {
  const char* id;
  LONG type;
  SHORT paper, width, length, output, out_width, out_length, media;
  bool accepted;
};

// The rows pin the limits from both sides: for type 3 a width of 1397 passes and 1396 fails, and a
// length of 4573 fails. Output codes 356 and 357 have the paper fields measured. Codes 8 and 358
// have the output fields measured, so an A4 page with a 10 by 10 output is refused under code 8
// but accepted under 356. A width of -1 passes type 4 because, read as unsigned, it is far above
// the minimum.
TEST_F(ModelPredicatesTest, TwoSidedAcceptanceByModelFamily) {
  const PageCase cases[] = {
      {"type 3 A4 plain", 3, 9, 2100, 2970, 356, 0, 0, 0, true},
      {"type 3 too narrow", 3, 9, 1396, 2970, 356, 0, 0, 0, false},
      {"type 3 narrowest", 3, 9, 1397, 1480, 357, 0, 0, 0, true},
      {"type 3 too long", 3, 9, 2100, 4573, 356, 0, 0, 0, false},
      {"type 3 refused media", 3, 9, 2100, 2970, 356, 0, 0, 270, false},
      {"type 3 refused paper", 3, 283, 2100, 2970, 356, 0, 0, 0, false},
      {"type 3 paper fields decide for 356", 3, 9, 2100, 2970, 356, 10, 10, 0, true},
      {"type 3 output fields decide otherwise", 3, 9, 2100, 2970, 8, 10, 10, 0, false},
      {"type 3 output code refused", 3, 9, 2100, 2970, 88, 2970, 4200, 0, false},
      {"type 3 half-size output uses output fields", 3, 9, 2100, 2970, 358, 1480, 2100, 0, true},
      {"type 4 narrow", 4, 9, 1819, 2970, 356, 0, 0, 0, false},
      {"type 4 very wide", 4, 9, 3300, 4800, 356, 0, 0, 0, true},
      {"type 4 paper 6 refused", 4, 6, 2100, 2970, 356, 0, 0, 0, false},
      {"type 4 media 273 refused, type 3 takes it", 4, 9, 2100, 2970, 356, 0, 0, 273, false},
      {"type 3 media 273", 3, 9, 2100, 2970, 356, 0, 0, 273, true},
      {"unsigned: negative width is large", 4, 9, -1, 2970, 356, 0, 0, 0, true},
      {"type 5 accepts all", 5, 283, 10, 10, 356, 0, 0, 270, true},
  };
  for (const auto& c : cases) {
    model()->nDlgColorSettingType = c.type;
    // A fresh zeroed record for each row keeps a refused media or paper code from leaking into the
    // next one.
    PageSettingsRecord page{};
    page.nPaperSize = c.paper;
    page.sizPaper = {c.width, c.length};
    page.nOutPaperSize = c.output;
    page.sizOutPaper = {c.out_width, c.out_length};
    page.nMediaType = c.media;
    EXPECT_EQ(IsPaperAcceptedByModel(pdev_.get(), &page), c.accepted ? TRUE : FALSE) << c.id;
  }
}

}  // namespace

namespace {

// A4 (9) is given the feed flag, A5 (11) keeps none.
class FeedEdgeTest : public SampleModelTest {
 protected:
  void SetUp() override {
    SampleModelTest::SetUp();
    // The base SetUp has to come first, since this loop edits the model it provides. The list ends
    // at an entry with an empty keyword, not at a count.
    for (PaperSizeEntry* e = model()->pPaperSize; e != nullptr && e->head.szKeyword[0] != 0; ++e)
      if (e->head.nValue == 9) e->nNumbers[0] = 1;
  }
};

// Flagged A4 gives 17 in portrait and 15 in landscape, and bLayout swaps the portrait answer to
// 15. Unflagged A5 is the other way round. Paper 77, which has no entry, gives 15 in landscape
// just as flagged A4 does. A printer booklet reverses the A4 results, while a driver booklet
// leaves them as they were.
TEST_F(FeedEdgeTest, TheAutomaticEdgeFollowsTheFeedFlagTheLayoutSwapAndBooklets) {
  struct Row {
    const char* name;
    SHORT paper, orientation;
    BYTE layout, duplex, booklet_by_driver;
    BYTE edge;
  };
  const Row rows[] = {
      {"A4 portrait", 9, 1, 0, 0, 1, 17},
      {"A4 landscape", 9, 2, 0, 0, 1, 15},
      {"A4 portrait swapped", 9, 1, 1, 0, 1, 15},
      {"A5 portrait", 11, 1, 0, 0, 1, 15},
      {"A5 any other orientation", 11, 0, 0, 0, 1, 17},
      {"paper not in the model", 77, 2, 0, 0, 1, 15},
      {"printer booklet portrait", 9, 1, 0, 3, 0, 15},
      {"printer booklet landscape", 9, 2, 0, 3, 0, 17},
      {"driver booklet: the paper decides", 9, 1, 0, 3, 1, 17},
  };
  for (const Row& row : rows) {
    job().bLayout = row.layout, job().nDuplex = row.duplex;
    // Who makes the booklet depends on nDuplex and this switch together, so each row sets both.
    model()->nBookletByDriver = row.booklet_by_driver;
    EXPECT_EQ(GetJobFeedEdgeCode(model(), row.paper, row.orientation, &job()), row.edge) << row.name;
  }
}

// Code 14 is resolved to a real edge first. A4 portrait becomes 17 and matches the "top portrait"
// row, FALSE; A5 portrait becomes 15 and matches "left portrait", TRUE. For edge 17 the result
// flips with landscape, and also with N-up in portrait.
TEST_F(FeedEdgeTest, BackSidesTurnForEdgeCodesAndTheFeedEdgeOfTheSheet) {
  struct Row {
    const char* name;
    BYTE binding;
    SHORT paper, orientation;
    BYTE nup_on, nup;
    BOOL turned;
  };
  const Row rows[] = {
      {"edge 0", 0, 9, 2, 0, 0, TRUE},        {"edge 12", 12, 9, 1, 0, 0, TRUE},
      {"left portrait", 15, 9, 1, 0, 0, TRUE}, {"right landscape", 16, 9, 2, 0, 0, FALSE},
      {"top portrait", 17, 9, 1, 0, 0, FALSE}, {"top landscape", 17, 9, 2, 0, 0, TRUE},
      {"top, 2-up portrait", 17, 9, 1, 1, 1, TRUE},
      {"automatic A4 portrait: top", 14, 9, 1, 0, 0, FALSE},
      {"automatic A5 portrait: left", 14, 11, 1, 0, 0, TRUE},
      {"automatic A4 landscape: left", 14, 9, 2, 0, 0, FALSE},
      {"edge 18", 18, 9, 1, 0, 0, FALSE},
  };
  for (const Row& row : rows) {
    job().nBinding = row.binding, job().nPaperSize = row.paper, job().nOutPaperSize = 356;
    job().bNup = row.nup_on, job().nNup = row.nup;
    EXPECT_EQ(TestFeedEdgeState(model(), row.orientation, &job()), row.turned) << row.name;
  }
}

}  // namespace
