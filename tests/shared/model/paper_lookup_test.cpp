// Paper look-ups over the sample model: A3 (8) halves to A4 (9), A4 to A5
// (11), B4 (12) to B5 (13), Ledger (4) to Letter (1); custom size 256 has
// margins of 4.2 mm. The variant without four binding edges answers alike.
#include <string>

#include <vx/paper_lookup.h>

#include "sample_model.h"

namespace {

class PaperLookupTest : public SampleModel, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    SampleModel::SetUp();
    if (GetParam()) model()->nBindingEdge4 = 0;
  }
};

TEST_P(PaperLookupTest, FindEntryAndDoubleSize) {
  ASSERT_NE(PaperSize_FindEntry(model(), 9), nullptr);
  EXPECT_EQ(std::string(PaperSize_FindEntry(model(), 9)->head.szKeyword), "A4");
  EXPECT_EQ(PaperSize_FindEntry(model(), 77), nullptr);
  EXPECT_EQ(PaperSize_FindEntry(nullptr, 9), nullptr);
  struct Row {
    LONG code, doubled;
  };
  for (const Row& row : {Row{9, 8}, Row{11, 9}, Row{13, 12}, Row{1, 4}, Row{8, 0}, Row{77, 0}, Row{256, 256},
                         Row{512, 512}, Row{522, 522}, Row{0x1003, 0x1003}, Row{523, 0}}) {
    EXPECT_EQ(PaperSize_GetDoubleSizeCode(model(), row.code), row.doubled) << row.code;
  }
}

TEST_P(PaperLookupTest, ResolveOutput) {
  struct Row {
    LONG paper, output, printed;
  };
  for (const Row& row : {Row{9, 356, 9}, Row{9, 357, 9}, Row{9, 358, 8},  // A4's double paper is listed
                         Row{8, 358, 8},                                  // nothing doubles A3
                         Row{256, 358, 256}, Row{9, 4, 4}, Row{9, 0x1002, 0x1002}}) {
    EXPECT_EQ(PaperSize_ResolveOutput(model(), row.paper, row.output), row.printed)
        << row.paper << " " << row.output;
  }
}

TEST_P(PaperLookupTest, Dimensions) {
  struct Row {
    const char* name;
    SHORT paper, output;
    OemSize16 in_user, out_user, out_paper, server;
    BOOL ok;
    LONG width, length;
  };
  const Row rows[] = {
      {"model paper", 9, 356, {}, {}, {}, {}, TRUE, 2100, 2970},
      {"double of A4", 9, 358, {}, {}, {}, {}, TRUE, 2970, 4200},
      {"output paper", 9, 1, {}, {}, {}, {}, TRUE, 2159, 2794},
      {"unknown paper", 77, 356, {}, {}, {}, {}, FALSE, 0, 0},
      {"user size on itself", 256, 356, {2000, 3000}, {1, 1}, {}, {}, TRUE, 2000, 3000},
      {"user size doubled", 256, 358, {2000, 3000}, {1, 1}, {}, {}, TRUE, 3000, 4000},
      {"user output size", 9, 256, {2000, 3000}, {1500, 1600}, {}, {}, TRUE, 1500, 1600},
      {"custom output paper", 9, 515, {}, {}, {1111, 2222}, {3333, 4444}, TRUE, 1111, 2222},
      {"custom document paper", 515, 356, {}, {}, {1111, 2222}, {3333, 4444}, TRUE, 3333, 4444},
      {"form doubled", 0x1002, 358, {}, {}, {1111, 2222}, {1000, 1400}, TRUE, 1400, 2000},
  };
  for (const Row& row : rows) {
    settings().nPaperSize = row.paper;
    settings().nOutPaperSize = row.output;
    settings().sizInUserDefPaperMM = row.in_user;
    settings().sizOutUserDefPaperMM = row.out_user;
    settings().sizOutPaper = row.out_paper;
    settings().sizServerPaper = row.server;
    LONG width = 0, length = 0;
    EXPECT_EQ(PaperSize_GetDimensions(model(), &settings(), &width, &length), row.ok) << row.name;
    if (!row.ok) continue;
    EXPECT_EQ(width, row.width) << row.name;
    EXPECT_EQ(length, row.length) << row.name;
  }
}

