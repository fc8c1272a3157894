// DrvStartDoc, DrvStartPage, DrvSendPage and DrvEndDoc: one job per document,
// started at its first page and ended with the document. A PDEV whose
// template file did not load starts no document.
#include <plat/printdc.h>

#include <cstring>

#include "entry/renderer_entry.h"
#include "job/job_control.h"
#include "job/job_hooks.h"
#include "output/capture.h"
#include "overlay/form_file.h"
#include "pjl/pjl_templates.h"
#include "spool/spool_writer.h"

namespace {

constexpr size_t kNameChars = 259;

BOOL Refused() {
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}

}  // namespace

void OpenJobPage(PDEV* pdev) {
  if (pdev->nDocPageCount == 1) {
    StartXLJob(pdev);
    pdev->Work.dwJobFlags |= PDEV_JOB_STARTED;
  }
  BeginXLPage(pdev);
}

void CloseJobPage(PDEV* pdev) {
  EndXLPage(pdev);
  FlushSpoolBuffer(pdev);
}

BOOL DrvStartDoc(SURFOBJ* surface, LPWSTR doc_name, DWORD job_id) {
  PDEV* pdev = PdevOfSurface(surface);
  if (pdev == nullptr) return Refused();
  // Without its templates a job would lose its whole PJL header and trailer.
  if (pdev->byTemplateLoad != kPjlTemplatesLoaded) {
    ReportPjlTemplateFault(pdev);
    return FALSE;
  }
  size_t n = 0;
  for (; doc_name != nullptr && n < kNameChars && doc_name[n] != 0; ++n) pdev->szDocName[n] = doc_name[n];
  pdev->szDocName[n] = 0;
  if (job_id != 0) pdev->dwLastJobId = job_id;
  pdev->dwJobId = job_id;
  return TRUE;
}

BOOL DrvStartPage(SURFOBJ* surface) {
  PDEV* pdev = PdevOfSurface(surface);
  if (pdev == nullptr) return Refused();
  ++pdev->nDocPageCount;
  OpenJobPage(pdev);
  pdev->nCurrentBand = 0;
  pdev->lBandOriginX = pdev->Bands[0].x;
  pdev->lBandOriginY = pdev->Bands[0].y;
  return JobOutputHolds(pdev);
}

BOOL DrvSendPage(SURFOBJ* surface) {
  PDEV* pdev = PdevOfSurface(surface);
  if (pdev == nullptr) return Refused();
  CloseJobPage(pdev);
  return JobOutputHolds(pdev);
}

BOOL DrvEndDoc(SURFOBJ* surface, FLONG flags) {
  PDEV* pdev = PdevOfSurface(surface);
  if (pdev == nullptr) return Refused();
  const bool aborted = (flags & ED_ABORTDOC) != 0;
  if (aborted) pdev->Work.dwJobFlags |= PDEV_JOB_STOPPED;
  pdev->dwLastJobId = 0;
  pdev->bJobHeaderWritten = 0;
  if (pdev->Work.dwJobFlags & PDEV_JOB_STARTED) {
    EndXLJob(pdev);
    pdev->Work.dwJobFlags &= ~PDEV_JOB_STARTED;
  }
  EndJobCapture(pdev);
  ReleaseFormFile(pdev);
  FlushSpoolBuffer(pdev);
  const BOOL result = aborted || pdev->dwDiscardJob ? TRUE : JobOutputHolds(pdev);
  const DWORD error = GetLastError();
  pdev->nDocPageCount = 0;
  std::memset(pdev->szDriverJobId, 0, sizeof pdev->szDriverJobId);  // the next document brings its own
  pdev->Work.dwJobFlags = 0;
  pdev->Work.dwOutputError = 0;
  pdev->wPageCounter = 0;
  pdev->bSheetOpen = 0;
  if (!result) SetLastError(error);
  return result;
}
