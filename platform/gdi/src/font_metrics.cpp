// Font objects and what callers measure of them: text metrics, outline
// metrics, ABC widths, text extents, the face name and the font families.
#include <fontconfig/fontconfig.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>

#include <ft2build.h>
#include <freetype/tttables.h>

#include "dc.h"
#include "fonts.h"

namespace plat::gdi {

// While set, text extents fail for the fonts that MeasureFails picks out.
std::atomic<bool> measure_failure{false};
// A height of 0 means no threshold, so fonts of every height fail.
std::atomic<LONG> measure_failure_height{0};

// Compares the requested height without its sign, in logical units. With a threshold of 20, a font
// of height -20 still measures and one of -21 fails.
bool MeasureFails(const RealFont& font) {
  if (!measure_failure) return false;
  const LONG from = measure_failure_height;
  return from == 0 || std::labs(font.log.lfHeight) > from;
}

}  // namespace plat::gdi

namespace plat {

void SetTextMeasureFailure(bool fail, LONG taller_than) {
  // The threshold is stored before the flag, so a thread that sees the flag turned on does not
  // pair it with the previous threshold. Negative values become 0, which covers all heights.
  gdi::measure_failure_height = taller_than < 0 ? 0 : taller_than;
  gdi::measure_failure = fail;
}

FontFace FontFaceOf(HDC handle) {
  auto dc = gdi::FindDc(handle);
  gdi::RealFont font;
  if (!dc || !gdi::Realise(*dc, font)) return {};
  std::u16string asked;
  for (int i = 0; i < LF_FACESIZE && font.log.lfFaceName[i]; ++i) asked += font.log.lfFaceName[i];
  const bool vertical = !asked.empty() && asked[0] == u'@';
  std::u16string family = gdi::HasStandIn(asked) ? asked : (vertical ? u"@" : u"") + font.face->family;
  return FontFace{font.face->file, static_cast<LONG>(font.face->index), std::move(family)};
}

std::filesystem::path FontFileOf(HDC handle) { return FontFaceOf(handle).file; }

}  // namespace plat

using namespace plat::gdi;

namespace {

// `capacity` includes the terminator and must be at least 1, because 0 would wrap round in the
// subtraction. A capacity of 32 keeps at most 31 characters.
void CopyName(WCHAR* to, size_t capacity, const std::u16string& name) {
  const size_t n = std::min(name.size(), capacity - 1);
  std::copy_n(name.begin(), n, to);
  to[n] = 0;
}

// Stops at the end of the array too, so a name that fills all of it without a terminator is read
// correctly.
std::u16string FaceName(const LOGFONTW& log) {
  std::u16string face;
  for (int i = 0; i < LF_FACESIZE && log.lfFaceName[i]; ++i) face += log.lfFaceName[i];
  return face;
}

std::u16string Lower(std::u16string s) {
  for (auto& c : s) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  }
  return s;
}

// Installed scalable families, by their first name.
std::vector<std::u16string> InstalledFamilies() {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet* set = FcFontList(FontConfig(), pattern, objects);
  // The set merges families that occur more than once and returns them sorted.
  std::set<std::u16string> names;
  for (int i = 0; set && i < set->nfont; ++i) {
    FcChar8* family = nullptr;
    // Index 0 takes only the first name of a font that lists several, for example in different
    // languages.
    if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch) {
      names.insert(FromUtf8(reinterpret_cast<const char*>(family)));
    }
  }
  if (set) FcFontSetDestroy(set);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return {names.begin(), names.end()};
}

// Hands the DC back through `dc` as well, so the caller's pointer keeps it alive while the font is
// in use.
bool RealiseFor(HDC handle, std::shared_ptr<Dc>& dc, RealFont& font) {
  dc = FindDc(handle);
  return dc && Realise(*dc, font);
}

}  // namespace

