// Overlay page selection. Sides are counted per side: a one-sided page
// advances the count by 2, so the count is halved to become pages.
#include "output/overlay_page.h"

namespace {

constexpr BYTE kOverlayEveryPage = 2;
constexpr BYTE kOverlayFirstPage = 3;
constexpr BYTE kOverlayEvenPages = 4;
constexpr BYTE kOverlayOddPages = 5;

}  // namespace

bool OverlayAppliesToPage(const OEMDEV& oem, LONG sides, const OverlayDriverSheets& driver) {
  if (oem.bOverlay != 1 || oem.nFormListPos == -1 || oem.bCreateForm == 1) return false;
  const bool one_sided = oem.nDuplex == 1;
  const LONG s = one_sided ? sides / 2 : sides;
  LONG page = s + 1;
  const BYTE separator_mode = oem.CoverPrinter.nSeparatorMode;
  if (driver.separator_pages && (separator_mode == 1 || separator_mode == 2)) page = one_sided ? s : s - 1;
  if (driver.front_cover && oem.nFrontCoverMode == 1) page -= one_sided ? 1 : 2;
  if (page < 1) return false;
  if (driver.ohp_interleave && oem.nOHPMode != 0) page = (page - 1) / 2 + 1;
  switch (oem.nOverlay) {
    case kOverlayEveryPage: return true;
    case kOverlayFirstPage: return page == 1;
    case kOverlayEvenPages: return page % 2 == 0;
    case kOverlayOddPages: return page % 2 == 1;
    default: return false;
  }
}
