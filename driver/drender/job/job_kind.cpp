// What a job asks of the renderer beyond printing its pages in order: pages
// captured for composition at the job's end, and downloaded fonts removed at
// the end of every captured page.
#include "job/job_control.h"
#include "model/model_predicates.h"

namespace {

const OEMDEV& Job(const PDEV* pdev) { return pdev->DevMode.devmode.oem; }

bool Poster(const OEMDEV& job) { return job.bNup && job.nNup >= 7 && job.nNup <= 9; }

bool Overlay(const OEMDEV& job) { return job.bOverlay == 1 && job.nFormListPos != -1; }

bool DriverOhp(const PDEV* pdev) { return IsDriverOhpInterleave(pdev) && Job(pdev).nOHPMode != 0; }

}  // namespace

BOOL JobNeedsCapture(const PDEV* pdev) {
  const OEMDEV& job = Job(pdev);
  return job.bStopBlankPaper || (IsDriverFrontCover(pdev) && job.nFrontCoverMode != 0) ||
         (IsDriverBackCover(pdev) && job.nBackCoverMode != 0) ||
         (IsDriverSeparatorPage(pdev) && job.CoverPrinter.nSeparatorMode != 0) || DriverOhp(pdev) ||
         IsDriverBooklet(pdev) || job.bCreateForm || Overlay(job) || Poster(job);
}

BOOL JobResetsFontsPerPage(const PDEV* pdev) {
  const OEMDEV& job = Job(pdev);
  return DriverOhp(pdev) || IsDriverBooklet(pdev) ||
         (job.bCollate && IsDriverSeparatorPage(pdev) && job.CoverPrinter.nSeparatorMode == 1) || job.bCreateForm ||
         Overlay(job) || job.bStopBlankPaper || Poster(job);
}

BOOL JobOutputHolds(const PDEV* pdev) {
  if (pdev->Work.dwOutputError == 0) return TRUE;
  SetLastError(pdev->Work.dwOutputError);
  return FALSE;
}