TEST_P(PaperLookupTest, HalfSizePages) {
  HalfSizePageRecord page{};
  // The half of a model paper comes from its half-size fields.
  ASSERT_TRUE(PaperSize_GetHalfSizeOf(model(), 9, FALSE, &settings(), &page));
  EXPECT_EQ(page.nWidth, 1480);
  EXPECT_EQ(page.nLength, 2100);
  EXPECT_FALSE(PaperSize_GetHalfSizeOf(model(), 11, FALSE, &settings(), &page));  // A5 has no half
  EXPECT_FALSE(PaperSize_GetHalfSizeOf(model(), 77, FALSE, &settings(), &page));
  // The half of custom size 2100 x 2970 is 1485 x 2100 with the margins of 256.
  settings().sizInUserDefPaperMM = {2100, 2970};
  settings().sizOutUserDefPaperMM = {1000, 1000};
  ASSERT_TRUE(PaperSize_GetHalfSizeOf(model(), 256, FALSE, &settings(), &page));
  EXPECT_EQ(page.nWidth, 1485);
  EXPECT_EQ(page.nLength, 2100);
  EXPECT_EQ(page.nMargin[0], 42);
  EXPECT_EQ(page.nMarginFlag, 1);
  ASSERT_TRUE(PaperSize_GetHalfSizeOf(model(), 256, TRUE, &settings(), &page));
  EXPECT_EQ(page.nWidth, 500);
  // A form takes the document or output paper size.
  settings().sizPaper = {1000, 1600};
  settings().sizOutPaper = {2000, 3000};
  ASSERT_TRUE(PaperSize_GetHalfSizeOf(model(), 0x1001, FALSE, &settings(), &page));
  EXPECT_EQ(page.nWidth, 800);
  ASSERT_TRUE(PaperSize_GetHalfSizeOf(model(), 0x1001, TRUE, &settings(), &page));
  EXPECT_EQ(page.nWidth, 1500);
}

TEST_P(PaperLookupTest, HalfSizePageOfTheSettings) {
  HalfSizePageRecord page{};
  settings().nPaperSize = 256;
  settings().nOutPaperSize = 356;
  settings().sizInUserDefPaperMM = {2100, 2970};
  // Neither booklet, combination nor stitch-free binding: no half page.
  EXPECT_FALSE(PaperSize_GetHalfSizePage(model(), &settings(), &page));
  settings().nDuplex = 3;  // the sample model makes booklets itself
  EXPECT_FALSE(PaperSize_GetHalfSizePage(model(), &settings(), &page));
  model()->nBookletByDriver = 0;
  ASSERT_TRUE(PaperSize_GetHalfSizePage(model(), &settings(), &page));
  EXPECT_EQ(page.nWidth, 1485);
  EXPECT_EQ(page.nLength, 2100);
  // Output 358 of A4 prints on A3, whose half is A4; the output fields are not used.
  settings().nDuplex = 1;
  settings().bLayout = 1;
  settings().nPaperSize = 9;
  settings().nOutPaperSize = 358;
  ASSERT_TRUE(PaperSize_GetHalfSizePage(model(), &settings(), &page));
  EXPECT_EQ(page.nWidth, 2100);
  EXPECT_EQ(page.nLength, 2970);
  // A named output paper uses the output sizes.
  settings().bLayout = 0;
  settings().bMusenToji = 1;
  settings().nOutPaperSize = 0x1001;
  settings().sizPaper = {100, 200};
  settings().sizOutPaper = {300, 400};
  ASSERT_TRUE(PaperSize_GetHalfSizePage(model(), &settings(), &page));
  EXPECT_EQ(page.nWidth, 200);
  EXPECT_EQ(page.nLength, 300);
}

INSTANTIATE_TEST_SUITE_P(Models, PaperLookupTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Without4Bind" : "Sample"; });

}  // namespace