extern "C" {

HFONT CreateFontIndirectW(const LOGFONTW* log) {
  if (!log) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto font = std::make_shared<Font>();
  font->type = OBJ_FONT;
  font->log = *log;
  // Cuts off a name that fills the whole array, so the stored copy is always terminated.
  font->log.lfFaceName[LF_FACESIZE - 1] = 0;
  return static_cast<HFONT>(AddObject(font));
}

HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strike_out, DWORD charset, DWORD out_precision, DWORD clip_precision, DWORD quality,
                  DWORD pitch_and_family, LPCWSTR face) {
  // The values stand in the order of LOGFONTW's fields, and the name starts out zeroed. A null
  // `face` therefore leaves it empty, which MappedFamily resolves to its default family.
  LOGFONTW log{height, width, escapement, orientation, weight, static_cast<BYTE>(italic), static_cast<BYTE>(underline),
               static_cast<BYTE>(strike_out), static_cast<BYTE>(charset), static_cast<BYTE>(out_precision),
               static_cast<BYTE>(clip_precision), static_cast<BYTE>(quality), static_cast<BYTE>(pitch_and_family), {}};
  if (face) CopyName(log.lfFaceName, LF_FACESIZE, face);
  return CreateFontIndirectW(&log);
}

BOOL GetTextMetricsW(HDC handle, LPTEXTMETRICW metrics) {
  std::lock_guard text_lock(TextLock());
  std::shared_ptr<Dc> dc;
  RealFont font;
  if (!metrics || !RealiseFor(handle, dc, font)) return FALSE;
  *metrics = TextMetrics(font);
  return TRUE;
}

// The two kinds of call count differently. For "Arial", a null buffer returns 6, terminator
// included; a buffer of 32 returns 5, the characters copied; a buffer of 4 receives "Ari" and
// returns 3.
int GetTextFaceW(HDC handle, int count, LPWSTR face) {
  std::lock_guard text_lock(TextLock());
  auto dc = FindDc(handle);
  auto font = dc ? Find<Font>(dc->s.font, OBJ_FONT) : nullptr;
  if (!font) return 0;
  std::u16string name = FaceName(font->log);
  // A font that was given a name reports that name, whatever face stands in for it. Only a
  // nameless font has to be realised to learn its family.
  if (name.empty()) {
    RealFont real;
    if (Realise(*dc, real)) name = real.face->family;
  }
  if (!face) return static_cast<int>(name.size() + 1);
  if (count <= 0) return 0;
  CopyName(face, static_cast<size_t>(count), name);
  return static_cast<int>(std::min<size_t>(name.size(), static_cast<size_t>(count - 1)));
}

