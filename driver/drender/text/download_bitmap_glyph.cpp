// A glyph downloaded as a bitmap (class 0): the engine's monochrome bits of
// the glyph, each row padded to 32 bits in the printer's character cell.
#include "text/download_fonts.h"
#include "textops/text_operators.h"

namespace {
constexpr DWORD kMaxCharData = 0xFFFF;  // the glyph's data length is 16 bits
}  // namespace

void DownloadBitmapGlyph(PDEV* pdev, GLYPHPOS* position, FONTOBJ* font, const char* name, WORD code) {
  GLYPHDATA* data = nullptr;
  if (FONTOBJ_cGetGlyphs(font, FO_GLYPHBITS, 1, &position->hg, reinterpret_cast<PVOID*>(&data)) == 0 ||
      data == nullptr)
    return;
  position->pgdf = &data->gdf;
  const GLYPHBITS* bits = data->gdf.pgb;
  if (bits == nullptr || bits->sizlBitmap.cx <= 0 || bits->sizlBitmap.cy <= 0) return;
  const ULONGLONG width = ULONGLONG(bits->sizlBitmap.cx), height = ULONGLONG(bits->sizlBitmap.cy);
  const ULONGLONG cell = (width + 31) / 32 * 32;
  const ULONGLONG length = height * (cell / 8);
  if (length > kMaxCharData || cell > 0xFFFF) return;
  XLBitmapGlyph glyph{};
  glyph.nLeft = SHORT(bits->ptlOrigin.x);
  glyph.nTop = SHORT(-bits->ptlOrigin.y);
  glyph.wCellWidth = WORD(cell);
  glyph.wHeight = WORD(height);
  glyph.wWidth = WORD(width);
  WriteXLReadChar(pdev, name, bits->aj, WORD(length), code, nullptr, &glyph, TRUE);
}
