// The spool output writer: a small buffer in the PDEV's work area that
// batches the encoder's many tiny writes and hands them to WritePrinter.
// After the first failed write, or once the job is to be discarded, nothing
// more reaches the spooler.
#pragma once

#include <vx/pdev.h>

BOOL WriteSpoolBuffer(PDEV* pdev, const BYTE* bytes, DWORD length);
BOOL FlushSpoolBuffer(PDEV* pdev);
