// The start of a job at its first page: the sheet orientation of imposed
// jobs, the capture decision, and, once per job, the PJL job header, the
// stream header, BeginSession and OpenDataSource.
#include "entry/pdev_state.h"
#include "entry/renderer_entry.h"
#include "job/job_control.h"
#include "model/model_predicates.h"
#include "output/capture.h"
#include "output/xl_sink.h"
#include "page/page_layout.h"
#include "pjl_header/pjl_job_header.h"
#include "xl/xl_encoder.h"

namespace {

// SourceType eDefaultDataSource, DataOrg eBinaryLowByteFirst, OpenDataSource.
constexpr BYTE kOpenDataSource[] = {0xC0, 0x00, 0xF8, 0x88, 0xC0, 0x01, 0xF8, 0x82, 0x48};

// An imposed job prints on sheets of the layout's orientation: the job's
// orientation and its page geometry follow the sheet.
void TurnToSheet(PDEV* pdev) {
  OEMDEV& job = pdev->DevMode.devmode.oem;
  const LayoutEntry& entry = GetLayoutEntry(pdev);
  job.nOrientation = BYTE(entry.nSheetOrientation[job.nOrientation == 1 ? 0 : 1]);
  CalcPageGeometry(pdev, &pdev->WorkGeometry);
  pdev->SavedGeometry = pdev->WorkGeometry;
  pdev->DeviceGeometry = pdev->WorkGeometry;
}

void DecideCapture(PDEV* pdev) {
  pdev->bResetFontsPerPage = JobResetsFontsPerPage(pdev);
  if (!JobNeedsCapture(pdev)) {
    pdev->bCaptureActive = FALSE;
    return;
  }
  // Without its stores the job prints as it comes, uncomposed.
  if (pdev->pCaptureStore == nullptr && pdev->pJobStore == nullptr) BeginJobCapture(pdev);
  else pdev->bCaptureActive = TRUE;
}

}  // namespace

void StartXLJob(PDEV* pdev) {
  if (IsDriverImposition(pdev)) TurnToSheet(pdev);
  DecideCapture(pdev);
  pdev->ptPageOrigin = PdevPoint16{0, 0};
  if (pdev->XLState.Downloads.pEntries == nullptr) NewDownloadList(pdev);
  if (pdev->bJobHeaderWritten) return;  // a reset PDEV continues the job

  pdev->wPageCopiesOverride = 0;
  WritePjlJobHeader(pdev);
  WriteXLStreamHeader(pdev);
  WriteXLBeginSession(pdev);
  WriteXLBytes(pdev, kOpenDataSource, sizeof kOpenDataSource);
  if (pdev->bCaptureActive && pdev->pJobStore != nullptr) AppendFrameSegment(pdev, SEGMENT_PROLOGUE);
  pdev->bJobHeaderWritten = 1;
}
