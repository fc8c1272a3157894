// The face-name map, fontconfig lookup, the FreeType face cache and fonts
// realised at a DC's size.
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

#include <ft2build.h>
#include <freetype/tttables.h>

#include "dc.h"
#include "fonts.h"

namespace plat::gdi {
namespace {

// Face names the system asks for, and the metric-compatible free families
// that stand in for them.
const std::pair<const char16_t*, const char*> kFaceMap[] = {
    {u"Arial", "Liberation Sans"},          {u"Helvetica", "Liberation Sans"},
    {u"MS Shell Dlg", "Liberation Sans"},   {u"MS Shell Dlg 2", "Liberation Sans"},
    {u"MS Sans Serif", "Liberation Sans"},  {u"Microsoft Sans Serif", "Liberation Sans"},
    {u"Tahoma", "Liberation Sans"},         {u"System", "Liberation Sans"},
    {u"Times New Roman", "Liberation Serif"}, {u"Times", "Liberation Serif"},
    {u"MS Serif", "Liberation Serif"},      {u"Courier New", "Liberation Mono"},
    {u"Courier", "Liberation Mono"},        {u"Arial Narrow", "Nimbus Sans Narrow"},
    {u"Book Antiqua", "P052"},              {u"Bookman Old Style", "URW Bookman"},
    {u"Century Gothic", "URW Gothic"},      {u"Century Schoolbook", "C059"},
    {u"Symbol", "Standard Symbols PS"},     {u"MS Gothic", "IPAGothic"},
    {u"MS Mincho", "IPAMincho"},            {u"MS PGothic", "IPAPGothic"},
    {u"MS PMincho", "IPAPMincho"},
    {u"ＭＳ ゴシック", "IPAGothic"},         {u"ＭＳ Ｐゴシック", "IPAPGothic"},
    {u"ＭＳ 明朝", "IPAMincho"},             {u"ＭＳ Ｐ明朝", "IPAPMincho"},
};

// Only ASCII letters are folded. Full-width letters and Japanese names must match the map exactly
// as written.
std::u16string Lower(std::u16string s) {
  for (auto& c : s) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  }
  return s;
}

// Values below 0x80 take one byte, below 0x800 two, and the rest three: U+00E9 becomes C3 A9.
std::string ToUtf8(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Initialised once, on the first call; ResolveFace opens its faces in this one library.
FT_Library Library() {
  static FT_Library library = [] {
    FT_Library l = nullptr;
    FT_Init_FreeType(&l);
    return l;
  }();
  return library;
}

// The platform's own font configuration: the system's font folders and cache,
// without the user's settings, so that every run finds the same faces.
FcConfig* MakeConfig() {
  FcConfig* config = FcConfigCreate();
  static const char kXml[] =
      "<?xml version=\"1.0\"?><fontconfig>"
      "<dir>/usr/share/fonts</dir><dir>/usr/local/share/fonts</dir>"
      "<cachedir>/var/cache/fontconfig</cachedir></fontconfig>";
  FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kXml), FcFalse);
  // The folders must have been parsed from the XML before this, because the font set is built from
  // the folders the configuration holds at this moment.
  FcConfigBuildFonts(config);
  return config;
}

// Guards the face cache in ResolveFace. It is separate from TextLock, so a face can be resolved
// without holding that one.
std::mutex& FaceLock() {
  static std::mutex lock;
  return lock;
}

}  // namespace

// Guards the shared `measure` faces, whose size and loaded glyph change with each measurement. It
// has to be recursive: EnumFontFamiliesExW holds it while calling the caller's procedure, which
// may itself call GetTextMetricsW on the same thread.
std::recursive_mutex& TextLock() {
  static std::recursive_mutex lock;
  return lock;
}

FcConfig* FontConfig() {
  static FcConfig* config = MakeConfig();  // lives as long as the process
  return config;
}

