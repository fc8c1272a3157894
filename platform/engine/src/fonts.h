// A TrueType font realised for a renderer: the FONTOBJ, the face read by
// FreeType at the device size and angle, the file image, IFIMETRICS and the
// glyphs handed out by FONTOBJ_cGetGlyphs.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <compare>
#include <filesystem>
#include <map>

#include "objects.h"

namespace plat::engine {

struct FontImpl {
  FONTOBJ fo{};
  FT_Face face = nullptr;
  std::vector<BYTE> file;    // the font file's bytes (FreeType reads from it)
  double pixels = 0;         // em height in device pixels
  double angle = 0;          // degrees anticlockwise
  XformImpl xform;           // notional (font units) to device
  std::vector<BYTE> ifi;
  std::map<HGLYPH, std::vector<BYTE>> bitmaps;  // GLYPHBITS records
  std::map<HGLYPH, PATHOBJ*> paths;
  GLYPHDATA data{};
  ~FontImpl();
};
FontImpl* Impl(FONTOBJ* font);

// What a realisation is made of: the face (a file and the face within it),
// the em height in device pixels, the angle in degrees anticlockwise, and
// the bold and italic asked for (simulated when the face lacks them).
struct FontRequest {
  std::filesystem::path file;
  LONG index = 0;
  double pixels = 0;
  double angle = 0;
  bool bold = false;
  bool italic = false;
  BYTE charSet = ANSI_CHARSET;  // the IFIMETRICS' jWinCharSet
  std::u16string family;        // the IFIMETRICS' family name; empty: the face's own
  auto operator<=>(const FontRequest&) const = default;
};

// Opens the face of `request` and realises it at the device resolution
// `dpi`, with a new iUniq; null when FreeType cannot read it.
std::unique_ptr<FontImpl> OpenFont(const FontRequest& request, SIZE dpi);
// Glyph index and advance (in 1/64 device pixels, along the baseline) of a character.
HGLYPH GlyphOf(FontImpl& font, char32_t ch, FT_Pos* advance);

}  // namespace plat::engine
