// Hooks of the table whose work comes with the font code: DrvDestroyFont,
// which has nothing to release until the renderer keeps per-font data.
#pragma once

#include <plat/winddi.h>

void DrvDestroyFont(FONTOBJ* font);
