// What the job and page control call of the composition: the end of every
// captured page and the replay of the captured job at its end.
#pragma once

#include <vx/pdev.h>

// Closes the capture of the current page (blank-page removal, side
// accounting, the page segment).
void CapturePageEnd(PDEV* pdev);
// Replays the captured job to the spooler in the order its finishing needs.
// A step that fails ends the composition: the open page is ended and the
// epilogue still written (unless the spooler took nothing more), and the
// failure is kept for DrvEndDoc to report. FALSE then.
BOOL ComposeJob(PDEV* pdev);
