// Run-length compression of raster rows for the PCL XL RLE method, which is
// the TIFF PackBits scheme: a signed control byte 0..127 announces that many
// plus one literal bytes, -1..-127 a run of (1 - control) copies of the next
// byte; -128 is never written.
#pragma once

#include <plat/types.h>

// Longest output of PackBitsEncode for `length` input bytes: a literal of two
// bytes per unit in the worst case, plus a lone last byte.
constexpr DWORD PackBitsBound(DWORD length) { return length + (length + 1) / 2; }

// Encodes one row into `destination`, which holds at least
// PackBitsBound(length) bytes. Returns the number of bytes written; 0 when a
// pointer is missing or the row is empty.
DWORD PackBitsEncode(BYTE* destination, const BYTE* source, DWORD length);
// The same encoder built for the baseline instruction set only, whichever
// variant the processor would get, and the variant a processor without
// AVX-512 gets (the AVX2 one where it has AVX2); the tests hold all of them
// to the same bytes.
DWORD PackBitsEncodeBaseline(BYTE* destination, const BYTE* source, DWORD length);
DWORD PackBitsEncodeWithoutAvx512(BYTE* destination, const BYTE* source, DWORD length);
