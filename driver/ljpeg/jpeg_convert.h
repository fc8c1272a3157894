// Colour conversion of raster rows into the Y, Cb and Cr planes (see
// jpeg_convert.cpp for the factors and the pixel layouts).
#pragma once

#include <plat/types.h>

namespace vx::jpeg {

#include <cstddef>

// Converts `count` pixels of each of `rows` source rows, row r starting at
// first + r x stride (the stride may be negative), into rows r of the three
// planes, which lie `plane_width` bytes apart.
using ConvertRowsFn = void (*)(const BYTE* first, std::ptrdiff_t stride, int rows, int count, BYTE* y,
                               BYTE* cb, BYTE* cr, int plane_width);

// The conversion for a colour depth (16, 24, 32) and channel order.
ConvertRowsFn SelectConvertRows(int bits_per_pixel, bool blue_first);

}  // namespace vx::jpeg
