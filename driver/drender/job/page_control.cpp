// Pages and sheets: BeginPage with the page's placement and the state every
// page starts from, and the end of a page (EndPage once its sheet is full).
#include <plat/memory.h>

#include "clip/page_clip.h"
#include "job/job_control.h"
#include "compose/composition.h"
#include "layout/cell_layout.h"
#include "model/model_predicates.h"
#include "page/page_layout.h"
#include "page/page_operators.h"
#include "page/page_settings_capture.h"
#include "state/page_state.h"
#include "state/state_operators.h"

namespace {

// Opens and closes pages in three ways: a captured page only records its settings, an imposed page
// shares its sheet with others, and a plain page has a sheet to itself. BeginXLPage picks the way
// and then writes the starting state common to all three; EndXLPage closes the sheet through
// EndXLSheet when it is due. For imposed pages wPageCounter links the two, because its remainder
// by the pages per sheet tells where a sheet starts and ends.
constexpr DWORD kRopSourceCopy = 204;
constexpr char kTabStream[] = "TABPROC";

OEMDEV& Job(PDEV* pdev) { return pdev->DevMode.devmode.oem; }

LONG PagesPerSheet(const PDEV* pdev) { return GetLayoutEntry(pdev).nPagesPerSheet; }

// With 4 pages per sheet this holds at counter 0 and 4, not at 1 to 3. A layout without a page
// count makes each page a full sheet.
bool SheetFull(const PDEV* pdev) {
  const LONG pages = PagesPerSheet(pdev);
  return pages <= 0 || pdev->wPageCounter % pages == 0;
}

// A captured page keeps its settings; the composition writes it later.
void BeginCapturedPage(PDEV* pdev) {
  PdevXLState& state = pdev->XLState;
  state.bPenWhite = 0;
  state.bBrushWhite = 0;
  state.wWhitePatternCount = 0;
  if (state.pWhitePatterns != nullptr) GlobalFree(state.pWhitePatterns);
  state.pWhitePatterns = nullptr;
  CapturePageSettings(pdev, &pdev->PageSettings);
  pdev->byPageDuplex = IsPaperAcceptedByModel(pdev, &pdev->PageSettings) ? pdev->PageSettings.nDuplex : 1;
  if (IsDriverImposition(pdev)) ++pdev->wPageCounter;
}

void BeginImposedPage(PDEV* pdev) {
  // The counter has not moved yet, so a full sheet here means that this page opens the next one.
  if (SheetFull(pdev)) {
    CapturePageSettings(pdev, &pdev->PageSettings);
    WriteXLBeginPage(pdev, &pdev->PageSettings);
  }
  SetupCellPlacement(pdev, Job(pdev), pdev->wPageCounter);
  ++pdev->wPageCounter;
}

void BeginPlainPage(PDEV* pdev) {
  BeginPageFromSettings(pdev);
  pdev->bSheetOpen = 1;
  PlacePlainPage(pdev, pdev->wPageCounter);
  pdev->PageSettings = PageSettingsRecord{};
}

}  // namespace

void BeginXLPage(PDEV* pdev) {
  ResetGraphicsStateCache(pdev);
  pdev->dwPageContent = 0;
  if (pdev->bCaptureActive) BeginCapturedPage(pdev);
  else if (IsDriverImposition(pdev)) BeginImposedPage(pdev);
  else BeginPlainPage(pdev);
  pdev->bDrawingStarted = 0;
  InitPageClip(pdev);
  WriteXLSetClipMode(pdev, 0);
  WriteXLSetFillMode(pdev, 0);
  UpdateXLRop(pdev, kRopSourceCopy);
  pdev->Work.dwJobFlags |= PDEV_JOB_PAGE_OPEN;
}

void EndXLSheet(PDEV* pdev) {
  if (pdev->dwTabPending && pdev->dwTabDefined) {
    RemoveDownloadedFonts(pdev);
    WriteXLExecStream(pdev, kTabStream);
  }
  const OEMDEV& job = Job(pdev);
  // A collated job sends a count of 1; an uncollated one with nCopies 3 has the printer repeat the
  // sheet 3 times.
  WriteXLEndPage(pdev, job.bCollate ? WORD(1) : job.nCopies);
  pdev->bSheetOpen = 0;
  pdev->bNewSheetPending = 0;
}

void EndXLPage(PDEV* pdev) {
  if (pdev->bCaptureActive) {
    CapturePageEnd(pdev);
  } else {
    bool sheet_ends = true;
    if (IsDriverImposition(pdev)) {
      if (Job(pdev).bNupBorder_ui) DrawCellBorder(pdev, Job(pdev), pdev->wPageCounter);
      sheet_ends = SheetFull(pdev);
    }
    if (sheet_ends) EndXLSheet(pdev);
  }
  ResetXLStateCache(pdev);
  pdev->Work.dwJobFlags = (pdev->Work.dwJobFlags & ~PDEV_JOB_PAGE_OPEN) | PDEV_JOB_PAGE_ENDED;
}
