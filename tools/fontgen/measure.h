// Metrics of one free font in notional units of a 1000-unit em.
#pragma once

#include <array>
#include <string>

namespace fontgen {

struct Metrics {
  int ascender = 0, descender = 0, lineGap = 0;  // descender negative
  int avgWidth = 0, maxWidth = 0, capHeight = 0, xHeight = 0;
  int underlinePosition = 0, underlineSize = 0, strikeoutPosition = 0, strikeoutSize = 0;
  int italicAngle = 0;                           // tenths of a degree
  int boxLeft = 0, boxBottom = 0, boxRight = 0, boxTop = 0;
  std::array<int, 256> widths{};                 // advance of each single-byte code
  bool ok = false;
};

// Measures `file` for the codes 0x20-0xFF of character set `charset` (0: code
// page 1252, 2: the font's own symbol encoding, 128: the single bytes of code
// page 932). Double-byte characters of a Shift-JIS font are one em wide.
Metrics Measure(const std::string& file, int charset);

}  // namespace fontgen
