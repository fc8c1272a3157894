// The copy-protect pattern as a person sets it on the stamp page of template
// 104: Copy Protect ticked, the dialog opened, on its pattern tab the
// unauthorized-copy pattern with the background embossed, under the page
// content, in cyan, and in its colour adjustment density -1 (by the slider)
// and contrast 2 (typed); OK. The settings printed with build/dist's modules
// carry the pattern in the job header (read back with the stream dumper) and
// the page renders in the independent interpreter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <plat/ui_driver.h>
#include <vx/devmode_ext.h>

#include "copy_protect_fixture.h"
#include "dialog_steps.h"
#include "keep_picture.h"
#include "page_journey.h"
#include "pxl_render.h"

namespace copyprotecttest {
namespace {

class PatternJourney : public CopyProtectTest {};

TEST_F(PatternJourney, TheUnauthorizedCopyPatternAndItsColourPrintInTheJobHeader) {
  OpenPage();
  Settings().bCompositeMethod = 0;  // the second pattern until the person picks the other
  RunDialog(2124, {
      [](HWND frame) { EXPECT_TRUE(plat::ui::SelectTab(GetDlgItem(frame, 2125), 1)); },
      OnPage(2145, {
          vxtest::ClickItem(2147),
          vxtest::ChooseRowWithValue(2151, 1),
          vxtest::ChooseRowWithValue(2153, 1),
          vxtest::ChooseRowWithValue(2157, 7),
          [](HWND page) {
            plat::ui::OnDialog(2090, {[](HWND dialog) {
                                        EXPECT_EQ(plat::ui::Text(GetDlgItem(dialog, 2092)), u"Cyan");
                                        EXPECT_TRUE(plat::ui::Slide(GetDlgItem(dialog, 2094), -1));
                                      },
                                      vxtest::TypeStep(2101, u"2"), plat::ui::ClickStep(IDOK)});
            EXPECT_TRUE(plat::ui::Click(GetDlgItem(page, 2158)));
          },
          [](HWND page) { vxtest::KeepPicture(GetParent(page), "pattern_chosen"); },
      }),
      plat::ui::ClickStep(IDOK),
  });
  const OEMDEV& s = Settings();
  EXPECT_EQ(s.bCompositeMethod, 1);
  EXPECT_EQ(s.nPattern, 1);
  EXPECT_EQ(s.nCPE_CP_Placement, 1);
  EXPECT_EQ(s.nCPE_CP_Color, 7);
  EXPECT_EQ(s.nCPE_CP_Density, -1);
  EXPECT_EQ(s.nCPE_CP_Contrast, 2);

  const std::string job = PrintWithCopyProtect(s);
  ASSERT_FALSE(job.empty());
  const std::vector<std::string> lines = vxtest::PageJourney::DumpLines(job);
  for (const char* pjl : {"@PJL SET COPYPROTECT=ON", "@PJL SET CPEFFECT=EFFECT2", "@PJL SET CPCOMPOSITION=COMPOSITION2",
                          "@PJL SET CPCOLOR=CYAN", "@PJL SET CPDENSITY=DENSITYL1", "@PJL SET CPCONTRAST=CONTRASTP2"})
    EXPECT_TRUE(Has(lines, pjl)) << pjl;
  vx_test::ExpectRendersPages(job, 1, "copy protect pattern");
}

}  // namespace
}  // namespace copyprotecttest
