// Scaled arithmetic of the platform: a × b / c in 64-bit precision.
#pragma once

#include <plat/types.h>

extern "C" {
// a × b / c rounded to nearest, halves away from zero; -1 when c is 0 or the
// result does not fit in 32 bits.
int MulDiv(int a, int b, int c);
}
