// A TrueType font realised for a renderer: the FONTOBJ, the shared face
// read by FreeType at the device size and angle, IFIMETRICS and the glyphs
// handed out by FONTOBJ_cGetGlyphs. What a realisation measures of a glyph
// (its index and advance, bitmap, ink box and outline) is kept until the
// realisation goes.
#pragma once

#include <array>
#include <atomic>
#include <compare>
#include <cstdint>
#include <filesystem>
#include <map>
#include <unordered_map>

#include "font_faces.h"
#include "objects.h"

namespace plat::engine {

struct FontImpl {
  FONTOBJ fo{};
  const SharedFace* shared = nullptr;  // null for a device font
  FT_Face face = nullptr;              // the shared face
  FT_Size size = nullptr;              // this realisation's size on it
  FT_Matrix rotation{};                // its transform
  double pixels = 0;         // em height in device pixels
  double angle = 0;          // degrees anticlockwise
  XformImpl xform;           // notional (font units) to device
  std::vector<BYTE> ifi;
  struct Character {
    HGLYPH glyph;
    FT_Pos advance;  // 1/64 device pixels
  };
  std::unordered_map<char32_t, Character> characters;
  // The characters below 256 once measured, read without the face lock:
  // bit 63 set, the glyph in bits 32 to 62 and the advance in the low 32.
  std::array<std::atomic<std::uint64_t>, 256> latin{};
  struct Bits {
    std::vector<BYTE> record;  // GLYPHBITS
    FIX advance;
    RECTL ink;
  };
  std::map<HGLYPH, Bits> bitmaps;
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
