// Plain, N-up, poster and OHP pages. Pages are printed in groups of one
// sheet; a change of paper or layout between two pages ends the group (and
// starts a new sheet). Poster and OHP groups are captured once more and
// defined as a stream, which each tile or repetition executes: tiles enlarge
// it over several sheets, OHP interleave prints every transparency with an
// interleaf sheet behind it.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "compose/compose_steps.h"
#include "job/job_control.h"
#include "layout/cell_layout.h"
#include "model/model_predicates.h"
#include "output/capture.h"
#include "page/page_layout.h"
#include "page/page_operators.h"
#include "page/page_settings_capture.h"
#include "xl/xl_encoder.h"
#include "xl/xl_sequence.h"

namespace {

constexpr SHORT kInterleafMedia = 257;

OEMDEV& Job(PDEV* pdev) { return pdev->DevMode.devmode.oem; }

bool DriverOhp(PDEV* pdev) {
  const BYTE mode = Job(pdev).nOHPMode;
  return IsDriverOhpInterleave(pdev) && (mode == 1 || mode == 2);
}

// Compares page `index` with the page before it: a change of paper asks for
// a new sheet, and either change resets the N-up counter. True when the
// group must end before the page.
bool SheetBreaks(PDEV* pdev, LONG index) {
  auto before = std::make_unique<OEMDEV>(Job(pdev));
  auto after = std::make_unique<OEMDEV>(Job(pdev));
  RestorePageSettings(before.get(), &SettingsAt(pdev, index - 1));
  RestorePageSettings(after.get(), &SettingsAt(pdev, index));
  const bool paper = IsPaperChanged(*before, *after) != FALSE;
  if (paper) pdev->bNewSheetPending = 1;
  if (!paper && !IsLayoutChanged(*before, *after)) return false;
  pdev->wPageCounter = 0;
  return true;
}

// The pages of one group, replayed into their cells (or captured).
bool ReplayGroup(ComposeContext& ctx, LONG first, LONG end, bool capturing, LONG* next) {
  PDEV* pdev = ctx.pdev;
  const LONG pages = std::max<LONG>(1, GetLayoutEntry(pdev).nPagesPerSheet);
  const bool imposed = IsDriverImposition(pdev) != FALSE;
  LONG k = first;
  for (; k < end && k - first < pages; ++k) {
    if (k > first && SheetBreaks(pdev, k)) break;
    ApplyPageSettings(pdev, SettingsAt(pdev, k));
    if (imposed) {
      SetupCellPlacement(pdev, Job(pdev), pdev->wPageCounter);
      ++pdev->wPageCounter;
    }
    if (!ReplayPage(ctx, PageAt(pdev, k), capturing ? pdev->pCaptureStore : nullptr)) return false;
    if (imposed) {
      if (Job(pdev).bNupBorder_ui) DrawCellBorder(pdev, Job(pdev), pdev->wPageCounter);
      if (pdev->wPageCounter % pages == 0) pdev->bSheetOpen = 0;
    } else {
      pdev->bSheetOpen = 0;
    }
    ResetXLStateCache(pdev);
  }
  if (k - first == pages && k < end) SheetBreaks(pdev, k);
  *next = k;
  return true;
}

// One printed page of a stream: a tile of a poster or the whole page. The
// group's last page removes the stream before it ends.
void PrintStreamPage(ComposeContext& ctx, const PageSettingsRecord& page, const char* name, LONG tiles,
                     LONG column, LONG row, WORD copies, bool last) {
  PDEV* pdev = ctx.pdev;
  LONG x = 0, y = 0, width = 0, height = 0;
  BeginComposedPage(ctx, page);
  OverlayBehind(pdev);
  if (!IsDriverImposition(pdev)) PlacePlainPage(pdev, pdev->wPageCounter);
  CalcFitPlacement(pdev, &x, &y, &width, &height);
  if (tiles > 1) DrawPosterTile(pdev, pdev->wPageCounter, name, tiles, width, height, column, row);
  else WriteXLExecStream(pdev, name);
  ResetXLStateCache(pdev);
  if (tiles > 1) DrawPosterCutLines(pdev, x, y, width, height);
  OverlayInFront(pdev);
  TabBeforeEnd(pdev, page);
  if (last) RemoveUserStream(pdev, name);
  EndComposedPage(ctx, copies);
  TabAfterEnd(pdev, page);
}

bool PrintCapturedGroup(ComposeContext& ctx, LONG first, const PageSettingsRecord& page, bool ohp) {
  PDEV* pdev = ctx.pdev;
  pdev->bCaptureActive = FALSE;
  char name[16];
  std::snprintf(name, sizeof name, "P%d", int(first + 1));
  PageSegment stream;
  InitPageSegment(&stream, SEGMENT_STREAM, pdev->pCaptureStore, &page);
  if (!DefineUserStream(pdev, &stream, name, ctx.buffer)) return ComposeFailed(ctx);
  ResetDataStore(pdev->pCaptureStore, 1);
  const LONG tiles = PosterTilesPerSide(Job(pdev));
  const BYTE ohp_mode = Job(pdev).nOHPMode;
  PageSettingsRecord interleaf = page;
  interleaf.nMediaType = kInterleafMedia;
  interleaf.nDefaultSource = Job(pdev).nOHPTray;
  const LONG repetitions = ohp ? ctx.copies : 1;
  const WORD copies = ohp ? WORD(1) : ctx.copies;
  const bool interleaf_pages = ohp && (ohp_mode == 1 || ohp_mode == 2);
  for (LONG r = 0; r < repetitions; ++r)
    for (LONG row = 0; row < tiles; ++row)
      for (LONG column = 0; column < tiles; ++column) {
        const bool last = r == repetitions - 1 && row == tiles - 1 && column == tiles - 1;
        PrintStreamPage(ctx, page, name, tiles, column, row, copies, last && !interleaf_pages);
        if (ohp && ohp_mode == 2) PrintStreamPage(ctx, interleaf, name, tiles, column, row, copies, last);
        if (ohp && ohp_mode == 1) {
          BeginComposedPage(ctx, interleaf);
          if (last) RemoveUserStream(pdev, name);
          EndComposedPage(ctx, copies);
        }
        ResetXLStateCache(pdev);
      }
  return true;
}

}  // namespace

