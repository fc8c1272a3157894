// The output sink: every byte of a job (PJL, PCL XL operators and data) goes
// through WriteXLBytes, which appends it to the capture store while pages are
// captured for composition and hands it to the spool writer otherwise.
#pragma once

#include <vx/pdev.h>

BOOL WriteXLBytes(PDEV* pdev, const BYTE* bytes, DWORD length);
