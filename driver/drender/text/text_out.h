// The text engine behind DrvTextOut: one text call of the graphics engine
// as PCL XL in a device font, a device font standing in for a TrueType face,
// or a font downloaded into the printer.
#pragma once

#include <plat/winddi.h>

// TRUE also when nothing was printed; FALSE only when the clip could not be
// written.
BOOL XLTextOut(SURFOBJ* surface, STROBJ* text, FONTOBJ* font, CLIPOBJ* clip, RECTL* extra, RECTL* opaque,
               BRUSHOBJ* fore, BRUSHOBJ* back, POINTL* origin, MIX mix);
