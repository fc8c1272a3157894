// Source pixels of the image tests and what the printer must be told of
// them: indices through their table, 16-bit pixels through the 5-5-5
// mapping, 24 and 32-bit pixels as they stand or with red and blue swapped,
// and on grey devices the grey of each colour (print-black: 0 for all but
// white).
#pragma once

#include <vector>

#include <plat/engine_test.h>
#include <plat/winddi.h>

#include "brush/device_colour.h"
#include "raster_fixture.h"

inline int BppOf(ULONG format) {
  static constexpr int kBits[] = {0, 1, 4, 8, 16, 24, 32};
  return format <= BMF_32BPP ? kBits[format] : 0;
}

// The test table of indexed sources: entry i a colour of its own; the
// 1-bit table is red and blue.
inline std::vector<ULONG> TableFor(int bpp) {
  if (bpp == 1) return {0x0000FF, 0xFF0000};
  std::vector<ULONG> table(size_t(1) << bpp);
  for (ULONG i = 0; i < table.size(); ++i) table[i] = (i * 37 % 256) | (i * 91 % 256) << 8 | (i * 53 % 256) << 16;
  return table;
}

// A pixel value that changes along rows and columns.
inline ULONG PixelAt(int bpp, LONG x, LONG y) {
  switch (bpp) {
    case 1: return (x * 3 + y) % 5 < 2 ? 1 : 0;
    case 4: return ULONG(x + 2 * y) % 16;
    case 8: return ULONG(x * 7 + y * 13) % 256;
    case 16: return ULONG(x % 32) << 10 | ULONG(y * 2 % 32) << 5 | ULONG((x + y) % 32);
    default: return ULONG(x * 7 + y) % 256 | ULONG(y * 9 % 256) << 8 | ULONG(x * 5 + 40) % 256 << 16 | 0x77000000u;
  }
}

// The colour (0x00BBGGRR) a source pixel stands for.
inline ULONG ColourOf(int bpp, ULONG v, plat::TestXlate xlate) {
  if (bpp <= 8) return TableFor(bpp)[v];
  if (bpp == 16) {
    const auto s = [](ULONG c) { return (c & 31) * 255 / 31; };
    return s(v >> 10) | s(v >> 5) << 8 | s(v) << 16;
  }
  // A 24- or 32-bit pixel's bytes are blue, green, red under the identity
  // and the red-blue swap alike.
  (void)xlate;
  return (v & 0xFF) << 16 | (v & 0xFF00) | (v >> 16 & 0xFF);
}

// What the printer shows for a colour: one grey byte or three RGB bytes.
inline std::vector<BYTE> DeviceBytes(ULONG colour, bool grey, bool print_black) {
  if (!grey) return {BYTE(colour), BYTE(colour >> 8), BYTE(colour >> 16)};
  return {DeviceGrey(colour, print_black)};
}
