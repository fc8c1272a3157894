// ResetPdevState: the state a PDEV takes when it is enabled or gets a
// surface, and what it gives back when either ends.
#include <cstring>

#include "entry/pdev_state.h"
#include "entry/renderer_entry.h"
#include "escape/escapes.h"
#include "model/job_vpd_tables.h"
#include "pjl/pjl_templates.h"

namespace {

// Sets up and gives back the state areas of a PDEV as its enable, disable and surface phases pass
// through ResetPdevState. Prepare serves both enabling phases and Release both disabling ones,
// while the command templates and the job record outlast a surface. The devmode must be filled
// before an enabling phase, since Prepare reads it.
constexpr LONG kCellZoomStart = 1000000;

// Any mode without a case, 1 included, gives -1.
LONG ImageCompression(BYTE mode) {
  switch (mode) {
    case 0: return 0;
    case 2: return 1;
    case 3: return 3;
    case 4: return 2;
    default: return -1;
  }
}

void Prepare(PDEV* pdev) {
  const OEMDEV& oem = pdev->DevMode.devmode.oem;
  pdev->nXLResoX = oem.nResoH;
  pdev->nXLResoY = oem.nResoV;
  PrepareXLState(pdev);
  NewDownloadList(pdev);
  pdev->nImageCompression = ImageCompression(oem.nCompressMode);
  // The value 2 comes from devmode mode 4; with other modes sampling and quality are 0.
  const bool jpeg = pdev->nImageCompression == 2;
  pdev->nJpegSampling = jpeg ? (oem.nJpegSamplingRate == 0 ? 2 : oem.nJpegSamplingRate == 1 ? 1 : 0) : 0;
  pdev->nJpegQuality = jpeg ? oem.nJpegCompressRatio : 0;
  pdev->hJpegModule = nullptr;
  pdev->hFormFile = INVALID_HANDLE_VALUE;
}

void Release(PDEV* pdev) {
  FreeDownloadList(pdev);
  FreeClipPathCache(pdev);
  FreeXLStateCopies(pdev);
}

}  // namespace

BOOL ResetPdevState(PDEV* pdev, int phase) {
  if (phase == kPdevEnabled || phase == kSurfaceEnabled) Prepare(pdev);
  if (phase == kPdevEnabled) {
    FreeClipPathCache(pdev);
    pdev->lCellZoom[0] = kCellZoomStart;
    pdev->bNewSheetPending = 0;
    pdev->pJobRecord = nullptr;
    pdev->dwAppValue = 0;
  }
  if (phase == kPdevDisabled || phase == kSurfaceDisabled) Release(pdev);
  if (phase == kPdevEnabled || phase == kPdevDisabled) pdev->dwDiscardJob = 0;
  if (phase == kPdevEnabled) {
    pdev->byTemplateLoad = LoadPjlCommandTemplates(pdev);
    LoadJobVpdTables(pdev);
  }
  if (phase == kPdevDisabled) {
    FreeJobRecord(pdev);
    FreePjlCommandTemplates(pdev);
    FreeColorSettingCommands(pdev);
  }
  return TRUE;
}
