// The end of a job: the last sheet or page, the downloaded fonts, the end of
// the session, the PJL trailer, the composition of a captured job and the
// release of its stores; the job's counters and orientation as before it.
#include "entry/pdev_state.h"
#include "job/job_control.h"
#include "compose/composition.h"
#include "model/model_predicates.h"
#include "output/capture.h"
#include "overlay/form_file.h"
#include "page/page_layout.h"
#include "pjl_header/pjl_job_header.h"
#include "xl/xl_encoder.h"
#include "xl/xl_tables.h"

namespace {

void EndLastPage(PDEV* pdev) {
  const DWORD flags = pdev->Work.dwJobFlags;
  if (pdev->bCaptureActive) {
    ResetDataStore(pdev->pCaptureStore, 1);
    if (!(flags & PDEV_JOB_PAGE_ENDED)) CapturePageEnd(pdev);
    return;
  }
  const LONG pages = GetLayoutEntry(pdev).nPagesPerSheet;
  if (IsDriverImposition(pdev) && pages > 0 && pdev->wPageCounter % pages != 0) {
    EndXLSheet(pdev);
    return;
  }
  // A page still open would leave a BeginPage without its EndPage.
  if (!(flags & PDEV_JOB_PAGE_ENDED) || (flags & PDEV_JOB_PAGE_OPEN)) EndXLSheet(pdev);
}

void ComposeCapturedJob(PDEV* pdev) {
  if (!pdev->bCaptureActive || pdev->pJobStore == nullptr) return;
  AppendFrameSegment(pdev, SEGMENT_EPILOGUE);
  if (pdev->DevMode.devmode.oem.bCreateForm) WriteOverlayFormFile(pdev, pdev->pPageSegments);
  else ComposeJob(pdev);
}

// Undoes the sheet orientation an imposed job took at its start.
void RestoreOrientation(PDEV* pdev) {
  OEMDEV& job = pdev->DevMode.devmode.oem;
  const LONG mode = GetNupMode(pdev);
  if (mode == 1 || mode == 3 || IsDriverBooklet(pdev)) job.nOrientation = job.nOrientation == 1 ? 2 : 1;
  pdev->wPageOrientation = 0;
}

}  // namespace

void EndXLJob(PDEV* pdev) {
  EndLastPage(pdev);
  RemoveDownloadedFonts(pdev);
  FreeDownloadList(pdev);
  WriteXLOperator(pdev, xlop::CloseDataSource);
  WriteXLOperator(pdev, xlop::EndSession);
  // A page ended here, not by EndXLPage, left the cache holding its state;
  // the next session starts from the printer's defaults.
  ResetXLStateCache(pdev);
  WritePjlTrailer(pdev);
  pdev->nSides = 0;
  pdev->bSheetOpen = 0;
  pdev->bNewSheetPending = 0;
  ComposeCapturedJob(pdev);
  EndJobCapture(pdev);
  ResetSheetSequence(pdev);
  pdev->nCopySides = 0;
  RestoreOrientation(pdev);
}

void ResetSheetSequence(PDEV* pdev) {
  pdev->wPageCounter = 0;
  pdev->nLastPageSource = 0;
  pdev->nLastPageMediaType = 0;
  pdev->byPageDuplex = 0;
  pdev->byLastDuplexSent = 0;
}