// The lead byte tells how many continuation bytes follow, and each adds six bits. For C3 A9,
// `extra` is 1, the mask 0x1F leaves 3, and (3 << 6) | 0x29 is 0xE9. Null text gives an empty
// string.
std::u16string FromUtf8(const char* text) {
  std::u16string out;
  const auto* p = reinterpret_cast<const unsigned char*>(text ? text : "");
  while (*p) {
    char32_t c = *p++;
    if (c >= 0xC0) {
      const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
      c &= (0x3F >> extra);
      // A byte that is not a continuation ends the loop, and the terminating zero is such a byte,
      // so a sequence cut short never reads past the end of the text.
      for (int i = 0; i < extra && (*p & 0xC0) == 0x80; ++i) c = (c << 6) | (*p++ & 0x3F);
    }
    if (c < 0x10000) out += static_cast<char16_t>(c);
  }
  return out;
}

bool HasStandIn(const std::u16string& name) {
  const std::u16string key = Lower(!name.empty() && name[0] == u'@' ? name.substr(1) : name);
  for (const auto& [face, family] : kFaceMap) {
    if (Lower(face) == key) return true;
  }
  return false;
}

std::string MappedFamily(const std::u16string& name) {
  // A vertical face ("@name") is the face of its name set upright.
  const std::u16string face = !name.empty() && name[0] == u'@' ? name.substr(1) : name;
  const std::u16string key = Lower(face);
  for (const auto& [name, family] : kFaceMap) {
    if (Lower(name) == key) return family;
  }
  // A name outside the map goes to fontconfig unchanged, so an installed family is found by its
  // own name. An empty name, or "@" alone, falls back to the default family.
  return face.empty() ? "Liberation Sans" : ToUtf8(face);
}

// Lists the map's face names, not the free families, and only those whose family is installed;
// otherwise enumeration would offer faces that have nothing behind them.
std::vector<std::u16string> MappedNames() {
  std::vector<std::u16string> names;
  for (const auto& [name, family] : kFaceMap) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* set = FcFontList(FontConfig(), pattern, objects);
    if (set && set->nfont > 0) names.push_back(name);
    if (set) FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
  }
  return names;
}

// The result is null when no font file matches or FreeType cannot open it. That null is cached as
// well, so a failed lookup is not tried again. Entries are never freed, and callers may keep the
// pointer.
const FaceEntry* ResolveFace(const LOGFONTW& font) {
  std::u16string face;
  for (int i = 0; i < LF_FACESIZE && font.lfFaceName[i]; ++i) face += font.lfFaceName[i];
  const std::string family = MappedFamily(face);
  // "Don't care" becomes normal weight before the key is made, so both requests share one cache
  // entry.
  const int weight = font.lfWeight == FW_DONTCARE ? FW_NORMAL : static_cast<int>(font.lfWeight);
  const bool italic = font.lfItalic != 0;
  static auto* cache = new std::map<std::tuple<std::string, int, bool>, FaceEntry*>;
  // Held from the lookup until the entry is stored, so two threads asking for the same font cannot
  // both open it.
  std::lock_guard lock(FaceLock());
  const auto key = std::make_tuple(family, weight, italic);
  if (auto found = cache->find(key); found != cache->end()) return found->second;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  // Fontconfig has its own weight scale: 400 becomes 80 and 700 becomes 200.
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // Both substitutions have to run before FcFontMatch, which expects a completed pattern.
  FcConfigSubstitute(FontConfig(), pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  // This picks the closest font rather than an exact one, so an unknown family normally still
  // yields a face.
  FcPattern* match = FcFontMatch(FontConfig(), pattern, &result);
  FcPatternDestroy(pattern);
  FaceEntry* entry = nullptr;
  FcChar8* file = nullptr;
  int index = 0;
  // `file` points into `match`, so the path is copied to the entry before `match` is destroyed
  // below.
  if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    auto made = std::make_unique<FaceEntry>();
    made->file = reinterpret_cast<const char*>(file);
    made->index = index;
    // The file is opened twice because a FreeType face holds one current size and one loaded
    // glyph. LoadGlyph can change `measure` and leave `render` as it was.
    if (FT_New_Face(Library(), made->file.c_str(), index, &made->measure) == 0 &&
        FT_New_Face(Library(), made->file.c_str(), index, &made->render) == 0) {
      made->family = FromUtf8(made->measure->family_name);
      entry = made.release();
    }
  }
  if (match) FcPatternDestroy(match);
  (*cache)[key] = entry;  // faces live as long as the process
  return entry;
}

