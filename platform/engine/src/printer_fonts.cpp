// The font realisations of a printer DC. A face at one size, angle and
// simulation is realised once and kept until the DC is deleted or reset, so
// that the renderer sees the same FONTOBJ and iUniq on every call and may
// keep its own data with it; DrvDestroyFont lets the renderer free that
// data before the realisation goes. A font description drawn before finds
// its realisation again without a second face lookup.
#include <algorithm>

#include <plat/gdi_test.h>

#include "printer.h"

namespace plat::engine {
namespace {

// The face file and face index that the gdi area's face lookup chooses for `font`.
FontFace LookUpFace(const print::Font& font) {
  LOGFONTW log{};
  log.lfHeight = -font.pixels;
  log.lfWeight = font.bold ? 700 : 400;
  log.lfItalic = font.italic ? 1 : 0;
  log.lfCharSet = font.charSet;
  const size_t n = std::min<size_t>(font.face.size(), LF_FACESIZE - 1);
  std::copy_n(font.face.data(), n, log.lfFaceName);
  HDC screen = CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr);
  HFONT hfont = CreateFontIndirectW(&log);
  HGDIOBJ old = SelectObject(screen, hfont);
  FontFace face = FontFaceOf(screen);
  SelectObject(screen, old);
  DeleteObject(hfont);
  DeleteDC(screen);
  return face;
}

// The realisation of the face the lookup chooses for `font`, made on first use.
FontImpl* RealiseFontFace(PrinterDc& dc, const print::Font& font) {
  const FontFace face = LookUpFace(font);
  if (face.file.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  const BYTE char_set = font.charSet == DEFAULT_CHARSET ? BYTE(ANSI_CHARSET) : font.charSet;
  const FontRequest request{face.file,   face.index, double(font.pixels), font.angle, font.bold,
                            font.italic, char_set,   face.family};
  auto found = dc.fonts.find(request);
  if (found != dc.fonts.end()) return found->second.get();
  const SIZE dpi{static_cast<LONG>(dc.gdiInfo.ulLogPixelsX), static_cast<LONG>(dc.gdiInfo.ulLogPixelsY)};
  auto made = OpenFont(request, dpi);
  if (!made) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  FontImpl* realised = (dc.fonts[request] = std::move(made)).get();
  if (auto glyph_mode = dc.renderer.Hook<PFN_DrvGetGlyphMode>(INDEX_DrvGetGlyphMode)) glyph_mode(dc.pdev, &realised->fo);
  return realised;
}

}  // namespace

FontImpl* RealiseFont(PrinterDc& dc, const print::Font& font) {
  const FontDescription description{font.face, font.pixels, font.angle, font.bold, font.italic, font.charSet};
  if (auto known = dc.realisedFor.find(description); known != dc.realisedFor.end()) return known->second;
  FontImpl* realised = RealiseFontFace(dc, font);
  if (realised) dc.realisedFor.emplace(description, realised);
  return realised;
}

void DestroyFonts(PrinterDc& dc) {
  auto destroy = dc.renderer.Hook<PFN_DrvDestroyFont>(INDEX_DrvDestroyFont);
  for (auto& [request, font] : dc.fonts)
    if (destroy) destroy(&font->fo);
  dc.realisedFor.clear();
  dc.fonts.clear();
}

}  // namespace plat::engine
