// The Cover Page on the shipped document sheet, as a person uses it: the
// covers, separator and interleave sheets chosen reach the application's
// DEVMODE, and a page printed with it carries them in the job (read back
// with the stream dumper, rendered by the independent interpreter).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <plat/commctrl.h>
#include <plat/ui_driver.h>
#include <vx/option_entry.h>

#include "page_journey.h"
#include "pxl_render.h"

namespace {

constexpr auto Choose = &vxtest::ChooseRowWithValue;

constexpr int kCoverPage = 3;  // the Cover Page's tab in the document sheet
constexpr SHORT kTray2 = 258, kTray3 = 259;
constexpr BYTE kPrintCoverByDevice = 5, kHeaderEachJob = 1, kBlankInterleave = 1;

class CoverJourneyTest : public vxtest::PageJourneyFixture {
 protected:
  CoverJourneyTest() : PageJourneyFixture(false) {}
};

plat::ui::Step Click(int control) {
  return [control](HWND page) { EXPECT_TRUE(plat::ui::Click(GetDlgItem(page, control))); };
}

bool Has(const std::vector<std::string>& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

std::vector<std::string> BeginPages(const std::vector<std::string>& lines) {
  std::vector<std::string> pages;
  for (const std::string& line : lines)
    if (line.find("BeginPage") != std::string::npos) pages.push_back(line);
  return pages;
}

TEST_F(CoverJourneyTest, CoversSeparatorAndInterleaveReachTheDevmodeAndThePrintedJob) {
  journey_.InstallSample();
  const std::vector<plat::ui::Step> steps = {
      Click(1148),        Choose(1305, kPrintCoverByDevice), Choose(1311, kTray2),
      Click(1149),        Choose(1317, kHeaderEachJob),      Choose(1327, kTray3),
      Click(1214),        Choose(1320, kBlankInterleave),    Choose(1322, kTray2),
      [](HWND page) { vxtest::KeepPicture(page, "cover_page_chosen"); },
  };
  LONG result = 0;
  std::vector<BYTE> out = journey_.Document(vxtest::PageJourney::kSamplePrinter, {}, kCoverPage, steps, true, &result);
  EXPECT_EQ(result, CPSUI_OK);
  const OEMDEV& oem = vxtest::PageJourney::Record(out).oem;
  EXPECT_EQ(oem.bFrontCover, 1);
  EXPECT_EQ(oem.nFrontCoverMode, kPrintCoverByDevice);
  EXPECT_EQ(oem.nFrontCoverTray, kTray2);
  EXPECT_EQ(oem.CoverPrinter.bSeparator, 1);
  EXPECT_EQ(oem.CoverPrinter.nSeparatorMode, kHeaderEachJob);
  EXPECT_EQ(oem.CoverPrinter.nSeparatorTray, kTray3);
  EXPECT_EQ(oem.bOHP, 1);
  EXPECT_EQ(oem.nOHPMode, kBlankInterleave);
  EXPECT_EQ(oem.nOHPTray, kTray2);

  const std::vector<std::string> lines = vxtest::PageJourney::Print(vxtest::PageJourney::kSamplePrinter, out);
  for (const char* pjl : {"@PJL SET FRONTCOVER=PRINT", "@PJL SET FCTRAY=TRAY2", "@PJL SET OHPINTERLEAVE=BLANK",
                          "@PJL SET OHPTRAY=TRAY2"})
    EXPECT_TRUE(Has(lines, pjl)) << pjl;
  const std::vector<std::string> pages = BeginPages(lines);
  ASSERT_EQ(pages.size(), 2u);
  // The driver's separator sheet comes first, from tray 3 (PCL XL's
  // eThirdCassette, 7); the document's page follows from the automatic source.
  EXPECT_NE(pages[0].find("MediaSource=ubyte(7)"), std::string::npos) << pages[0];
  EXPECT_NE(pages[1].find("MediaSource=ubyte(1)"), std::string::npos) << pages[1];
  const auto jobs = plat::spool::Jobs(vxtest::PageJourney::kSamplePrinter);
  ASSERT_FALSE(jobs.empty());
  vx_test::ExpectRendersPages(PrinterJobTest::FileBytes(jobs.back().spool_file), 2, "cover_page_journey");
}

// A model whose covers and booklets the driver makes, opened on a booklet:
// with both covers on, the front tray picked is the back cover's too, and
// the printed back cover sheet comes from it.
TEST_F(CoverJourneyTest, ADriverBookletsBackCoverSheetComesFromTheFrontTray) {
  const std::u16string printer = u"VORMEX Driver Covers";
  journey_.InstallVariant(printer, [](std::string& source) {
    vxtest::AddFeatureSettings(source, "  record \"FCoverPrint\" \"Driver\"\n  record \"BCoverPrint\" \"Driver\"\n");
  });
  std::vector<BYTE> in = vxtest::PageJourney::Defaults(printer);
  vxtest::PageJourney::Record(in).oem.nDuplex = 3;
  OemDev_StoreChecksum(&vxtest::PageJourney::Record(in).oem);
  bool back_tray_enabled = true;
  const std::vector<plat::ui::Step> steps = {
      Click(1148), Choose(1305, 1), Click(1150), Choose(1314, 1), Choose(1311, kTray2),
      [&back_tray_enabled](HWND page) { back_tray_enabled = IsWindowEnabled(GetDlgItem(page, 1316)) != FALSE; },
      [](HWND page) { vxtest::KeepPicture(page, "driver_booklet_covers"); },
  };
  std::vector<BYTE> out = journey_.Document(printer, in, kCoverPage, steps, true);
  EXPECT_FALSE(back_tray_enabled);
  const OEMDEV& oem = vxtest::PageJourney::Record(out).oem;
  EXPECT_EQ(oem.nDuplex, 3);
  EXPECT_EQ(oem.nFrontCoverTray, kTray2);
  EXPECT_EQ(oem.nBackCoverTray, kTray2);

  const std::vector<std::string> lines = vxtest::PageJourney::Print(printer, out, 2);
  const std::vector<std::string> pages = BeginPages(lines);
  // Two sheets, each opened by its front side's BeginPage: the booklet's
  // cover sheet, front and back cover in one, from tray 2 (PCL XL's
  // eLowerCassette, 5), then the body's sheet from the automatic source.
  std::vector<std::string> sheets;
  for (const std::string& page : pages)
    if (page.find("MediaSource=") != std::string::npos) sheets.push_back(page);
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_NE(sheets[0].find("MediaSource=ubyte(5)"), std::string::npos) << sheets[0];
  EXPECT_NE(sheets[1].find("MediaSource=ubyte(1)"), std::string::npos) << sheets[1];
  const auto jobs = plat::spool::Jobs(printer);
  ASSERT_FALSE(jobs.empty());
  vx_test::ExpectRendersPages(PrinterJobTest::FileBytes(jobs.back().spool_file), int(pages.size()),
                              "driver_booklet_covers");
}

}  // namespace
