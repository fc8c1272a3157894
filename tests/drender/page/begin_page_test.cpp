// BeginPage over the sample model's tables and over small tables of the
// test's own: which attributes a page carries, which only on change, and
// how each kind of table value is sent.
#include <vx/default_settings.h>
#include <vx/pclxl_vocabulary.h>

#include "page/page_operators.h"
#include "output/xl_sink.h"
#include "page/page_settings_capture.h"
#include "page_fixture.h"
#include "pjl_header/pjl_job_header.h"
#include "pxl_render.h"
#include "xl/xl_encoder.h"

namespace {

class BeginPageTest : public PageFixture {
 protected:
  std::string BeginPage() {
    BeginPageFromSettings(pdev_.get());
    return Dump();
  }
};

TEST_F(BeginPageTest, TheFirstPageCarriesEverythingTheSecondOnlyWhatChanged) {
  LoadSampleTables();
  EXPECT_EQ(Line(BeginPage(), "BeginPage"),
            "BeginPage MediaSource=ubyte(4) Orientation=ubyte(0) MediaSize=ubyte(2) "
            "MediaType=ubyte_array[5](\"PLAIN\") SimplexPageMode=ubyte(0)");
  EXPECT_EQ(Line(BeginPage(), "BeginPage"), "BeginPage Orientation=ubyte(0) MediaSize=ubyte(2)");

  job().nDefaultSource = 258;  // tray 2
  job().nMediaType = 3;        // thick
  job().nOrientation = 2;
  job().bRotate180 = 1;
  EXPECT_EQ(Line(BeginPage(), "BeginPage"),
            "BeginPage MediaSource=ubyte(5) Orientation=ubyte(3) MediaSize=ubyte(2) "
            "MediaType=ubyte_array[5](\"THICK\")");
  EXPECT_EQ(pdev_->wPageOrientation, 2);
}

// Two pages as the sample's tables write them, the second changing tray,
// media and orientation, in a session of their own: the independent
// interpreter reads both pages without an error.
TEST_F(BeginPageTest, PagesOfTheSampleTablesRenderInAnIndependentInterpreter) {
  LoadSampleTables();
  const auto ubyte = [&](BYTE value, BYTE attribute) {
    const BYTE bytes[] = {xltag::UByte, value};
    WriteXLBytes(pdev_.get(), bytes, sizeof bytes);
    WriteXLAttrId(pdev_.get(), attribute);
  };
  const std::string start = "\x1b%-12345X@PJL ENTER LANGUAGE=PCLXL\r\n";
  WriteXLBytes(pdev_.get(), reinterpret_cast<const BYTE*>(start.data()), DWORD(start.size()));
  WriteXLStreamHeader(pdev_.get());
  pdev_->nXLResoX = pdev_->nXLResoY = 600;
  WriteXLBeginSession(pdev_.get());
  ubyte(xlenum::eDefaultDataSource, xlattr::SourceType);
  ubyte(xlenum::eBinaryLowByteFirst, xlattr::DataOrg);
  WriteXLOperator(pdev_.get(), xlop::OpenDataSource);
  BeginPageFromSettings(pdev_.get());
  WriteXLEndPage(pdev_.get(), 1);
  job().nDefaultSource = 258;  // tray 2
  job().nMediaType = 3;        // thick
  job().nOrientation = 2;
  BeginPageFromSettings(pdev_.get());
  WriteXLEndPage(pdev_.get(), 1);
  WriteXLOperator(pdev_.get(), xlop::CloseDataSource);
  WriteXLOperator(pdev_.get(), xlop::EndSession);
  WritePjlTrailer(pdev_.get());
  const std::vector<BYTE> job = pdev_.Take();
  vx_test::ExpectRendersPages(std::string(job.begin(), job.end()), 2, "two pages of the sample tables");
}

// The sample's tray 4 is source 8, which goes in the VendorUnique operator
// beside its extension.
TEST_F(BeginPageTest, AVendorUniqueTrayPrecedesEveryPageAndSendsSourceOne) {
  LoadSampleTables();
  job().nDefaultSource = 260;  // tray 4
  for (int page = 0; page < 2; ++page) {
    const std::string text = BeginPage();
    EXPECT_EQ(Line(text, "VendorUnique"), "VendorUnique VUExtension=uint32(8) VUAttr1=uint32(8)") << text;
    EXPECT_LT(text.find("VendorUnique"), text.find("BeginPage"));
    EXPECT_EQ(Line(text, "BeginPage").find("MediaSource=ubyte(1)") != std::string::npos, page == 0) << text;
  }
}

struct ValueCase {
  const char* table;
  const char* value;
  const char* expected;  // part of the BeginPage line
};

class TableValueTest : public BeginPageTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(TableValueTest, EachKindOfValueIsSentAsThePartSays) {
  const ValueCase& c = GetParam();
  const std::string table = c.table;
  BeginPageTables tables({
      {"BP_InTray", {{"InTray1", table == "BP_InTray" ? c.value : "4"}}},
      {"BP_OutPaperSize", {{"A4", table == "BP_OutPaperSize" ? c.value : "2"}}},
      {"BP_MediaType", {{"Plain", table == "BP_MediaType" ? c.value : "PLAIN"}}},
  });
  pdev_->pBeginPageItems = tables.get();
  const std::string line = Line(BeginPage(), "BeginPage");
  pdev_->pBeginPageItems = nullptr;
  EXPECT_NE(line.find(c.expected), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Values, TableValueTest,
    ::testing::Values(ValueCase{"BP_InTray", "eTray5", "MediaSource=ubyte(255)"},
                      ValueCase{"BP_InTray", "eDefaultSource", "MediaSource=ubyte(1)"},
                      ValueCase{"BP_InTray", "261", "MediaSource=ubyte(5)"},  // low byte
                      ValueCase{"BP_InTray", "", "MediaSource=ubyte(0)"},
                      ValueCase{"BP_OutPaperSize", "eA4Paper", "MediaSize=ubyte(2)"},
                      ValueCase{"BP_OutPaperSize", "17", "MediaSize=ubyte(17)"},
                      ValueCase{"BP_OutPaperSize", "eNoSuchPaper",
                                "CustomMediaSizeUnits=ubyte(2) CustomMediaSize=uint16_xy(2100,2970)"},
                      ValueCase{"BP_OutPaperSize", "VDU/194_3/248_145/",
                                "CustomMediaSizeUnits=ubyte(2) CustomMediaSize=uint16_xy(2100,2970)"},
                      ValueCase{"BP_MediaType", "Bond", "MediaType=ubyte_array[4](\"Bond\")"}));

TEST_F(BeginPageTest, ANumericMediaTypeAndAMissingTableSendNoMediaType) {
  BeginPageTables numeric({{"BP_MediaType", {{"Plain", "12"}}}});
  pdev_->pBeginPageItems = numeric.get();
  const std::string line = Line(BeginPage(), "BeginPage");
  EXPECT_EQ(line.find("MediaType"), std::string::npos) << line;
  EXPECT_EQ(pdev_->nLastPageMediaType, 1);

  // No tables at all: source 1, a custom size, nothing else to look up.
  pdev_->pBeginPageItems = nullptr;
  pdev_->nLastPageSource = 0;
  EXPECT_EQ(Line(BeginPage(), "BeginPage"),
            "BeginPage MediaSource=ubyte(1) Orientation=ubyte(0) CustomMediaSizeUnits=ubyte(2) "
            "CustomMediaSize=uint16_xy(2100,2970)");
}

TEST_F(BeginPageTest, AUserPaperIsACustomSizeEvenWithAnItem) {
  BeginPageTables tables({{"BP_OutPaperSize", {{"UserPaper", "2"}}}});
  pdev_->pBeginPageItems = tables.get();
  job().nPaperSize = 256;
  job().sizInUserDefPaperMM = {1500, 2500};
  job().sizPaper = {1500, 2500};
  const std::string line = Line(BeginPage(), "BeginPage");
  pdev_->pBeginPageItems = nullptr;
  EXPECT_NE(line.find("CustomMediaSize=uint16_xy(1500,2500)"), std::string::npos) << line;
  EXPECT_EQ(line.find("MediaSize=ubyte"), std::string::npos) << line;
}

TEST_F(BeginPageTest, APaperTheOutputListLacksIsPrintedOnTheDefaultPaper) {
  LoadSampleTables();
  job().nPaperSize = 12;  // B4: no output size
  job().sizPaper = {2570, 3640};
  job().nOutPaperSize = 357;
  PageSettingsRecord page;
  CapturePageSettings(pdev_.get(), &page);

  WriteXLBeginPage(pdev_.get(), &page);  // no default paper: kept
  EXPECT_EQ(page.nPaperSize, 12);
  Dump();

  RendererModel().nDefaultInPaper = 9;
  WriteXLBeginPage(pdev_.get(), &page);
  EXPECT_EQ(page.nPaperSize, 9);
  EXPECT_EQ(page.sizPaper.cx, 2100);
  EXPECT_EQ(page.sizPaper.cy, 2970);
  EXPECT_NE(Line(Dump(), "BeginPage").find("MediaSize=ubyte(2)"), std::string::npos);
}

// The tray records as the defaults lay them out (PTInfoEach[k] the k-th tray
// of the model's list after the automatic one, its nValue the tray): the
// page finds a tray's record by its nValue, as the job header does.
TEST_F(BeginPageTest, PerTrayMediaTypesComeFromTheTrayRecords) {
  LoadSampleTables();
  model()->nMediaTypeDetail = 1;
  vx::FillTrayMediaRecords(model(), &job());
  job().PTInfoAuto.nPaperType2 = 2;
  job().PTInfoEach[1].nPaperType2 = 5;
  job().PTInfoEach[4].nPaperType2 = 4;
  job().nDefaultSource = 258;  // tray 2: the record of nValue 258
  EXPECT_NE(BeginPage().find("MediaType=ubyte_array[3](\"OHP\")"), std::string::npos);
  job().nDefaultSource = 7;  // automatic
  EXPECT_NE(BeginPage().find("MediaType=ubyte_array[8](\"RECYCLED\")"), std::string::npos);
  job().nDefaultSource = 4;  // bypass tray: the record of nValue 4
  EXPECT_NE(BeginPage().find("MediaType=ubyte_array[5](\"LABEL\")"), std::string::npos);
  job().PTInfoEach[4].nValue = 0;  // no record of the tray: the page's own media type
  EXPECT_NE(BeginPage().find("MediaType=ubyte_array[5](\"PLAIN\")"), std::string::npos);
}

// A media code above 32767, which the 16-bit fields hold as a negative
// number, names its row on the page as it does in the job header: as the
// page's own media, as the automatic tray's and as a numbered tray's.
TEST_F(BeginPageTest, AMediaCodeAbove32767NamesItsRowOnThePage) {
  LoadSampleTables();
  const LONG high = 40000;
  for (OptionTextEntry* row = model()->pMediaType; row->head.szKeyword[0] != 0; ++row)
    if (std::strcmp(row->head.szKeyword, "Thick1") == 0) row->head.nValue = high;
  const std::string thick = "MediaType=ubyte_array[5](\"THICK\")";

  job().nMediaType = SHORT(high);
  EXPECT_NE(BeginPage().find(thick), std::string::npos) << "the page's own media";
  job().nMediaType = 1;
  EXPECT_EQ(BeginPage().find(thick), std::string::npos);

  model()->nMediaTypeDetail = 1;
  vx::FillTrayMediaRecords(model(), &job());
  job().PTInfoAuto.nPaperType2 = SHORT(high);
  job().nDefaultSource = 7;  // automatic
  EXPECT_NE(BeginPage().find(thick), std::string::npos) << "the automatic tray's media";
  job().PTInfoEach[1].nPaperType2 = 1;
  job().nDefaultSource = 258;  // tray 2: slot 1
  EXPECT_EQ(BeginPage().find(thick), std::string::npos);
  job().PTInfoEach[1].nPaperType2 = SHORT(high);
  EXPECT_NE(BeginPage().find(thick), std::string::npos) << "tray 2's media";
}

TEST_F(BeginPageTest, SidesModeIsSentAtEachChangeOnly) {
  LoadSampleTables();
  struct Step {
    BYTE duplex;
    BYTE orientation;
    const char* expected;  // "" for no sides attribute
  };
  // Binding code 0 (a long edge) turns the back side: vertical binding on a
  // portrait page, horizontal on a landscape one.
  const Step steps[] = {
      {1, 1, "SimplexPageMode=ubyte(0)"}, {1, 1, ""},
      {2, 1, "DuplexPageMode=ubyte(1)"},  {2, 1, ""},
      {1, 1, "SimplexPageMode=ubyte(0)"}, {2, 2, "DuplexPageMode=ubyte(0)"},
  };
  for (const Step& step : steps) {
    job().nDuplex = step.duplex;
    job().nOrientation = step.orientation;
    const std::string line = Line(BeginPage(), "BeginPage");
    if (*step.expected) {
      EXPECT_NE(line.find(step.expected), std::string::npos) << line;
    } else {
      EXPECT_EQ(line.find("PageMode"), std::string::npos) << line;
    }
    EXPECT_EQ(pdev_->byPageDuplex, step.duplex);
  }
}

TEST_F(BeginPageTest, WithoutASidesTableTheFieldsFollowButNothingIsSent) {
  BeginPageTables tables({{"BP_InTray", {{"InTray1", "4"}}}});
  pdev_->pBeginPageItems = tables.get();
  job().nDuplex = 2;
  const std::string line = Line(BeginPage(), "BeginPage");
  pdev_->pBeginPageItems = nullptr;
  EXPECT_EQ(line.find("PageMode"), std::string::npos) << line;
  EXPECT_EQ(pdev_->byPageDuplex, 2);
  EXPECT_EQ(pdev_->byLastDuplexSent, 2);
}

TEST(BeginPageTableLookUp, LookUpsAreExact) {
  BeginPageTables tables({{"BP_InTray", {{"InTray1", "4"}, {"InTray2", "5"}}}});
  TestPdev pdev;
  pdev->pBeginPageItems = tables.get();
  const BeginPageItem* items = FindBeginPageTable("BP_InTray", pdev.get());
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(FindBeginPageTable("bp_intray", pdev.get()), nullptr);
  EXPECT_EQ(FindBeginPageItem(items, "InTray2"), 1);
  EXPECT_EQ(FindBeginPageItem(items, "intray2"), -1);
  EXPECT_EQ(FindBeginPageItem(items, "InTray"), -1);
  EXPECT_EQ(FindBeginPageItem(nullptr, "InTray1"), -1);
  EXPECT_EQ(FindMediaSizeEnum("e12x18inchPaper"), 246);
  EXPECT_EQ(FindMediaSourceEnum("eTray5"), 255);
  EXPECT_EQ(FindMediaSourceEnum("eTray6"), -1);
}

}  // namespace