// Callers can ask for the size first with a null `out`. A buffer smaller than the fixed record
// fails, while one that holds the record but not all the names still succeeds and returns the full
// size needed.
UINT GetOutlineTextMetricsW(HDC handle, UINT size, LPOUTLINETEXTMETRICW out) {
  std::lock_guard text_lock(TextLock());
  std::shared_ptr<Dc> dc;
  RealFont font;
  if (!RealiseFor(handle, dc, font)) return 0;
  FT_Face face = font.face->measure;
  const std::u16string family = font.face->family;
  const std::u16string style = FromUtf8(face->style_name);
  const std::u16string full = family + u" " + style;
  const std::u16string requested = FaceName(font.log).empty() ? family : FaceName(font.log);
  // The order has to match `fields` below, which pairs each name with its offset by index.
  const std::u16string names[4] = {family, requested, style, full};
  UINT needed = sizeof(OUTLINETEXTMETRICW);
  for (const auto& n : names) needed += static_cast<UINT>((n.size() + 1) * sizeof(WCHAR));
  if (!out) return needed;
  if (size < sizeof(OUTLINETEXTMETRICW)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  const double units = face->units_per_EM;
  // Both helpers go from font units through device pixels to logical units. A cap height of 1434
  // in a 2048 unit font at an em of 16 and scale 1 is 11.2, returned as 11.
  auto y = [&](double v) { return static_cast<int>(ToLogicalY(font, v * font.em / units)); };
  auto x = [&](double v) { return static_cast<int>(ToLogicalX(font, v * font.em / units)); };
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  auto* post = static_cast<TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST));
  OUTLINETEXTMETRICW m{};
  m.otmSize = needed;
  m.otmTextMetrics = TextMetrics(font);
  // Without an OS/2 table these fields keep the zeros that `m` started with.
  if (os2) {
    std::memcpy(&m.otmPanoseNumber, os2->panose, sizeof(PANOSE));
    m.otmfsSelection = os2->fsSelection;
    m.otmfsType = os2->fsType;
    m.otmsCapEmHeight = static_cast<UINT>(y(os2->sCapHeight));
    m.otmsXHeight = static_cast<UINT>(y(os2->sxHeight));
    m.otmptSubscriptSize = POINT{x(os2->ySubscriptXSize), y(os2->ySubscriptYSize)};
    m.otmptSubscriptOffset = POINT{x(os2->ySubscriptXOffset), y(os2->ySubscriptYOffset)};
    m.otmptSuperscriptSize = POINT{x(os2->ySuperscriptXSize), y(os2->ySuperscriptYSize)};
    m.otmptSuperscriptOffset = POINT{x(os2->ySuperscriptXOffset), y(os2->ySuperscriptYOffset)};
    m.otmsStrikeoutSize = static_cast<UINT>(y(os2->yStrikeoutSize));
    m.otmsStrikeoutPosition = y(os2->yStrikeoutPosition);
    m.otmAscent = y(os2->sTypoAscender);
    m.otmDescent = y(os2->sTypoDescender);
    m.otmLineGap = static_cast<UINT>(y(os2->sTypoLineGap));
  }
  m.otmsCharSlopeRise = 1;
  // The angle is a 16.16 fixed-point number of degrees, and the result is in tenths: -12 degrees
  // becomes -120.
  m.otmItalicAngle = post ? static_cast<int>((post->italicAngle >> 16) * 10) : 0;
  m.otmEMSquare = face->units_per_EM;
  // Font coordinates grow upwards, so the top of the box is yMax and the bottom yMin.
  m.otmrcFontBox = RECT{x(face->bbox.xMin), y(face->bbox.yMax), x(face->bbox.xMax), y(face->bbox.yMin)};
  m.otmMacAscent = y(face->ascender);
  m.otmMacDescent = y(face->descender);
  // The descender is negative, so adding it takes the descent off: 2355 - 1854 - 434 leaves 67
  // font units. The floor of 0 keeps a negative gap from turning into a huge unsigned value.
  m.otmMacLineGap = static_cast<UINT>(std::max(0, y(face->height - face->ascender + face->descender)));
  m.otmusMinimumPPEM = 9;
  m.otmsUnderscoreSize = y(face->underline_thickness);
  m.otmsUnderscorePosition = y(face->underline_position);
  // The names follow the record as far as the buffer holds them.
  auto* bytes = reinterpret_cast<BYTE*>(out);
  UINT at = sizeof(OUTLINETEXTMETRICW);
  // Despite their pointer type, these fields receive byte offsets from the start of the record.
  LPSTR* fields[4] = {&m.otmpFamilyName, &m.otmpFaceName, &m.otmpStyleName, &m.otmpFullName};
  for (int i = 0; i < 4; ++i) {
    const UINT length = static_cast<UINT>((names[i].size() + 1) * sizeof(WCHAR));
    // The first name that does not fit ends the loop, so its offset and those after it stay 0.
    if (at + length > size) break;
    std::memcpy(bytes + at, names[i].c_str(), length);
    *fields[i] = reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(at));
    at += length;
  }
  // Copied last, once the offsets are known. The names begin after the record, so this does not
  // overwrite them.
  std::memcpy(out, &m, sizeof m);
  return needed;
}

