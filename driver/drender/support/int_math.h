// Small integer helpers of the drawing code.
#pragma once

#include <plat/types.h>

// The value with its four bytes in reverse order.
DWORD ByteSwap32(DWORD value);
// The length of the vector (a, b), rounded up to the next integer.
LONG IntHypot(LONG a, LONG b);
