// The font hooks: the graphics engine's questions about the device fonts,
// answered from the PDEV's device-font table.
#pragma once

#include <plat/winddi.h>

IFIMETRICS* DrvQueryFont(DHPDEV pdev, ULONG_PTR file, ULONG face, ULONG_PTR* id);
PVOID DrvQueryFontTree(DHPDEV pdev, ULONG_PTR file, ULONG face, ULONG mode, ULONG_PTR* id);
LONG DrvQueryFontData(DHPDEV pdev, FONTOBJ* font, ULONG mode, HGLYPH glyph, GLYPHDATA* data, PVOID buffer,
                      ULONG size);
LONG DrvQueryTrueTypeOutline(DHPDEV pdev, FONTOBJ* font, HGLYPH glyph, BOOL metrics_only, GLYPHDATA* data,
                             ULONG size, PVOID outline);
// How the engine hands glyphs of `font` to DrvTextOut: FO_HGLYPHS,
// FO_GLYPHBITS or FO_PATHOBJ.
ULONG DrvGetGlyphMode(DHPDEV pdev, FONTOBJ* font);