// `widths` needs last - first + 1 entries. If a glyph fails to load, the call returns false with
// the earlier entries already written.
BOOL GetCharABCWidthsW(HDC handle, UINT first, UINT last, LPABC widths) {
  std::lock_guard text_lock(TextLock());
  std::shared_ptr<Dc> dc;
  RealFont font;
  if (!widths || last < first || !RealiseFor(handle, dc, font)) return FALSE;
  for (UINT ch = first; ch <= last; ++ch) {
    ABC& abc = widths[ch - first];
    if (!LoadGlyph(font, GlyphIndex(font, ch))) return FALSE;
    const FT_Glyph_Metrics& g = font.face->measure->glyph->metrics;
    const LONG advance = std::lround(font.face->measure->glyph->advance.x / 64.0);
    const LONG a = static_cast<LONG>(std::floor(g.horiBearingX / 64.0));
    // Rounding the left edge down and the right edge up makes the box cover the whole outline.
    // With bearing 70, width 500 and advance 600 in 64ths, A is 1, the right edge 9, B 8 and C 9 -
    // 1 - 8 = 0. An outline with any width gets at least one pixel, and a space gets none.
    const LONG b = std::max<LONG>(static_cast<LONG>(std::ceil((g.horiBearingX + g.width) / 64.0)) - a, g.width ? 1 : 0);
    abc.abcA = ToLogicalX(font, a);
    abc.abcB = static_cast<UINT>(ToLogicalX(font, b));
    // C is what remains of the advance, so the three add up to it in device pixels; it is negative
    // where a glyph overhangs the next.
    abc.abcC = ToLogicalX(font, advance - a - b);
  }
  return TRUE;
}

