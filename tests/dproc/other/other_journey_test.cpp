// The Other page on the shipped document sheet of a model with e-mail
// notification and the rect-out mode: the choices reach the DEVMODE and the
// printed job's PJL header.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <plat/ui_driver.h>

#include "page_journey.h"
#include "pxl_render.h"

namespace {

// Follows a user's choices from the property sheet to the printer. A printer variant with three
// extra features is installed, scripted steps fill in the page, and the DEVMODE buffer that the
// sheet returns is checked and then printed from. The fixture resets the UI driver around the test
// and turns driver failures into test failures.
constexpr int kOtherPage = 6;  // the Other page's tab in the document sheet

class OtherJourneyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::ui::Reset();
    plat::ui::SetFailureHandler([](const std::string& m) { ADD_FAILURE() << "ui driver: " << m; });
    ASSERT_TRUE(journey_.ok());
  }
  void TearDown() override {
    plat::ui::Reset();
    plat::ui::SetFailureHandler(nullptr);
  }
  vxtest::PageJourney journey_;
};

bool Has(const std::vector<std::string>& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

TEST_F(OtherJourneyTest, NotificationAndRectOutReachThePrintedJob) {
  const std::u16string printer = u"VORMEX Other Switches";
  journey_.InstallVariant(printer, [](std::string& source) {
    vxtest::AddFeatureSettings(source,
                               "  record \"ExcelJobCtrl\" \"Enable\"\n  record \"EmailNotify\" \"Enable\"\n"
                               "  record \"RectOutMode\" \"Enable\"\n");
  });
  const std::vector<plat::ui::Step> steps = {
      [](HWND page) {
        EXPECT_TRUE(plat::ui::SetCheck(GetDlgItem(page, 1218), true));
        // The check box comes first because the address edit is disabled while notification is
        // off.
        EXPECT_TRUE(plat::ui::Focus(GetDlgItem(page, 1880)));
        EXPECT_TRUE(plat::ui::Type(GetDlgItem(page, 1880), u"user@example.com"));
        EXPECT_TRUE(plat::ui::SetCheck(GetDlgItem(page, 2527), true));
      },
      [](HWND page) { vxtest::KeepPicture(page, "other_page_chosen"); },
  };
  LONG result = 0;
  std::vector<BYTE> out = journey_.Document(printer, {}, kOtherPage, steps, true, &result);
  EXPECT_EQ(result, CPSUI_OK);
  const OEMDEV& oem = vxtest::PageJourney::Record(out).oem;
  EXPECT_EQ(oem.bEmailNotify, 1);
  EXPECT_STREQ(oem.szEmailAddress, "user@example.com");
  EXPECT_EQ(oem.bRectOutMode, 1);

  // The buffer returned by the sheet goes into the print run unchanged, so the PJL lines can only
  // show what the page stored in it.
  const std::vector<std::string> lines = vxtest::PageJourney::Print(printer, out);
  // Has looks for a substring, so other text on the same line does not matter.
  for (const char* pjl : {"@PJL SET NOTIFY=ON", "@PJL SET NOTIFYADDRESS=\"user@example.com\"", "@PJL SET RECTOUTMODE=ON"})
    EXPECT_TRUE(Has(lines, pjl)) << pjl;
  const auto jobs = plat::spool::Jobs(printer);
  // Stops the test here when nothing was spooled, since back() on an empty list is undefined.
  ASSERT_FALSE(jobs.empty());
  vx_test::ExpectRendersPages(PrinterJobTest::FileBytes(jobs.back().spool_file), 1, "other_page_journey");
}

}  // namespace
