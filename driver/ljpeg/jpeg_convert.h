// Colour conversion of raster rows into the Y, Cb and Cr planes (see
// jpeg_convert.cpp for the factors and the pixel layouts).
#pragma once

#include <plat/types.h>

namespace vx::jpeg {

// Converts `count` pixels of one source row into the three planes.
using ConvertRowFn = void (*)(const BYTE* pixels, int count, BYTE* y, BYTE* cb, BYTE* cr);

// The conversion for a colour depth (16, 24, 32) and channel order.
ConvertRowFn SelectConvertRow(int bits_per_pixel, bool blue_first);

}  // namespace vx::jpeg