namespace {

struct VerticalMetrics {
  double ascent, descent, lineGap;  // font units; descent positive
};

// Prefers the Windows ascent and descent of the OS/2 table. FreeType marks an absent table with
// version 0xFFFF, and the fallback then uses the face's own values, where the descender is
// negative and has to be negated.
VerticalMetrics WinMetrics(FT_Face face) {
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (os2 && os2->version != 0xFFFF && (os2->usWinAscent || os2->usWinDescent)) {
    return {static_cast<double>(os2->usWinAscent), static_cast<double>(os2->usWinDescent), 0};
  }
  return {static_cast<double>(face->ascender), static_cast<double>(-face->descender), 0};
}

}  // namespace

// Turns the DC's selected font into a face and sizes in device pixels. The em size comes first,
// since ascent, descent and both leadings are scaled from it. False means that no font is selected
// or no face was found; only the latter sets the last error here.
bool Realise(Dc& dc, RealFont& font) {
  auto object = Find<Font>(dc.s.font, OBJ_FONT);
  if (!object) return false;
  font.log = object->log;
  font.face = ResolveFace(font.log);
  if (!font.face) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return false;
  }
  FT_Face face = font.face->measure;
  // The signs are dropped so that a mirrored axis still gives positive sizes.
  font.scaleX = std::abs(ScaleX(dc.s));
  font.scaleY = std::abs(ScaleY(dc.s));
  const VerticalMetrics v = WinMetrics(face);
  const double units = face->units_per_EM ? face->units_per_EM : 2048;
  const double height = std::abs(font.log.lfHeight) * font.scaleY;
  // A negative height gives the em size directly: -12 at a vertical scale of 2 is an em of 24
  // pixels.
  if (font.log.lfHeight < 0) {
    font.em = height;
  } else {
    // A positive height is the cell height: ascent plus descent.
    const double cell = font.log.lfHeight == 0 ? 16 : height;
    // Solves for the em whose ascent plus descent fill the cell. With 2048 units, ascent 1854 and
    // descent 434, a 20 pixel cell gives 20 * 2048 / 2288 = 17.9; the ascent then rounds to 16 and
    // the descent to 4, 20 together. Height 0 means a cell of 16 device pixels, whatever the
    // scale.
    font.em = cell * units / (v.ascent + v.descent);
  }
  font.em = std::clamp(font.em, 1.0, 16384.0);
  font.ascent = std::lround(v.ascent * font.em / units);
  font.descent = std::lround(v.descent * font.em / units);
  // The part of the cell beyond the em: with ascent 16, descent 4 and an em of 17.9 it is 20 - 18
  // = 2.
  font.internalLeading = std::max<LONG>(0, font.ascent + font.descent - std::lround(font.em));
  // The line spacing of the horizontal header beyond the cell is external leading.
  font.externalLeading = std::max<LONG>(0, std::lround((face->height - v.ascent - v.descent) * font.em / units));
  return true;
}

// The size is set on every call because fonts of different sizes share the cached face. At 72 dpi
// a point is a pixel, so an em of 17.9 is passed as 1146 in 64ths. The glyph stays in the face's
// slot only until the next load, so callers read it at once, under TextLock.
bool LoadGlyph(const RealFont& font, FT_UInt index) {
  FT_Face face = font.face->measure;
  if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(font.em * 64)), 72, 72) != 0) return false;
  return FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0;
}