bool ComposeRun(ComposeContext& ctx, LONG first, LONG end) {
  PDEV* pdev = ctx.pdev;
  for (LONG i = first; i < end;) {
    const PageSettingsRecord page = SettingsAt(pdev, i);
    ApplyPageSettings(pdev, page);
    const bool ohp = DriverOhp(pdev);
    const bool capturing = ohp || PosterTilesPerSide(Job(pdev)) > 1;
    if (capturing) {
      ResetDataStore(pdev->pCaptureStore, 1);
      pdev->bCaptureActive = pdev->pCaptureStore != nullptr;
    } else {
      BeginComposedPage(ctx, page);
      OverlayBehind(pdev);
      if (!IsDriverImposition(pdev)) {
        pdev->bSheetOpen = 1;
        PlacePlainPage(pdev, pdev->wPageCounter);
      }
    }
    LONG next = i;
    const bool replayed = ReplayGroup(ctx, i, end, capturing, &next);
    if (capturing) {
      pdev->bCaptureActive = FALSE;
      if (!replayed || !PrintCapturedGroup(ctx, i, page, ohp)) return false;
    } else {
      if (!replayed) return false;
      OverlayInFront(pdev);
      TabBeforeEnd(pdev, page);
      EndComposedPage(ctx, ctx.copies);
      TabAfterEnd(pdev, page);
      pdev->bSheetOpen = 0;
      pdev->bNewSheetPending = 0;
    }
    i = next;
  }
  return true;
}
