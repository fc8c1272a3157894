// Page capture: the job frame (prologue and epilogue) and the pages of a job
// that is composed after the fact are kept as segments in the job store, a
// temporary file; the page being drawn collects in the capture store, a
// memory store. Replays read segments back in 64 KB pieces.
#pragma once

#include <vx/pdev.h>

#include "output/page_store.h"

// Creates the capture store and the job store for the job's spool identifier
// (the current one, else the last non-zero one) and turns capture on. FALSE
// when either store cannot be made: nothing is captured then and the job
// prints without composition.
BOOL BeginJobCapture(PDEV* pdev);
// Destroys both stores (their temporary file deleted) and both segment lists,
// and turns capture off. Called at job end and when a job is aborted.
void EndJobCapture(PDEV* pdev);
// Marks the job's output as failed: nothing more is written for the job, and
// `error` (ERROR_WRITE_FAULT when 0) is kept as the job's reason, the first
// one staying, and left as the thread's last error.
void StopJobOutput(PDEV* pdev, DWORD error);

// Keeps `error` (ERROR_WRITE_FAULT when 0) as the job's reason, the first
// one staying, while output goes on (the job's end still closes the stream).
void KeepJobFailure(PDEV* pdev, DWORD error);

// A failed append stops the job's output, except for the epilogue, which the
// composition then writes afresh (the failure is kept).
void AppendFrameSegment(PDEV* pdev, LONG type);
// Keeps the capture store's bytes as the next page segment (type = the page
// number) with the current page's settings. FALSE when the job store could
// not take them; the job's output is stopped then.
BOOL AppendPageCapture(PDEV* pdev);
void AppendCaptureToSegment(PDEV* pdev);
int ReplaySegment(PDEV* pdev, const PageSegment* segment, BYTE* buffer, PageDataStore* target);
int DefineUserStream(PDEV* pdev, const PageSegment* segment, const char* name, BYTE* buffer);
// RemoveStream for `name`; written inside the page that uses the stream last.
void RemoveUserStream(PDEV* pdev, const char* name);
