// Spool output of a job: the PDEV's 512-byte output buffer batches the
// encoder's small writes and hands them to the spooler with WritePrinter.
// After the first failed write the job's output is stopped (PDEV_JOB_STOPPED)
// and nothing more reaches the spooler; after ESC_DISCARDJOB every write and
// flush succeeds without output.
#pragma once

#include <vx/pdev.h>

// Appends `length` bytes of job output. Blocks larger than the buffer go to
// the spooler directly, after what is buffered. TRUE when the bytes were
// buffered, written or discarded; FALSE once the job's output has failed.
BOOL WriteSpoolBuffer(PDEV* pdev, const void* bytes, DWORD length);

// Writes what the buffer holds and empties it. TRUE when it was empty, was
// written or was discarded; FALSE once the job's output has failed.
BOOL FlushSpoolBuffer(PDEV* pdev);
