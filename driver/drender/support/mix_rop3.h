// The ternary raster operation that paints as a binary mix mode does: the
// pen of the mix is the pattern (brush) of the ROP3.
#pragma once

#include <plat/types.h>

// The 32-bit ternary raster-operation code for the mix modes R2_BLACK (1) to
// R2_WHITE (16); all bits set for any other value. Its ROP3 byte is bits 16
// to 23.
DWORD MixToRop3(DWORD mix);
