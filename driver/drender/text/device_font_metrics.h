// Glyph and device metrics of the device fonts (what DrvQueryFontData
// answers for them) and the device length of a notional length.
#pragma once

#include <plat/winddi.h>
#include <vx/pdev.h>

// QFD_GLYPHANDBITMAP: the glyph's advance; QFD_MAXEXTENTS: the 124-byte
// FD_DEVICEMETRICS (its size when `metrics` is null). FD_ERROR for a font
// that is not one of the table's or another mode.
LONG QueryDeviceFontData(PDEV* pdev, FONTOBJ* font, ULONG mode, HGLYPH glyph, GLYPHDATA* data, PVOID metrics,
                         ULONG size);
// The device length in whole pixels of the notional vector (0, -length).
ULONG TransformNotionalLength(FONTOBJ* font, XFORMOBJ* xform, LONG length);
