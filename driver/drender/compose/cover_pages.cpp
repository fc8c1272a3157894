// Front and back covers of a job that is not a booklet: cover pages printed
// from the cover tray on their sheet's orientation without N-up, or blank
// covers, with blank sides where a two-sided cover or body sheet must end.
#include "compose/compose_steps.h"
#include "entry/renderer_entry.h"
#include "job/job_control.h"
#include "page/page_layout.h"

namespace {

const OEMDEV& Job(const PDEV* pdev) { return pdev->DevMode.devmode.oem; }

bool Odd(const PDEV* pdev) { return (pdev->nSides & 1) != 0; }

// A page's settings as a cover from `tray`, on its sheet's orientation.
PageSettingsRecord CoverRecord(PDEV* pdev, LONG index, SHORT tray) {
  PageSettingsRecord cover = SettingsAt(pdev, index);
  ApplyPageSettings(pdev, cover);
  OEMDEV& job = pdev->DevMode.devmode.oem;
  job.nOrientation = BYTE(GetPageSheetOrientation(pdev));
  job.bNup = 0;
  CalcPageGeometry(pdev, &pdev->WorkGeometry);
  cover.nDefaultSource = CoverTray(tray, cover);
  cover.nOrientation = job.nOrientation;
  return cover;
}

// Page `index` printed as a cover; in mode 3 a two-sided cover whose back
// stays empty (the last cover page, or the next cannot be two-sided) gets a
// blank back.
bool PrintCoverPage(ComposeContext& ctx, LONG index, LONG last, SHORT tray, bool mode3) {
  PDEV* pdev = ctx.pdev;
  const PageSettingsRecord cover = CoverRecord(pdev, index, tray);
  BeginComposedPage(ctx, cover);
  OverlayBehind(pdev);
  PlacePlainPage(pdev, pdev->wPageCounter);
  if (!ReplayPage(ctx, PageAt(pdev, index))) return false;
  OverlayInFront(pdev);
  EndComposedPage(ctx, ctx.copies);
  if (mode3 && cover.nDuplex == 2 && PrintsTwoSided(pdev, cover) && Odd(pdev) &&
      (index == last || !PrintsTwoSided(pdev, SettingsAt(pdev, index + 1))))
    PrintBlankPage(ctx, cover);
  ResetXLStateCache(pdev);
  return true;
}

}  // namespace

bool PrintFrontCoverPages(ComposeContext& ctx, LONG count) {
  PDEV* pdev = ctx.pdev;
  const LONG mode = Job(pdev).nFrontCoverMode;
  const SHORT tray = Job(pdev).nFrontCoverTray;
  for (LONG i = 0; i < count; ++i)
    if (!PrintCoverPage(ctx, i, count - 1, tray, mode == 3)) return false;
  if (pdev->nPageSegments == 0) return true;
  if (mode == 1) {
    const PageSettingsRecord cover = CoverRecord(pdev, 0, tray);
    PrintBlankPage(ctx, cover);
    if (PrintsTwoSided(pdev, cover) && Odd(pdev)) PrintBlankPage(ctx, cover);
  } else if (mode == 2 || (mode == 3 && count == 1)) {
    // The cover's inside stays empty; a mode-3 cover page has had its blank
    // back already when it needed one.
    const PageSettingsRecord cover = CoverRecord(pdev, 0, tray);
    if (PrintsTwoSided(pdev, cover) && Odd(pdev)) PrintBlankPage(ctx, cover);
  }
  return true;
}

bool PrintBackCoverPages(ComposeContext& ctx, LONG page_count, LONG mode, LONG first_back) {
  PDEV* pdev = ctx.pdev;
  const SHORT tray = Job(pdev).nBackCoverTray;
  const PageSettingsRecord last_body = SettingsAt(pdev, first_back > 0 ? first_back - 1 : 0);
  FinishSheet(ctx, last_body);
  if (mode == 1) {
    PageSettingsRecord cover = last_body;
    cover.nDefaultSource = CoverTray(tray, cover);
    PrintBlankPage(ctx, cover);
    FinishSheet(ctx, cover);
  } else if (mode == 2 && first_back < page_count) {
    PageSettingsRecord cover = SettingsAt(pdev, first_back);
    cover.nDefaultSource = CoverTray(tray, cover);
    ApplyPageSettings(pdev, cover);
    if (PrintsTwoSided(pdev, cover)) PrintBlankPage(ctx, cover);
  }
  for (LONG i = first_back; i < page_count; ++i)
    if (!PrintCoverPage(ctx, i, page_count - 1, tray, mode == 3)) return false;
  return true;
}
