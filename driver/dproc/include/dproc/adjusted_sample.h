// The sample pictures of the matching pane: a bitmap of VORMEX_R copied,
// its tones and saturation adjusted as brightness, contrast and saturation
// of -9..+9 would change it, and drawn through its mask in the middle of an
// owner-drawn control.
#pragma once

#include <array>

#include <plat/wingdi.h>
#include <plat/winuser.h>

namespace vx::dproc {

// A level of -9..+9 as a percentage: MulDiv(value, 100, 9) within -100..100.
LONG SamplePercent(LONG value);

// Entries of the DIB's colour table: biClrUsed (at most 2^bits for 8 bits
// or fewer), else 2^bits for 8 bits or fewer, else 0.
DWORD Dib_ColorCount(const BITMAPINFOHEADER* header);
// Bytes of the packed DIB (40-byte header, colour table, rows of
// ((width x bits + 31) / 32) x 4 bytes) when all of it lies within `bytes`
// and its header is sound; 0 otherwise.
SIZE_T Dib_PackedSize(const BITMAPINFOHEADER* header, SIZE_T bytes);
// The lightness histogram ((max + min) / 2 of a pixel's red, green and blue)
// of a packed DIB that Dib_PackedSize accepted; 8-bit pixels through their
// table entry (an index past the table counts as 0), 24-bit pixels from
// their bytes, others as 0; a negative height counts no row.
bool Dib_LightnessHistogram(const BITMAPINFOHEADER* header, std::array<DWORD, 256>& bins);

// The level map of contrast `contrast` and brightness `brightness`
// (percentages) for a packed DIB: the contrast stretches or squeezes the
// levels round the median lightness, the brightness moves them.
std::array<BYTE, 256> BuildToneTable(LONG contrast, LONG brightness, const BITMAPINFOHEADER* header);
// The map applied to the colour table of an 8-bit DIB or to every pixel of
// a 24-bit one; other depths stay.
void ApplyToneTable(BITMAPINFOHEADER* header, const std::array<BYTE, 256>& table);
// The saturation of an 8-bit DIB's colour table changed by `percent`:
// through shlwapi's ColorRGBToHLS and ColorHLSToRGB when the module offers
// both, else the module's own conversion (AdjustSaturationOwn).
void AdjustSaturation(BITMAPINFOHEADER* header, LONG percent);
void AdjustSaturationOwn(RGBQUAD* entries, DWORD count, LONG percent);

// Draws bitmap `picture` of VORMEX_R through `mask` in the middle of the
// item, adjusted by brightness, contrast and saturation (-9..+9). A missing
// or malformed bitmap draws nothing.
void DrawAdjustedSample(const DRAWITEMSTRUCT* item, WORD picture, WORD mask, LONG brightness, LONG contrast,
                        LONG saturation);

}  // namespace vx::dproc
