// Glyph spacing from the positions the engine gives, or from the advances of
// fonts whose glyphs sit on their advance.
#include <cmath>
#include <cstdlib>

#include "text/device_font_metrics.h"
#include "text/device_font_table.h"
#include "text/glyph_spacing.h"

namespace {

// Works out how far each glyph of a string moves the cursor. StringGlyphs collects the positions,
// and BuildGlyphSpacing either subtracts neighbouring positions or turns each glyph's advance by
// the text angle with the sine and cosine tables. The tables are integer thousandths, built once
// on first use and only read afterwards.
constexpr int kTableSize = 3601;

struct Tables {
  SHORT sine[kTableSize];
  SHORT cosine[kTableSize];
  Tables() {
    for (int t = 0; t < kTableSize; ++t) {
      const double radians = t / 10.0 * M_PI / 180.0;
      sine[t] = static_cast<SHORT>(std::trunc(1000.0 * std::sin(radians)));
      cosine[t] = static_cast<SHORT>(std::trunc(1000.0 * std::cos(radians)));
    }
    // These entries must be set after the loop, which would overwrite them: sine[900] is computed
    // as 1000 and ends as 999.
    const std::pair<int, SHORT> sines[] = {{900, 999},    {1500, 500},  {2699, -1000}, {2701, -1000},
                                           {3300, -500},  {3457, -247}, {3538, -108}};
    const std::pair<int, SHORT> cosines[] = {{1799, -1000}, {2638, -108}, {3000, 499}, {3600, 999}};
    for (const auto& [t, v] : sines) sine[t] = v;
    for (const auto& [t, v] : cosines) cosine[t] = v;
  }
};

const Tables& TheTables() {
  static const Tables tables;
  return tables;
}

// A glyph's advance in whole pixels; 0 when the font gives no glyph data.
LONG AdvanceOf(PDEV* pdev, FONTOBJ* font, HGLYPH glyph) {
  if (font->flFontType & FO_TYPE_DEVICE) {
    GLYPHDATA data{};
    if (QueryDeviceFontData(pdev, font, QFD_GLYPHANDBITMAP, glyph, &data, nullptr, 0) != 0) return 0;
    // The advance is in 28.4 fixed point, so the shift drops the fraction: 200 is 12.5 pixels and
    // gives 12.
    return data.fxD >> 4;
  }
  GLYPHDATA* data = nullptr;
  if (FONTOBJ_cGetGlyphs(font, FO_GLYPHBITS, 1, &glyph, reinterpret_cast<PVOID*>(&data)) != 1 || data == nullptr)
    return 0;
  return data->fxD >> 4;
}

}  // namespace

SHORT SineTable(int t) { return t >= 0 && t < kTableSize ? TheTables().sine[t] : 0; }
SHORT CosineTable(int t) { return t >= 0 && t < kTableSize ? TheTables().cosine[t] : 0; }

std::vector<GLYPHPOS> StringGlyphs(STROBJ* text) {
  if (text->pgp != nullptr) return std::vector<GLYPHPOS>(text->pgp, text->pgp + text->cGlyphs);
  std::vector<GLYPHPOS> glyphs;
  STROBJ_vEnumStart(text);
  BOOL more = TRUE;
  while (more) {
    ULONG count = 0;
    GLYPHPOS* batch = nullptr;
    more = STROBJ_bEnum(text, &count, &batch);
    if (batch != nullptr) glyphs.insert(glyphs.end(), batch, batch + count);
    // An empty batch ends the loop even if the enumeration still reports more, so it cannot spin
    // forever.
    if (count == 0) break;
  }
  return glyphs;
}

std::vector<SHORT> BuildGlyphSpacing(PDEV* pdev, FONTOBJ* font, STROBJ* text, const std::vector<GLYPHPOS>& glyphs,
                                     int angle) {
  const size_t n = glyphs.size();
  std::vector<SHORT> spacing(2 * n, 0);
  constexpr FLONG kOnAdvance = SO_CHAR_INC_EQUAL_BM_BASE | SO_MAXEXT_EQUAL_BM_SIDE | SO_ZERO_BEARINGS;
  const bool on_advance = (text->flAccel & kOnAdvance) == kOnAdvance;
  // A full turn stays at entry 3600, and larger angles wrap: 450 degrees give 4500 % 3600 = 900.
  const int t = angle * 10 > 3600 ? angle * 10 % 3600 : angle * 10;
  // Writing the bound as i + 1 < n keeps an empty string from wrapping the unsigned count, and
  // leaves the last glyph's pair at 0.
  for (size_t i = 0; i + 1 < n; ++i) {
    if (!on_advance) {
      spacing[i] = static_cast<SHORT>(glyphs[i + 1].ptl.x - glyphs[i].ptl.x);
      spacing[n + i] = static_cast<SHORT>(glyphs[i + 1].ptl.y - glyphs[i].ptl.y);
      continue;
    }
    const LONG a = AdvanceOf(pdev, font, glyphs[i].hg);
    if (a == 0) continue;
    // Only the magnitudes come from the tables; the two tests below set the signs by quadrant,
    // with Y growing downwards. An advance of 50 at 90 degrees gives x = 0 and y = 50 * 999 / 1000
    // = 49, which becomes -49.
    LONG x = a * std::abs(CosineTable(t)) / 1000, y = a * std::abs(SineTable(t)) / 1000;
    if (angle >= 90 && angle <= 270) x = -x;
    if (angle >= 0 && angle <= 180) y = -y;
    spacing[i] = static_cast<SHORT>(x);
    spacing[n + i] = static_cast<SHORT>(y);
  }
  return spacing;
}
