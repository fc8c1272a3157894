// The booklet the driver imposes: the run's pages padded with blank pages to
// a multiple of four, ordered so that the folded sheets read in order, and
// printed two pages a side; its cover sheet from the cover tray.
#include <vector>

#include "compose/compose_steps.h"
#include "job/job_control.h"
#include "layout/cell_layout.h"
#include "model/model_predicates.h"
#include "page/page_layout.h"
#include "page/page_settings_capture.h"
#include "vx/sheet_geometry.h"

namespace {

// Imposes pages as a folded booklet, two to a side and four to a sheet. A run or a cover is first
// gathered into a list of segments whose length is a multiple of four, with blanks where pages are
// lacking; OrderBookletPages rearranges that list in place, and ComposeBookletSheets then takes it
// two by two and replays each pair as one printed side. Page settings travel with each segment and
// are applied to the PDEV just before use, so the job settings change as the sides go by.
OEMDEV& Job(PDEV* pdev) { return pdev->DevMode.devmode.oem; }

// A blank borrows the settings of a real page, so its side is set up like its neighbours;
// ComposeBookletSheets finds no page store in it and replays nothing.
PageSegment BlankSegment(const PageSettingsRecord& settings) {
  PageSegment blank;
  InitPageSegment(&blank, 0, nullptr, &settings);
  return blank;
}

// The side's 180-degree turn: toggled by a change of orientation between
// sides, turned on a back side whose feed edge asks for it, and by the flip.
BYTE SideTurn(PDEV* pdev, const PageSettingsRecord& page, bool turn, bool flip) {
  bool turned = turn;
  if ((pdev->nSides & 1) != 0) {
    const SHORT feed = GetSheetOrientation(ModuleDeviceModel(), page.nOrientation, &Job(pdev));
    // The turns cancel in pairs: a back side already turned by orientation and turned again by its
    // feed edge prints upright unless the flip is set.
    if (TestPageFeedEdgeState(feed, &page)) turned = !turned;
  }
  if (flip) turned = !turned;
  return turned ? 1 : 0;
}

}  // namespace

bool OrderBookletPages(PageSegment* segments, LONG count, LONG, LONG booklet_order) {
  if (count <= 0 || count % 4 != 0) return false;
  // The list is overwritten while it is being read, so the order is taken from a copy.
  const std::vector<PageSegment> pages(segments, segments + count);
  const bool swapped = booklet_order == 2 || booklet_order == 4;
  // Each sheet takes two pages from the front and two from the back. For pages 0 to 7 the result
  // is 7 0 1 6, then 5 2 3 4; swapped, the first sheet is 0 7 6 1.
  for (LONG k = 0; k < count / 4; ++k) {
    const PageSegment& a = pages[2 * k];
    const PageSegment& b = pages[2 * k + 1];
    const PageSegment& y = pages[count - 1 - 2 * k];
    const PageSegment& x = pages[count - 2 - 2 * k];
    PageSegment* out = segments + 4 * k;
    out[0] = swapped ? a : y;
    out[1] = swapped ? y : a;
    out[2] = swapped ? x : b;
    out[3] = swapped ? b : x;
  }
  return true;
}

bool ComposeBookletSheets(ComposeContext& ctx, PageSegment* segments, LONG count, bool flip) {
  PDEV* pdev = ctx.pdev;
  bool turn = false;
  LONG previous_orientation = 0;
  for (LONG side = 0; side < count / 2; ++side) {
    PageSettingsRecord page = segments[2 * side].Settings;
    ApplyPageSettings(pdev, page);
    // An orientation of 0 means no side has come before. Sides of orientation 1, 2, 2, 1 give
    // turns off, on, on, off, because the turn holds until the next change.
    if (previous_orientation != 0 && page.nOrientation != previous_orientation) turn = !turn;
    previous_orientation = page.nOrientation;
    page.bRotate180 = SideTurn(pdev, page, turn, flip);
    BeginComposedPage(ctx, page);
    for (LONG position = 0; position < 2; ++position) {
      const PageSegment& segment = segments[2 * side + position];
      ApplyPageSettings(pdev, segment.Settings);
      // Applying the segment's settings may replace the turn chosen for the side, so it is put
      // back to keep both pages the same way up.
      Job(pdev).bRotate180 = page.bRotate180;
      SetupCellPlacement(pdev, Job(pdev), pdev->wPageCounter);
      // Blanks advance the counter as well, which keeps the following pages in their cells.
      ++pdev->wPageCounter;
      if (segment.pStore != nullptr) {
        if (!ReplayPage(ctx, &segment)) return false;
        if (Job(pdev).bBookletBorder) DrawCellBorder(pdev, Job(pdev), pdev->wPageCounter);
      }
      ResetXLStateCache(pdev);
    }
    EndComposedPage(ctx, ctx.copies);
    pdev->bSheetOpen = 0;
    pdev->bNewSheetPending = 0;
  }
  return true;
}

bool ComposeBookletRun(ComposeContext& ctx, LONG page_count, LONG first, LONG end,
                       const PageSettingsRecord* booklet) {
  PDEV* pdev = ctx.pdev;
  std::vector<PageSegment> segments(pdev->pPageSegments + first, pdev->pPageSegments + end);
  while (segments.size() % 4 != 0) segments.push_back(BlankSegment(SettingsAt(pdev, end - 1)));
  const LONG count = LONG(segments.size());
  if (!OrderBookletPages(segments.data(), count, Job(pdev).nBinding, Job(pdev).nBookletOrder)) return false;
  const LONG cover_orientation = booklet != nullptr ? booklet->nOrientation : 0;
  // Only a run that leaves out some of the job's pages can be flipped. The comparison uses the
  // first segment after ordering, which is the run's last page or a blank unless the order is
  // swapped.
  const bool flip = end - first != page_count && cover_orientation != segments[0].Settings.nOrientation;
  return ComposeBookletSheets(ctx, segments.data(), count, flip);
}

bool ComposeBookletCover(ComposeContext& ctx, LONG page_count, LONG back_mode, LONG front_count, LONG first_back,
                         PageSettingsRecord* out) {
  PDEV* pdev = ctx.pdev;
  const OEMDEV& job = Job(pdev);
  const bool front = IsDriverFrontCover(pdev) && job.nFrontCoverMode != 0;
  const SHORT tray = front ? job.nFrontCoverTray : job.nBackCoverTray;
  (void)back_mode;
  auto as_cover = [&](PageSettingsRecord settings) {
    settings.nDefaultSource = CoverTray(tray, settings);
    settings.nDuplex = 3;
    return settings;
  };
  const PageSettingsRecord base = as_cover(SettingsAt(pdev, 0));
  // Two front pages and two back pages, -1 for a blank. Ten pages with front_count 1 and
  // first_back 9 give 0, -1, -1, 9; with 2 and 8 they give 0, 1, 8, 9, which are then ordered like
  // any other sheet.
  const LONG pages[4] = {front_count > 0 ? 0 : -1, front_count >= 2 ? 1 : -1,
                         first_back < page_count - 1 ? page_count - 2 : -1,
                         first_back < page_count ? page_count - 1 : -1};
  PageSegment segments[4];
  for (int i = 0; i < 4; ++i) {
    if (pages[i] < 0) {
      segments[i] = BlankSegment(base);
      continue;
    }
    segments[i] = *PageAt(pdev, pages[i]);
    segments[i].Settings = as_cover(segments[i].Settings);
  }
  if (!OrderBookletPages(segments, 4, job.nBinding, job.nBookletOrder)) return false;
  *out = segments[0].Settings;
  return ComposeBookletSheets(ctx, segments, 4, false);
}
