// Conversion of fixed-point millionths to the IEEE 754 binary32 bit pattern
// of PCL XL real32 attributes, in integer arithmetic only.
#pragma once

#include <plat/types.h>

// The bit pattern of value / 1,000,000. A value that is a multiple of 1/64 is
// exact; any other gives the binary32 number next to it away from zero (the
// smallest magnitude above the exact one). 0 gives positive zero.
DWORD MicroToReal32(LONG value);
