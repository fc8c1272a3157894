// Text of a printer DC in one of the renderer's device fonts, chosen by its
// face number: the font object carries the renderer's IFIMETRICS, glyph
// handles come from the font's glyph set and advances from the renderer's
// glyph metrics.
#include <cmath>

#include "device_fonts.h"
#include "printer.h"

namespace plat::engine {

std::unique_ptr<FontImpl> RealiseDeviceFont(PrinterDc& dc, const print::Font& font) {
  auto query = dc.renderer.Hook<PFN_DrvQueryFont>(INDEX_DrvQueryFont);
  ULONG_PTR id = 0;
  const IFIMETRICS* ifi = query ? query(dc.pdev, 0, font.deviceFace, &id) : nullptr;
  const SIZE dpi{static_cast<LONG>(dc.gdiInfo.ulLogPixelsX), static_cast<LONG>(dc.gdiInfo.ulLogPixelsY)};
  auto made = ifi ? MakeDeviceFont(ifi, font.deviceFace, font.pixels, font.angle, dpi) : nullptr;
  if (!made) SetLastError(ERROR_INVALID_PARAMETER);
  return made;
}

HGLYPH DeviceGlyph(PrinterDc& dc, FontImpl& font, char16_t ch, double* advance) {
  auto tree = dc.renderer.Hook<PFN_DrvQueryFontTree>(INDEX_DrvQueryFontTree);
  ULONG_PTR id = 0;
  const auto* set = tree ? static_cast<const FD_GLYPHSET*>(tree(dc.pdev, 0, font.fo.iFace, QFT_GLYPHSET, &id)) : nullptr;
  HGLYPH glyph = ch;
  if (set != nullptr) {
    const auto* runs = reinterpret_cast<const WCRUN*>(reinterpret_cast<const BYTE*>(set) + offsetof(FD_GLYPHSET, awcrun));
    for (ULONG r = 0; r < set->cRuns; ++r) {
      if (ch >= runs[r].wcLow && ch < runs[r].wcLow + runs[r].cGlyphs) {
        glyph = runs[r].phg ? runs[r].phg[ch - runs[r].wcLow] : ch;
        break;
      }
    }
  }
  GLYPHDATA data{};
  auto metrics = dc.renderer.Hook<PFN_DrvQueryFontData>(INDEX_DrvQueryFontData);
  *advance = metrics && metrics(dc.pdev, &font.fo, QFD_GLYPHANDBITMAP, glyph, &data, nullptr, 0) == 0
                 ? data.fxD / 16.0
                 : 0;
  return glyph;
}

}  // namespace plat::engine
