// The journey helper on the shipped document sheet of the sample printer:
// a walk through the seven pages ending with Cancel gives the application
// its DEVMODE back unchanged, and the print half reads the job back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include <plat/ui_driver.h>

#include "page_journey.h"

namespace {

constexpr SHORT kPaperA3 = 8;  // DEVMODE paper code

class PageJourneyTest : public vxtest::PageJourneyFixture {};

TEST_F(PageJourneyTest, AWalkThroughTheSevenPagesEndingWithCancelChangesNothing) {
  const std::vector<BYTE> in = vxtest::PageJourney::Defaults();
  std::vector<int> shown;
  std::vector<plat::ui::Step> steps;
  for (int page = 1; page < 7; ++page)
    steps.push_back([page, &shown](HWND current) {
      HWND sheet = GetParent(current);
      EXPECT_TRUE(plat::ui::SwitchPage(sheet, page));
      shown.push_back(GetDlgCtrlID(plat::ui::CurrentPage(sheet)));
    });
  steps.push_back(vxtest::PageJourney::Picture("other_page"));
  LONG result = 0;
  const std::vector<BYTE> out = journey_.Document(vxtest::PageJourney::kSamplePrinter, in, 0, steps, false, &result);
  EXPECT_EQ(result, CPSUI_CANCEL);
  EXPECT_EQ(shown, (std::vector<int>{101, 110, 112, 190, 2531, 187}));
  ASSERT_EQ(out.size(), in.size());
  EXPECT_TRUE(std::equal(in.begin(), in.end(), out.begin()));
}

TEST_F(PageJourneyTest, ThePrintHalfReadsTheJobBack) {
  std::vector<BYTE> devmode = vxtest::PageJourney::Defaults();
  DriverDevMode& record = vxtest::PageJourney::Record(devmode);
  record.dm.dmFields |= DM_PAPERSIZE | DM_ORIENTATION;
  record.dm.dmPaperSize = kPaperA3;
  record.dm.dmOrientation = DMORIENT_LANDSCAPE;
  record.oem.nPaperSize = kPaperA3;
  record.oem.nOutPaperSize = kPaperA3;
  record.oem.nOrientation = DMORIENT_LANDSCAPE;
  const std::vector<std::string> lines = vxtest::PageJourney::Print(vxtest::PageJourney::kSamplePrinter, devmode, 2);
  std::vector<std::string> pages;
  for (const std::string& line : lines)
    if (line.find("BeginPage") != std::string::npos) pages.push_back(line);
  ASSERT_EQ(pages.size(), 2u);
  // PCL XL's enumerations: eLandscapeOrientation 1, eA3Paper 5.
  for (const std::string& page : pages) {
    EXPECT_NE(page.find("Orientation=ubyte(1)"), std::string::npos) << page;
    EXPECT_NE(page.find("MediaSize=ubyte(5)"), std::string::npos) << page;
  }
}

}  // namespace
