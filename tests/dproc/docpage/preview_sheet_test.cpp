// The preview of every document page on the shipped sheet shows its whole
// sheet inside its view, shadow and lifting corner included, every mark on
// the sheet and the copies badge clear of it: in portrait, in landscape,
// with four pages on each side of a two-sided sheet, as a booklet, as a
// landscape two-sided sheet bound on the left and as a landscape
// perfect-bound book. The pictures are kept with KeepPicture, whose layout
// check finds a sheet that leaves its view, a mark off its sheet and a sheet
// under the badge; the preview of each page that shows the paper view has
// kept where its sheet and marks went, so the check has something to look
// at.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <plat/sheet_driver.h>
#include <vx/view_sheet_record.h>

#include "page_journey.h"

namespace {

constexpr int kPreview = 1235;
constexpr int kDocumentPages = 7;
constexpr int kQualityTab = 5;  // shows the quality view, not the sheet

class PreviewSheetTest : public vxtest::PageJourneyFixture {};

struct Case {
  const char* name;
  std::function<void(DriverDevMode&)> set;
};

TEST_F(PreviewSheetTest, EveryDocumentPageShowsItsWholeSheet) {
  const Case cases[] = {
      {"portrait", [](DriverDevMode&) {}},
      {"landscape", [](DriverDevMode& d) { d.oem.nOrientation = DMORIENT_LANDSCAPE, d.dm.dmOrientation = DMORIENT_LANDSCAPE; }},
      {"four_up_duplex",
       [](DriverDevMode& d) { d.oem.bNup = 1, d.oem.nNup = 2, d.oem.nDuplex = 2, d.dm.dmDuplex = DMDUP_VERTICAL; }},
      {"booklet", [](DriverDevMode& d) { d.oem.nDuplex = 3, d.oem.nBookletOrder = 1, d.dm.dmDuplex = DMDUP_VERTICAL; }},
      {"landscape_left_binding",
       [](DriverDevMode& d) {
         d.oem.nOrientation = DMORIENT_LANDSCAPE, d.dm.dmOrientation = DMORIENT_LANDSCAPE;
         d.oem.nBinding = 4, d.oem.nDuplex = 2, d.dm.dmDuplex = DMDUP_HORIZONTAL;
       }},
      {"landscape_perfect_binding",
       [](DriverDevMode& d) {
         d.oem.nOrientation = DMORIENT_LANDSCAPE, d.dm.dmOrientation = DMORIENT_LANDSCAPE;
         d.oem.nBinding = 4, d.oem.bMusenToji = 1;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<BYTE> in = vxtest::PageJourney::Defaults();
    c.set(vxtest::PageJourney::Record(in));
    OemDev_StoreChecksum(&vxtest::PageJourney::Record(in).oem);
    std::vector<plat::ui::Step> steps;
    for (int tab = 0; tab < kDocumentPages; ++tab) {
      steps.push_back([&c, tab](HWND page) {
        HWND sheet = GetParent(page);
        EXPECT_TRUE(plat::ui::SwitchPage(sheet, tab)) << tab;
        HWND shown = plat::ui::CurrentPage(sheet);
        vxtest::KeepPicture(sheet, std::string(c.name) + "_page_" + std::to_string(tab + 1));
        RECT drawn{}, inside{};
        const bool kept = vx::ViewSheet(GetDlgItem(shown, kPreview), &drawn, &inside);
        EXPECT_EQ(kept, tab != kQualityTab) << "page " << tab + 1;
      });
    }
    journey_.Document(vxtest::PageJourney::kSamplePrinter, in, 0, steps, false);
  }
}

}  // namespace
