// The two resource blocks of a device font.
#pragma once

#include <cstdint>
#include <vector>

#include "families.h"
#include "measure.h"

namespace fontgen {

using Bytes = std::vector<uint8_t>;

// Position 0-3 in the family: regular, bold, italic, bold italic.
struct FontInput {
  const Family& family;
  const Member& member;
  int position;
  const Metrics& metrics;
};

// Type 258: the font description block. Little-endian:
//   0 size (32); 4 version 1 (16); 6 pitch and family (8); 7 weight / 100 (8);
//   8 units per em (16); 10 ascender, 12 descender, 14 average width,
//   16 maximum width (16 each); 18 first code 0x20 (8); 19 character set (8);
//   20 last code 0xFF (8); 21 width count (16); 23 offset of the widths (32);
//   27 offset of the PCL XL name (32); 31 its length (8); 32-38 zero;
//   39 offset of the face name (32, ASCII, NUL-terminated);
//   then the widths, the face name and, last, the PCL XL name with its suffix.
Bytes DescriptionBlock(const FontInput& font);

// Type 259: the metrics block for the graphics engine: a 60-byte header
// (0 size 60, 8 offset of the IFIMETRICS, 12 offset of the printer-name block,
// 20 offset of the width table), the IFIMETRICS with its names, the
// printer-name block {0, 0, length n, n characters} and the width table of
// (chLastChar - chFirstChar + 2) 16-bit advances, the last 0 (none for fixed pitch).
Bytes MetricsBlock(const FontInput& font);

}  // namespace fontgen
