// Reading and writing single pixels of the engine's bitmap surfaces.
#include "eng_pixels.h"

namespace plat::engine {

// Turns a pixel value into its bits in a surface row and back, by the surface's format, and
// answers the bounds and clip questions that come before such an access. Reading and writing both
// find the row as y times lDelta in ptrdiff_t, so a negative stride walks back from pvScan0.
// Neither checks its coordinates, so callers settle HasPixels and the bounds first.
ULONG ReadPixel(const SURFOBJ& s, LONG x, LONG y) {
  const BYTE* row = static_cast<const BYTE*>(s.pvScan0) + static_cast<ptrdiff_t>(y) * s.lDelta;
  switch (s.iBitmapFormat) {
    case BMF_1BPP: return (row[x / 8] >> (7 - x % 8)) & 1;
    case BMF_4BPP: return (x % 2 ? row[x / 2] : row[x / 2] >> 4) & 0xF;
    case BMF_8BPP: return row[x];
    case BMF_24BPP: return ULONG(row[x * 3 + 2]) | ULONG(row[x * 3 + 1]) << 8 | ULONG(row[x * 3]) << 16;
    case BMF_32BPP: return ULONG(row[x * 4 + 2]) | ULONG(row[x * 4 + 1]) << 8 | ULONG(row[x * 4]) << 16;
    default: return 0;
  }
}

void WritePixel(SURFOBJ& s, LONG x, LONG y, ULONG v) {
  BYTE* row = static_cast<BYTE*>(s.pvScan0) + static_cast<ptrdiff_t>(y) * s.lDelta;
  switch (s.iBitmapFormat) {
    case BMF_1BPP: {
      // The leftmost pixel is the highest bit: x = 10 falls in byte 1 under mask 0x20.
      const BYTE bit = BYTE(0x80 >> (x % 8));
      row[x / 8] = BYTE(v & 1 ? row[x / 8] | bit : row[x / 8] & ~bit);
      break;
    }
    case BMF_4BPP:
      row[x / 2] = BYTE(x % 2 ? (row[x / 2] & 0xF0) | (v & 0xF) : (row[x / 2] & 0x0F) | (v & 0xF) << 4);
      break;
    case BMF_8BPP: row[x] = BYTE(v); break;
    case BMF_24BPP:
    case BMF_32BPP: {
      const int n = s.iBitmapFormat == BMF_24BPP ? 3 : 4;
      // On 32 bits the fourth byte is not written and keeps what it held.
      row[x * n] = BYTE(v >> 16);
      row[x * n + 1] = BYTE(v >> 8);
      row[x * n + 2] = BYTE(v);
      break;
    }
  }
}

ULONG PixelBits(ULONG format) {
  switch (format) {
    case BMF_1BPP: return 0x1;
    case BMF_4BPP: return 0xF;
    case BMF_8BPP: return 0xFF;
    case BMF_24BPP:
    case BMF_32BPP: return 0xFFFFFF;
    default: return 0;
  }
}

bool Clipped(CLIPOBJ* clip, LONG x, LONG y) {
  if (!clip || clip->iDComplexity == DC_TRIVIAL) return false;
  // Right and bottom edges lie outside a rectangle, and an empty list clips every pixel.
  for (const RECTL& r : Impl(clip)->rects)
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return false;
  return true;
}

bool HasPixels(const SURFOBJ* s) { return s && s->iType == STYPE_BITMAP && s->pvScan0; }

bool Inside(const SURFOBJ& s, LONG x, LONG y) {
  return x >= 0 && y >= 0 && x < s.sizlBitmap.cx && y < s.sizlBitmap.cy;
}

RECTL Ordered(const RECTL& r) {
  return RECTL{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
               std::max(r.top, r.bottom)};
}

}  // namespace plat::engine
