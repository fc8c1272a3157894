// The steps of pending_overlay_steps.h.
#include "compose/pending_overlay_steps.h"

#include <plat/error.h>

#include "output/capture.h"

// Fixed answers without output: separator pages count as drawn, no form ever loads, and writing a
// form file stops the job as unsupported.
int DrawSeparatorPage(PDEV*, LONG, LONG, BOOL) { return 1; }

int LoadOverlayForm(PDEV*, PageDataStore*) { return 0; }

void ExecOverlayForPage(PDEV*) {}

void PrintTabStreamPage(PDEV*) {}

int WriteOverlayFormFile(PDEV* pdev, const PageSegment*) {
  StopJobOutput(pdev, ERROR_NOT_SUPPORTED);
  return 0;
}
