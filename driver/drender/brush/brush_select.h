// Selecting the pen and the brush of a drawing call: the pen from the line
// attributes (width, dashes, always round caps and joins), the brush from
// its solid colour or realisation (hatches, pattern bitmaps, the watermark
// screen), each through the state cache.
#pragma once

#include <plat/winddi.h>
#include <vx/pdev.h>

inline constexpr int XL_PEN_MAX_DASHES = 20;

struct XLPenRecord {
  SHORT nKind;   // 1 solid, 7 dashed
  LONG lWidth;   // pixels
  DWORD dwDashCount;
  DWORD adwDash[XL_PEN_MAX_DASHES];
};

// The pen of the line attributes: 1, or 0 without a record.
LONG BuildPenRecord(PDEV* pdev, const LINEATTRS* line, XFORMOBJ* xform, XLPenRecord* pen);
// The pen: the null pen without line attributes (result 0), else colour
// space, colour, width, round caps and joins, and dashes (result 1).
LONG SelectXLPen(PDEV* pdev, const LINEATTRS* line, BRUSHOBJ* brush, XFORMOBJ* xform, int print_black);
// The brush; 1 when one was given, 0 otherwise.
LONG SelectXLBrush(PDEV* pdev, BRUSHOBJ* brush, int print_black);
// The watermark screen: a 16 x 16 pattern in the watermark colour with
// transparent transfer modes.
LONG WriteXLPatternFill(PDEV* pdev);

struct RealizedBrush;
// A pattern bitmap as a raster pattern (kind 22): 0 when memory ran short.
LONG WritePatternBitmap(PDEV* pdev, const RealizedBrush* brush, bool print_black);