BOOL GetTextExtentPoint32W(HDC handle, LPCWSTR text, int count, LPSIZE size) {
  std::lock_guard text_lock(TextLock());
  std::shared_ptr<Dc> dc;
  RealFont font;
  // Null text is accepted with a count of 0 and measures as width 0 at full cell height.
  if (!size || count < 0 || (!text && count > 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!RealiseFor(handle, dc, font) || MeasureFails(font)) return FALSE;
  LONG width = 0;
  // Advances are added in device pixels and converted once at the end, so rounding to logical
  // units does not build up per character. No kerning is applied.
  for (int i = 0; i < count; ++i) width += Advance(font, text[i]);
  size->cx = ToLogicalX(font, width);
  size->cy = ToLogicalY(font, font.ascent + font.descent);
  return TRUE;
}

BOOL GetTextExtentPointW(HDC dc, LPCWSTR text, int count, LPSIZE size) {
  return GetTextExtentPoint32W(dc, text, count, size);
}

DWORD GetGlyphIndicesW(HDC handle, LPCWSTR text, int count, LPWORD indices, DWORD flags) {
  std::lock_guard text_lock(TextLock());
  std::shared_ptr<Dc> dc;
  RealFont font;
  if (count < 0 || (count > 0 && (!text || !indices))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return GDI_ERROR;
  }
  if (!RealiseFor(handle, dc, font)) return GDI_ERROR;
  for (int i = 0; i < count; ++i) {
    const FT_UInt index = GlyphIndex(font, text[i]);
    // Index 0 is the font's missing glyph. Only callers that pass the flag can tell it apart, as
    // 0xFFFF.
    indices[i] = index ? static_cast<WORD>(index) : ((flags & GGI_MARK_NONEXISTING_GLYPHS) ? 0xFFFF : 0);
  }
  return static_cast<DWORD>(count);
}

int EnumFontFamiliesW(HDC dc, LPCWSTR family, FONTENUMPROCW proc, LPARAM param) {
  LOGFONTW filter{};
  // This character set asks for no particular one, and a null `family` leaves the name empty, so
  // all families are listed.
  filter.lfCharSet = DEFAULT_CHARSET;
  if (family) CopyName(filter.lfFaceName, LF_FACESIZE, family);
  return EnumFontFamiliesExW(dc, &filter, proc, param, 0);
}

int EnumFontFamiliesExW(HDC handle, LPLOGFONTW filter, FONTENUMPROCW proc, LPARAM param, DWORD flags) {
  std::lock_guard text_lock(TextLock());
  auto dc = FindDc(handle);
  if (!dc || !filter || !proc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::u16string wanted = Lower(FaceName(*filter));
  // The mapped names come first, so a name that is also installed is reported once, at its place
  // in the map.
  std::vector<std::u16string> families = MappedNames();
  for (auto& name : InstalledFamilies()) families.push_back(name);
  // Stays 1 when no family matches, because the procedure is then never called.
  int result = 1;
  std::set<std::u16string> seen;
  for (const auto& family : families) {
    if (!seen.insert(Lower(family)).second) continue;
    if (!wanted.empty() && Lower(family) != wanted) continue;
    ENUMLOGFONTEXW elf{};
    elf.elfLogFont.lfWeight = FW_NORMAL;
    elf.elfLogFont.lfCharSet = filter->lfCharSet == DEFAULT_CHARSET ? ANSI_CHARSET : filter->lfCharSet;
    elf.elfLogFont.lfOutPrecision = OUT_TT_PRECIS;
    CopyName(elf.elfLogFont.lfFaceName, LF_FACESIZE, family);
    CopyName(elf.elfFullName, LF_FULLFACESIZE, family);
    CopyName(elf.elfStyle, LF_FACESIZE, u"Regular");
    CopyName(elf.elfScript, LF_FACESIZE, elf.elfLogFont.lfCharSet == SHIFTJIS_CHARSET ? u"Japanese" : u"Western");
    const FaceEntry* face = ResolveFace(elf.elfLogFont);
    // A family whose file cannot be opened is passed over without ending the enumeration.
    if (!face) continue;
    NEWTEXTMETRICEXW ntm{};
    RealFont real;
    real.face = face;
    real.log = elf.elfLogFont;
    // With the em equal to the units per em, the scaling `value * em / units` in TextMetrics
    // leaves a value unchanged.
    real.em = face->measure->units_per_EM;  // metrics in font units, as for outline fonts
    const double units = face->measure->units_per_EM;
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face->measure, FT_SFNT_OS2));
    // Realise is not used here, as the font comes from no DC, so the vertical sizes that
    // TextMetrics reads are filled in by hand.
    real.ascent = os2 ? os2->usWinAscent : face->measure->ascender;
    real.descent = os2 ? os2->usWinDescent : -face->measure->descender;
    real.internalLeading = std::max<LONG>(0, real.ascent + real.descent - static_cast<LONG>(units));
    // Fills only the TEXTMETRICW part; the fields set below belong to the larger record, and two
    // of them are taken from values computed here.
    static_cast<TEXTMETRICW&>(ntm.ntmTm) = TextMetrics(real);
    ntm.ntmTm.ntmFlags = NTM_REGULAR;
    ntm.ntmTm.ntmSizeEM = static_cast<UINT>(units);
    ntm.ntmTm.ntmCellHeight = static_cast<UINT>(real.ascent + real.descent);
    ntm.ntmTm.ntmAvgWidth = static_cast<UINT>(ntm.ntmTm.tmAveCharWidth);
    ntm.ntmFontSig.fsCsb[0] = 1;  // Latin 1
    elf.elfLogFont.lfHeight = ntm.ntmTm.tmHeight;
    elf.elfLogFont.lfPitchAndFamily = FT_IS_FIXED_WIDTH(face->measure) ? FIXED_PITCH : VARIABLE_PITCH;
    // The procedure gets a pointer to the first member of `elf`, so it can cast it back to reach
    // the full name, style and script. Both records are locals and last only for this round of the
    // loop.
    result = proc(&elf.elfLogFont, &ntm.ntmTm, TRUETYPE_FONTTYPE, param);
    // A return of 0 from the procedure stops the enumeration and becomes the result.
    if (result == 0) break;
  }
  return result;
}

}  // extern "C"
