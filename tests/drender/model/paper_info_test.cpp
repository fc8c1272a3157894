// Which paper a job or page prints on, against the sample model's paper list
// (A3 -> A4 -> A5 half-size links, user paper 256 with 4.2 mm margins).
#include <string>

#include "model/paper_info.h"
#include "sample_model.h"

namespace {

class PaperInfoTest : public SampleModelTest {
 protected:
  void Paper(SHORT code, SHORT cx, SHORT cy, SHORT output, SHORT out_cx = 0, SHORT out_cy = 0) {
    job().nPaperSize = code;
    job().sizPaper = {cx, cy};
    job().rcMargin = {40, 41, 42, 43};
    job().nOutPaperSize = output;
    job().sizOutPaper = {out_cx, out_cy};
  }
};

TEST_F(PaperInfoTest, LookUpsAndOutputResolution) {
  ASSERT_NE(FindPaperEntry(model(), 9), nullptr);
  EXPECT_EQ(std::string(FindPaperEntry(model(), 9)->head.szKeyword), "A4");
  EXPECT_EQ(FindPaperEntry(model(), 77), nullptr);
  EXPECT_EQ(FindFullSizePaper(model(), 9), 8);     // A3's half is A4
  EXPECT_EQ(FindFullSizePaper(model(), 8), 0);     // nothing halves to A3
  EXPECT_EQ(FindFullSizePaper(model(), 0x1005), 0x1005);
  EXPECT_EQ(PaperSize_ResolveOutput(model(), 9, 356), 9);
  EXPECT_EQ(PaperSize_ResolveOutput(model(), 9, 358), 8);
  EXPECT_EQ(PaperSize_ResolveOutput(model(), 8, 358), 8);
  EXPECT_EQ(PaperSize_ResolveOutput(model(), 9, 4), 4);
}

TEST_F(PaperInfoTest, APrinterBookletOnUserPaperGivesTheHalfPage) {
  model()->nBookletByDriver = 0;
  job().nDuplex = 3;
  Paper(256, 0, 0, 356);
  job().sizInUserDefPaperMM = {2100, 2970};
  LPCSTR name = nullptr, text = nullptr;
  SHORT id = 0;
  PaperInfo info{};
  ASSERT_TRUE(GetHalfSizePageInfo(model(), &job(), &name, &id, &info, &text));
  EXPECT_EQ(info.nWidth, 1485);
  EXPECT_EQ(info.nLength, 2100);
  EXPECT_EQ(std::string(name), "UserPaper");
  EXPECT_EQ(id, 256);
  EXPECT_EQ(info.nMargin[0], 42);

  // The same booklet made by the driver is no half page.
  model()->nBookletByDriver = 1;
  EXPECT_FALSE(GetHalfSizePageInfo(model(), &job(), &name, &id, &info, &text));
  EXPECT_EQ(name, nullptr);
  EXPECT_EQ(info.nWidth, 0);
}

TEST_F(PaperInfoTest, HalfSizeOfAListedPaperAndOfAFormWithOutputSizes) {
  job().bLayout = 1;
  Paper(8, 2970, 4200, 356);
  LPCSTR name = nullptr, text = nullptr;
  PaperInfo info{};
  ASSERT_TRUE(GetHalfSizePageInfo(model(), &job(), &name, nullptr, &info, &text));
  EXPECT_EQ(std::string(name), "A4");
  EXPECT_EQ(std::string(text), "A4");
  EXPECT_EQ(info.nWidth, 2100);
  EXPECT_EQ(info.nLength, 2970);
  Paper(11, 1480, 2100, 356);  // A5 has no half
  EXPECT_FALSE(GetHalfSizePageInfo(model(), &job(), nullptr, nullptr, nullptr, nullptr));

  // A spooler form printed on a form output: the output size, entry 256.
  Paper(0x1003, 2000, 2800, 0x1004, 1800, 2600);
  SHORT id = 0;
  ASSERT_TRUE(GetHalfSizePageInfo(model(), &job(), &name, &id, &info, nullptr));
  EXPECT_EQ(id, 256);
  EXPECT_EQ(info.nWidth, 1300);
  EXPECT_EQ(info.nLength, 1800);
}

TEST_F(PaperInfoTest, JobDimensionsAndInfoFollowTheOutputMode) {
  PaperSizeResult size{};
  PaperMargins margins{};
  // Half-size output with bLayout still prints on the document paper.
  job().bLayout = 1;
  Paper(9, 2100, 2970, 358);
  ASSERT_TRUE(GetJobPaperDimensions(model(), &job(), &size, &margins));
  EXPECT_EQ(size.cx, 2100);
  EXPECT_EQ(size.cy, 2970);
  EXPECT_EQ(margins.left, 40);
  EXPECT_EQ(margins.bottom, 43);
  LPCSTR name = nullptr, text = nullptr;
  SHORT id = 0;
  PaperInfo info{};
  ASSERT_TRUE(GetJobPaperInfo(model(), &job(), &name, &id, &info, &text));
  EXPECT_EQ(std::string(name), "A4");
  EXPECT_EQ(id, 9);
  EXPECT_EQ(info.nWidth, 2100);
  EXPECT_TRUE(IsOutputPaperFromOriginal(model(), &job()));

  // Same-as-paper with a half page: the half page.
  Paper(8, 2970, 4200, 356);
  ASSERT_TRUE(GetJobPaperDimensions(model(), &job(), &size, &margins));
  EXPECT_EQ(size.cx, 2100);
  ASSERT_TRUE(GetJobPaperInfo(model(), &job(), &name, &id, &info, &text));
  EXPECT_EQ(std::string(name), "A4");
  EXPECT_FALSE(IsOutputPaperFromOriginal(model(), &job()));

  // Without half pages: the output paper's entry, or the form's size with entry 256's margins.
  job().bLayout = 0;
  Paper(9, 2100, 2970, 8);
  ASSERT_TRUE(GetJobPaperDimensions(model(), &job(), &size, &margins));
  EXPECT_EQ(size.cx, 2970);
  EXPECT_EQ(size.cy, 4200);
  EXPECT_EQ(margins.left, 0);
  EXPECT_FALSE(IsOutputPaperFromOriginal(model(), &job()));
  Paper(9, 2100, 2970, 0x1002, 1900, 2500);
  ASSERT_TRUE(GetJobPaperInfo(model(), &job(), &name, &id, &info, nullptr));
  EXPECT_EQ(std::string(name), "UserPaper");
  EXPECT_EQ(id, 256);
  EXPECT_EQ(info.nWidth, 1900);
  EXPECT_EQ(info.nMargin[2], 42);
  Paper(9, 2100, 2970, 77);  // an output code the model does not list
  EXPECT_FALSE(GetJobPaperDimensions(model(), &job(), &size, &margins));
  EXPECT_FALSE(GetJobPaperInfo(model(), &job(), &name, &id, &info, nullptr));
  EXPECT_EQ(name, nullptr);
}

TEST_F(PaperInfoTest, APagesSettingsReplaceTheJobsPaperOnACopy) {
  Paper(9, 2100, 2970, 356);
  PageSettingsRecord page{};
  page.nPaperSize = 8;
  page.sizPaper = {2970, 4200};
  page.nOutPaperSize = 357;
  LPCSTR name = nullptr;
  SHORT id = 0;
  PaperInfo info{};
  ASSERT_TRUE(GetPagePaperInfo(model(), pdev_.get(), &page, &name, &id, &info));
  EXPECT_EQ(std::string(name), "A3");
  EXPECT_EQ(info.nLength, 4200);
  EXPECT_EQ(job().nPaperSize, 9);  // the job's settings are untouched
}

}  // namespace
