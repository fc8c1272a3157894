// Overlay page selection: the page number seen by the reader, without the
// sheets the driver adds, against the overlay's page choice.
#include <gtest/gtest.h>

#include <vector>

#include "output/overlay_page.h"

namespace {

OEMDEV Overlay(BYTE choice, BYTE duplex) {
  OEMDEV oem{};
  oem.bOverlay = 1;
  oem.nFormListPos = 0;
  oem.nOverlay = choice;
  oem.nDuplex = duplex;
  return oem;
}

// The overlay decision for the body pages that follow `start` sides, each
// page advancing the count by `step`.
std::vector<bool> Pages(const OEMDEV& oem, const OverlayDriverSheets& driver, LONG start, LONG step, int count) {
  std::vector<bool> out;
  for (int i = 0; i < count; ++i) out.push_back(OverlayAppliesToPage(oem, start + i * step, driver));
  return out;
}

TEST(OverlayPageTest, OddPagesOfAOneSidedJob) {
  EXPECT_EQ(Pages(Overlay(5, 1), {}, 0, 2, 5), (std::vector<bool>{true, false, true, false, true}));
}

TEST(OverlayPageTest, FirstBodyPageOfATwoSidedJob) {
  EXPECT_EQ(Pages(Overlay(3, 2), {}, 0, 1, 4), (std::vector<bool>{true, false, false, false}));
}

TEST(OverlayPageTest, TheDriversFrontCoverIsNotCounted) {
  OEMDEV oem = Overlay(4, 1);
  oem.nFrontCoverMode = 1;
  OverlayDriverSheets driver;
  driver.front_cover = true;
  // The cover took the first side (2 counts); body pages 1, 2, 3 follow.
  EXPECT_FALSE(OverlayAppliesToPage(oem, 0, driver));  // the cover itself
  EXPECT_EQ(Pages(oem, driver, 2, 2, 3), (std::vector<bool>{false, true, false}));
  driver.front_cover = false;  // done by the device: pages count from the cover
  EXPECT_EQ(Pages(oem, driver, 2, 2, 3), (std::vector<bool>{true, false, true}));
}

TEST(OverlayPageTest, SeparatorPagesAndOhpSheetsOfTheDriver) {
  OEMDEV oem = Overlay(3, 2);
  oem.CoverPrinter.nSeparatorMode = 1;
  OverlayDriverSheets driver;
  driver.separator_pages = true;
  EXPECT_EQ(Pages(oem, driver, 1, 1, 3), (std::vector<bool>{false, true, false}));

  OEMDEV ohp = Overlay(4, 1);
  ohp.nOHPMode = 1;
  OverlayDriverSheets interleave;
  interleave.ohp_interleave = true;
  // OHP, paper, OHP, paper ...: pages 1 and 2 are the first body page.
  EXPECT_EQ(Pages(ohp, interleave, 0, 2, 6), (std::vector<bool>{false, false, true, true, false, false}));
}

TEST(OverlayPageTest, NoOverlayWithoutAFormOrWhileCreatingOne) {
  OEMDEV oem = Overlay(2, 1);
  EXPECT_TRUE(OverlayAppliesToPage(oem, 0, {}));
  oem.nFormListPos = -1;
  EXPECT_FALSE(OverlayAppliesToPage(oem, 0, {}));
  oem = Overlay(2, 1);
  oem.bCreateForm = 1;
  EXPECT_FALSE(OverlayAppliesToPage(oem, 0, {}));
  oem = Overlay(7, 1);
  EXPECT_FALSE(OverlayAppliesToPage(oem, 0, {}));
}

}  // namespace
