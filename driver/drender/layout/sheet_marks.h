// The state the driver's own marks on a sheet (cell borders, poster frames
// and cut lines, the separator page's box) are drawn with.
#pragma once

#include <vx/pdev.h>

// Grey when the job prints in grey (IsGreyDevice), else RGB.
void WriteSheetColorSpace(PDEV* pdev);
// A null brush (the cache keeps it from being written twice).
void WriteSheetNullBrush(PDEV* pdev);
// A solid colour brush or pen of one level (0 black, 255 white).
void WriteSheetBrushLevel(PDEV* pdev, BYTE level);
void WriteSheetPenLevel(PDEV* pdev, BYTE level);
