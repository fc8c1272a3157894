// FreeType measurement: advances without hinting, scaled to a 1000-unit em.
#include "measure.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <iostream>

namespace fontgen {
namespace {

// Code page 1252 at 0x80-0x9F (0: no character).
const unsigned kCp1252High[32] = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                  0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013,
                                  0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

// Returns 0 where the code has no character of its own. In Shift-JIS, 0xB1 is half-width katakana,
// 0xFF61 + 0x10 = 0xFF71, while lead bytes give 0.
unsigned UnicodeOf(int code, int charset) {
  if (charset == 128) {
    if (code < 0x80) return code;
    return (code >= 0xA1 && code <= 0xDF) ? 0xFF61 + (code - 0xA1) : 0;
  }
  return (code >= 0x80 && code < 0xA0) ? kCp1252High[code - 0x80] : code;
}

FT_UInt GlyphOf(FT_Face face, int code, int charset) {
  if (charset == 2) {
    // Tries each symbol map until one has the code, so a map without it does not end the search.
    for (int i = 0; i < face->num_charmaps; ++i) {
      FT_Encoding e = face->charmaps[i]->encoding;
      if (e == FT_ENCODING_ADOBE_CUSTOM || e == FT_ENCODING_MS_SYMBOL || e == FT_ENCODING_ADOBE_STANDARD) {
        FT_Set_Charmap(face, face->charmaps[i]);
        FT_UInt g = FT_Get_Char_Index(face, code);
        // Microsoft symbol maps often keep their characters at 0xF000 and up: 0x41 is then found
        // at 0xF041.
        if (!g) g = FT_Get_Char_Index(face, 0xF000 + code);
        if (g) return g;
      }
    }
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    return FT_Get_Char_Index(face, code);
  }
  FT_Select_Charmap(face, FT_ENCODING_UNICODE);
  const unsigned u = UnicodeOf(code, charset);
  return u ? FT_Get_Char_Index(face, u) : 0;
}

}  // namespace

Metrics Measure(const std::string& file, int charset) {
  Metrics m;
  FT_Library library;
  FT_Face face;
  // The early returns leave before ok is set, and the caller stops on that.
  if (FT_Init_FreeType(&library)) return m;
  if (FT_New_Face(library, file.c_str(), 0, &face)) {
    std::cerr << "vx_fontgen: cannot open " << file << "\n";
    FT_Done_FreeType(library);
    return m;
  }
  // With 2048 units per em, an advance of 1024 becomes 500.
  const double scale = 1000.0 / face->units_per_EM;
  auto s = [&](double v) { return static_cast<int>(std::lround(v * scale)); };
  m.ascender = s(face->ascender);
  m.descender = s(face->descender);
  // The descender is negative, so adding it subtracts the depth: 1200 - 900 + -200 leaves a gap of
  // 100.
  m.lineGap = s(face->height - face->ascender + face->descender);
  m.maxWidth = s(face->max_advance_width);
  m.underlinePosition = s(face->underline_position);
  m.underlineSize = s(face->underline_thickness);
  m.boxLeft = s(face->bbox.xMin), m.boxBottom = s(face->bbox.yMin);
  m.boxRight = s(face->bbox.xMax), m.boxTop = s(face->bbox.yMax);
  if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2))) {
    m.avgWidth = s(os2->xAvgCharWidth);
    m.capHeight = s(os2->sCapHeight);
    m.xHeight = s(os2->sxHeight);
    m.strikeoutPosition = s(os2->yStrikeoutPosition);
    m.strikeoutSize = s(os2->yStrikeoutSize);
  }
  if (auto* post = static_cast<TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST))) {
    // The angle is 16.16 fixed point in degrees; -12 degrees becomes -120 tenths.
    m.italicAngle = static_cast<int>(std::lround(post->italicAngle / 65536.0 * 10));
  }
  for (int code = 0x20; code <= 0xFF; ++code) {
    // Unscaled loading returns font units, which s then converts. A code without a glyph loads
    // glyph 0 and takes its advance.
    if (FT_Load_Glyph(face, GlyphOf(face, code, charset), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING)) continue;
    m.widths[code] = s(face->glyph->advance.x);
  }
  // Has to precede the next line, whose fallback halves maxWidth.
  if (charset == 128) m.maxWidth = 1000;  // the double-byte characters
  if (m.avgWidth <= 0) m.avgWidth = m.widths[' '] ? m.widths['x'] : m.maxWidth / 2;
  // The comma keeps both assignments under the if, so size and position are replaced together.
  if (m.strikeoutSize <= 0) m.strikeoutSize = m.underlineSize, m.strikeoutPosition = m.xHeight / 2;
  m.ok = true;
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return m;
}

}  // namespace fontgen
