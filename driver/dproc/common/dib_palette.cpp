// A logical palette from a DIB's colour table.
#include <cstddef>
#include <vector>

#include <dproc/ui_helpers.h>

namespace vx::dproc {

// Builds a palette from the colours behind a DIB header, sized by bit depth alone: 8 bits need all
// 256 table entries present. Other depths than 1, 4 and 8 read no colours. The caller owns the
// returned palette.
HPALETTE CreateDibPalette(const BITMAPINFOHEADER* header) {
  if (header == nullptr) return nullptr;
  WORD entries = 0;
  switch (header->biBitCount) {
    case 1: entries = 2; break;
    case 4: entries = 16; break;
    case 8: entries = 256; break;
    default: break;
  }
  std::vector<BYTE> block(sizeof(LOGPALETTE) + entries * sizeof(PALETTEENTRY));
  auto* palette = reinterpret_cast<LOGPALETTE*>(block.data());
  palette->palVersion = 0x300;
  palette->palNumEntries = entries;
  const auto* table = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(header) + 40);
  auto* out = reinterpret_cast<PALETTEENTRY*>(block.data() + offsetof(LOGPALETTE, palPalEntry));
  // Copied by member, since RGBQUAD stores blue first and PALETTEENTRY red first.
  for (WORD i = 0; i < entries; ++i) out[i] = PALETTEENTRY{table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue, 0};
  return CreatePalette(palette);
}

}  // namespace vx::dproc
