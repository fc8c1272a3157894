// Hooks of the table whose work comes with the escapes and the font code.
// Until then each refuses a foreign PDEV as its own work will; otherwise
// font hooks answer that there are no device fonts and the escape answers 0.
#pragma once

#include <plat/winddi.h>
#include <vx/pdev.h>

ULONG DrvEscape(SURFOBJ* surface, ULONG escape, ULONG in_size, PVOID in, ULONG out_size, PVOID out);
IFIMETRICS* DrvQueryFont(DHPDEV pdev, ULONG_PTR file, ULONG face, ULONG_PTR* id);
PVOID DrvQueryFontTree(DHPDEV pdev, ULONG_PTR file, ULONG face, ULONG mode, ULONG_PTR* id);
LONG DrvQueryFontData(DHPDEV pdev, FONTOBJ* font, ULONG mode, HGLYPH glyph, GLYPHDATA* data, PVOID buffer,
                      ULONG size);
LONG DrvQueryTrueTypeOutline(DHPDEV pdev, FONTOBJ* font, HGLYPH glyph, BOOL metrics_only, GLYPHDATA* data,
                             ULONG size, PVOID outline);
void DrvDestroyFont(FONTOBJ* font);
ULONG DrvGetGlyphMode(DHPDEV pdev, FONTOBJ* font);

// The device-font table of a PDEV, built with the device font code; until
// then the table stays empty and DEVINFO reports no fonts.
void LoadDeviceFonts(PDEV* pdev);
void FreeDeviceFonts(PDEV* pdev);
