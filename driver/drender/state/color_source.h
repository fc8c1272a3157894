// Colour space, brush and pen sources through the state cache, and the
// whiteness of what they select (bBrushWhite, bPenWhite, bPaletteVisible),
// which blank-page removal reads.
#pragma once

#include <vx/pdev.h>

// 1 when a palette has an entry that is not pure white (FF FF FF for colour
// space 2, RGB; FF for others); 0 when it has none or there is no palette.
BYTE PaletteHasVisibleEntry(BYTE color_space, const BYTE* palette, DWORD length);

// SetColorSpace (1 eGray, 2 eRGB), with an 8-bit palette when one is given.
void WriteXLSetColorSpace(PDEV* pdev, BYTE color_space, const BYTE* palette, WORD length);
// The brush: a null brush, a raster pattern (`count` bytes of a one-bit
// width x height pattern defined as `id` when bPatternChanged asks for it,
// else the current pattern selected), a grey level on grey devices, else an
// RGB colour (three bytes).
void WriteXLSetBrushSource(PDEV* pdev, const BYTE* source, WORD width, WORD height, DWORD count, SHORT id,
                           BOOL null_brush);
// Selects raster pattern `id` as the brush.
void WriteXLSelectPattern(PDEV* pdev, SHORT id);
// The pen: a null pen, a grey level on grey devices, else an RGB colour.
void WriteXLSetPenSource(PDEV* pdev, const BYTE* source, BOOL null_pen);
