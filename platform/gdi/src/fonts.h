// Fonts: face names mapped to installed fonts through fontconfig, faces read
// by FreeType, and a font realised for a DC at its device size.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <fontconfig/fontconfig.h>

#include <mutex>
#include <string>

#include "objects.h"

namespace plat::gdi {

struct FaceEntry {
  FT_Face measure = nullptr;  // sized and loaded by this area only
  FT_Face render = nullptr;   // handed to Cairo, which sizes it itself
  std::string file;
  long index = 0;             // the face within the file (a collection's face number)
  std::u16string family;      // the family name of that face
};

// Held by every call that sizes or reads a face: FreeType faces are not
// shared between threads.
std::recursive_mutex& TextLock();

// The font configuration every lookup uses.
FcConfig* FontConfig();

// The installed face for a logical font; null when fontconfig finds none.
const FaceEntry* ResolveFace(const LOGFONTW& font);
// The installed family a face name maps to ("Arial" -> "Liberation Sans");
// the name itself when it has no entry. A leading "@" (a vertical face) is
// not part of the name looked up.
std::string MappedFamily(const std::u16string& face);
// Whether the map stands a family in for the face name (an "@" before it
// not counted).
bool HasStandIn(const std::u16string& face);
// Face names of the map whose installed family exists.
std::vector<std::u16string> MappedNames();

// A font at the size a DC draws it, all lengths in device pixels.
struct RealFont {
  const FaceEntry* face = nullptr;
  LOGFONTW log{};
  double em = 0;  // pixels per em
  LONG ascent = 0, descent = 0, internalLeading = 0, externalLeading = 0;
  double scaleX = 1, scaleY = 1;  // device pixels per logical unit, magnitudes
};

// Realises the font selected into `dc`; false (ERROR_INVALID_HANDLE or
// ERROR_FILE_NOT_FOUND) when it cannot.
bool Realise(Dc& dc, RealFont& font);
// Sizes the measuring face to the font's em and loads glyph `index` unhinted.
bool LoadGlyph(const RealFont& font, FT_UInt index);
FT_UInt GlyphIndex(const RealFont& font, UINT ch);
// The advance of a character in whole device pixels.
LONG Advance(const RealFont& font, UINT ch);
// The font's average character width (its OS/2 table's) in device pixels.
double AverageCharWidth(const RealFont& font);
LONG ToLogicalX(const RealFont& font, double device);
LONG ToLogicalY(const RealFont& font, double device);
TEXTMETRICW TextMetrics(const RealFont& font);

std::u16string FromUtf8(const char* text);

}  // namespace plat::gdi
