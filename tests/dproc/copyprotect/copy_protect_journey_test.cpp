// Copy protection as a person sets it on the stamp page of template 104,
// with the device reporting two registered texts (number 2 "Internal memo",
// number 5 empty): Copy Protect ticked, the dialog opened, the device's text
// picked, date and time with a format chosen in the date and time dialog,
// the distribution number with fixed digits from the distribution number
// dialog, large text at -45 degrees; OK. The settings printed with build/
// dist's modules carry it all in the job header (read back with the stream
// dumper) and the page renders in the independent interpreter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <plat/gdi_test.h>
#include <plat/ui_driver.h>
#include <vx/devmode_ext.h>

#include "copy_protect_fixture.h"
#include "dialog_steps.h"
#include "keep_picture.h"
#include "page_journey.h"
#include "pxl_render.h"

namespace copyprotecttest {
namespace {

using plat::ui::Step;

class CopyProtectJourney : public CopyProtectTest {};

TEST_F(CopyProtectJourney, TheDevicesTextDateDistributionNumberSizeAndAnglePrintInTheJobHeader) {
  StartDeviceWith(StampTextBlock({{2, "Internal memo"}, {5, ""}}));
  OpenPage();
  const size_t gdi_before = plat::LiveGdiObjects();
  std::vector<HWND> windows;
  RunDialog(2124, {
      [&](HWND frame) {
        windows = {frame, plat::ui::FindItem(frame, 2126), plat::ui::FindItem(frame, 2145)};
      },
      OnPage(2126, {
          [](HWND page) {
            const std::vector<std::u16string> items = plat::ui::Items(GetDlgItem(page, 2129));
            EXPECT_NE(std::find(items.begin(), items.end(), u"*Internal memo"), items.end());
            EXPECT_EQ(std::find(items.begin(), items.end(), u"Registered Text 5"), items.end());
            EXPECT_NE(std::find(items.begin(), items.end(), u"Registered Text 4"), items.end());
            EXPECT_EQ(items.size(), 15u) << "8 fixed texts and 7 registered";
          },
          PickText(2129, u"*Internal memo"),
          [](HWND page) { EXPECT_TRUE(plat::ui::SetCheck(GetDlgItem(page, 2130), true)); },
          [](HWND page) {
            plat::ui::OnDialog(2083, {PickText(2085, u"(DD/MM/YY)"), plat::ui::ClickStep(IDOK)});
            EXPECT_TRUE(plat::ui::Click(GetDlgItem(page, 2133)));
          },
          [](HWND page) { EXPECT_TRUE(plat::ui::SetCheck(GetDlgItem(page, 2135), true)); },
          [](HWND page) {
            plat::ui::OnDialog(183, {vxtest::TypeStep(2109, u"42"), vxtest::ClickItem(2167), plat::ui::ClickStep(IDOK)});
            EXPECT_TRUE(plat::ui::Click(GetDlgItem(page, 2138)));
          },
          [](HWND page) { EXPECT_EQ(plat::ui::Text(GetDlgItem(page, 2137)), u"00000042"); },
          PickText(2142, u"Large"),
          PickText(2144, u"-45 Degrees"),
      }),
      [](HWND frame) { vxtest::KeepPicture(frame, "print_items_chosen"); },
      plat::ui::ClickStep(IDOK),
  });
  plat::ui::PumpMessages();
  ASSERT_EQ(windows.size(), 3u);
  for (HWND window : windows) EXPECT_FALSE(IsWindow(window)) << "the frame and its pages are gone";
  EXPECT_EQ(plat::LiveGdiObjects(), gdi_before);

  const OEMDEV& s = Settings();
  EXPECT_EQ(s.bCopyProtect, 1);
  EXPECT_EQ(s.bStamp, 1);
  EXPECT_EQ(s.nStampType, 1);
  EXPECT_EQ(s.nRecordStamp, 2);
  EXPECT_EQ(s.bTimeDate, 1);
  EXPECT_EQ(+s.CP_DateTime.wDateFormat, 4);
  EXPECT_EQ(s.bDistributionNumber, 1);
  EXPECT_EQ(+s.dwStartNumber, 42);
  EXPECT_EQ(+s.bDigit, 0);
  EXPECT_EQ(s.nPatternSize, 3);
  EXPECT_EQ(+s.nAngle, 2);

  const std::string job = PrintWithCopyProtect(s);
  ASSERT_FALSE(job.empty());
  const std::vector<std::string> lines = vxtest::PageJourney::DumpLines(job);
  for (const char* pjl : {"@PJL SET COPYPROTECT=ON", "@PJL SET CPSIZE=LARGE", "@PJL SET CPANGLE=315",
                          "@PJL SET CPPATTERNINDEX=\"2,0,0,0,0,0,0,0\"", "@PJL SET CPDATE2=DATE5",
                          // the pattern tab's defaults
                          "@PJL SET CPEFFECT=EFFECT1", "@PJL SET CPCOLOR=BLACK"})
    EXPECT_TRUE(Has(lines, pjl)) << pjl;
  vx_test::ExpectRendersPages(job, 1, "copy protect");
}

}  // namespace
}  // namespace copyprotecttest
