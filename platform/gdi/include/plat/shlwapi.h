// The colour functions of shlwapi.dll: red, green and blue to hue,
// luminance and saturation and back, each on the scale 0..240. Modules bind
// them by name from "shlwapi.dll", as on the real platform.
#pragma once

#include <plat/types.h>

extern "C" {
// Hue, luminance and saturation of `colour`; an achromatic colour (grey)
// has saturation 0 and the undefined hue 160.
void ColorRGBToHLS(COLORREF colour, WORD* hue, WORD* luminance, WORD* saturation);
// The colour of hue, luminance and saturation (values above 240 count as 240).
COLORREF ColorHLSToRGB(WORD hue, WORD luminance, WORD saturation);
}