FT_UInt GlyphIndex(const RealFont& font, UINT ch) {
  FT_UInt index = FT_Get_Char_Index(font.face->measure, ch);
  // Symbol fonts keep their characters in the private range from 0xF000, so 0x41 is tried again as
  // 0xF041. An index that is still 0 means there is no glyph.
  if (index == 0 && font.face->measure->charmap && font.face->measure->charmap->encoding == FT_ENCODING_MS_SYMBOL) {
    index = FT_Get_Char_Index(font.face->measure, 0xF000 | (ch & 0xFF));
  }
  return index;
}

// Each advance is rounded to whole device pixels: 600 / 64 = 9.375 gives 9. A glyph that fails to
// load counts as 0.
LONG Advance(const RealFont& font, UINT ch) {
  if (!LoadGlyph(font, GlyphIndex(font, ch))) return 0;
  return std::lround(font.face->measure->glyph->advance.x / 64.0);
}

// Dividing by the DC's scale undoes Realise: 24 device pixels at scale 2 are 12 logical units.
LONG ToLogicalX(const RealFont& font, double device) { return std::lround(device / font.scaleX); }
LONG ToLogicalY(const RealFont& font, double device) { return std::lround(device / font.scaleY); }

double AverageCharWidth(const RealFont& font) {
  FT_Face face = font.face->measure;
  const double units = face->units_per_EM ? face->units_per_EM : 2048;
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  // Without an average in the OS/2 table, half the widest advance serves as the estimate.
  const double average = os2 && os2->xAvgCharWidth ? os2->xAvgCharWidth : face->max_advance_width / 2.0;
  return average * font.em / units;
}

TEXTMETRICW TextMetrics(const RealFont& font) {
  FT_Face face = font.face->measure;
  const double units = face->units_per_EM ? face->units_per_EM : 2048;
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  TEXTMETRICW tm{};
  tm.tmAscent = ToLogicalY(font, font.ascent);
  tm.tmDescent = ToLogicalY(font, font.descent);
  // Added up from the rounded parts rather than converted by itself, so height equals ascent plus
  // descent exactly.
  tm.tmHeight = tm.tmAscent + tm.tmDescent;
  tm.tmInternalLeading = ToLogicalY(font, font.internalLeading);
  tm.tmExternalLeading = ToLogicalY(font, font.externalLeading);
  tm.tmAveCharWidth = ToLogicalX(font, AverageCharWidth(font));
  tm.tmMaxCharWidth = ToLogicalX(font, face->max_advance_width * font.em / units);
  tm.tmWeight = os2 ? os2->usWeightClass : (font.log.lfWeight ? font.log.lfWeight : FW_NORMAL);
  tm.tmDigitizedAspectX = tm.tmDigitizedAspectY = 96;
  tm.tmFirstChar = os2 ? os2->usFirstCharIndex : 0x20;
  tm.tmLastChar = os2 ? os2->usLastCharIndex : 0xFFFC;
  tm.tmDefaultChar = 0x1F;
  tm.tmBreakChar = 0x20;
  tm.tmItalic = (face->style_flags & FT_STYLE_FLAG_ITALIC) ? 255 : 0;
  tm.tmUnderlined = font.log.lfUnderline ? 255 : 0;
  tm.tmStruckOut = font.log.lfStrikeOut ? 255 : 0;
  const bool fixed = FT_IS_FIXED_WIDTH(face);
  // Despite its name, TMPF_FIXED_PITCH is set for variable-pitch fonts, hence the inverted test.
  // The family bits are those the caller requested.
  tm.tmPitchAndFamily = static_cast<BYTE>((fixed ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR | TMPF_TRUETYPE |
                                          (font.log.lfPitchAndFamily & 0xF0));
  // DEFAULT_CHARSET is a request rather than a real character set, so ANSI is reported for it.
  tm.tmCharSet = font.log.lfCharSet == DEFAULT_CHARSET ? ANSI_CHARSET : font.log.lfCharSet;
  return tm;
}

}  // namespace plat::gdi
