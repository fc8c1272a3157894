// The end of a captured page: its downloaded fonts removed (every body
// carries its own), a page that drew nothing dropped when blank pages are
// left out, the sides counted once its sheet is complete, and its bytes kept
// as the next page segment (form creation keeps only the first).
#include "compose/compose_steps.h"
#include "job/job_control.h"
#include "model/model_predicates.h"
#include "output/capture.h"
#include "page/page_layout.h"

void CapturePageEnd(PDEV* pdev) {
  const OEMDEV& job = pdev->DevMode.devmode.oem;
  if (pdev->bResetFontsPerPage) RemoveDownloadedFonts(pdev);
  const bool dropped = job.bStopBlankPaper && pdev->dwPageContent == 0;
  if (!dropped) {
    const LONG pages = GetLayoutEntry(pdev).nPagesPerSheet;
    if (!IsDriverImposition(pdev) || pages <= 0 || pdev->wPageCounter % pages == 0) {
      AdvanceSideCounter(pdev);
      pdev->bSheetOpen = 0;
      pdev->bNewSheetPending = 0;
    }
    const bool form_kept = job.bCreateForm && pdev->nPageSegments > 0;
    if (pdev->pJobStore != nullptr && !form_kept) AppendPageCapture(pdev);
  }
  ResetDataStore(pdev->pCaptureStore, 1);
}
