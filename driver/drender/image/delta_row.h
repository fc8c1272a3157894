// Delta-row compression of raster rows, shared by images and pattern
// brushes: a row is sent as the runs of bytes that differ from the row
// before it (the seed), each run of up to 8 bytes behind a command byte
// holding its length and its offset from the previous run.
#pragma once

#include <plat/types.h>

// Room for either encoder's output for a row of `length` bytes: the worst
// case and 8 bytes the encoder may write past its output's end.
inline constexpr DWORD DeltaRowBound(DWORD length) { return length + (length + 7) / 8 + length / 255 + 2 + 8; }

// The row against an all-zero seed, sent whole: 0xE0 and 8 bytes per full
// group, then (r - 1) * 32 and the r bytes left. Returns the output length.
DWORD DeltaRowEncodeFirstRow(const BYTE* row, BYTE* out, DWORD length);
// The row against `seed`; 0 when nothing changed.
DWORD DeltaRowEncodeRow(const BYTE* row, const BYTE* seed, BYTE* out, DWORD length);
