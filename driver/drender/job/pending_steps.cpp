// The steps of pending_steps.h, each a failed job until its work is built.
#include "job/pending_steps.h"
#include "output/capture.h"

namespace {

void NotYet(PDEV* pdev) { StopJobOutput(pdev, ERROR_NOT_SUPPORTED); }

}  // namespace

void SetupCellPlacement(PDEV* pdev, const OEMDEV&, LONG) { NotYet(pdev); }
void DrawCellBorder(PDEV* pdev, const OEMDEV&, LONG) { NotYet(pdev); }
void CapturePageEnd(PDEV* pdev) { NotYet(pdev); }
void ComposeJob(PDEV* pdev) { NotYet(pdev); }
