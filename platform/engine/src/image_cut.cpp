// Cutting an image call to the drawable window, and the copy of a source
// part whose pixels are repeated so that none reaches past the 16-bit range.
#include "image_cut.h"

#include <algorithm>
#include <cstring>

#include "objects.h"

namespace plat::engine {
namespace {

// The colour of pixel (x, y), y counted from the top, as blue-green-red bytes.
RGBQUAD PixelOf(const BITMAPINFO* info, const BYTE* bits, LONG x, LONG y) {
  const BITMAPINFOHEADER& h = info->bmiHeader;
  const LONG height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  const LONG stride = (h.biWidth * h.biBitCount + 31) / 32 * 4;
  const BYTE* row = bits + size_t(h.biHeight < 0 ? y : height - 1 - y) * size_t(stride);
  const DWORD table = h.biClrUsed ? h.biClrUsed : 1u << std::min<WORD>(h.biBitCount, 8);
  auto entry = [&](DWORD i) { return i < table ? info->bmiColors[i] : RGBQUAD{0, 0, 0, 0}; };
  switch (h.biBitCount) {
    case 1: return entry((row[x / 8] >> (7 - x % 8)) & 1);
    case 4: return entry((row[x / 2] >> (x % 2 ? 0 : 4)) & 15);
    case 8: return entry(row[x]);
    case 24: return RGBQUAD{row[x * 3], row[x * 3 + 1], row[x * 3 + 2], 0};
    default: return RGBQUAD{row[x * 4], row[x * 4 + 1], row[x * 4 + 2], 0};
  }
}

bool Readable(const BITMAPINFO* info) {
  if (!info) return false;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  const WORD b = h.biBitCount;
  const bool table_fits = b > 8 || h.biClrUsed == 0 || h.biClrUsed <= (1u << b);
  return (b == 1 || b == 4 || b == 8 || b == 24 || b == 32) && h.biCompression == BI_RGB && h.biWidth > 0 &&
         h.biHeight != 0 && table_fits;
}

// The part (in split pixels, any direction) as a top-down 32-bit DIB; the
// part then covers the copy in the same directions.
void SplitCopy(const print::SourceImage& in, RECT part, SIZE split, CutImage& out) {
  const LONG left = std::min(part.left, part.right), top = std::min(part.top, part.bottom);
  const LONG width = std::abs(part.right - part.left), height = std::abs(part.bottom - part.top);
  out.info.assign(sizeof(BITMAPINFOHEADER), 0);
  auto* h = reinterpret_cast<BITMAPINFOHEADER*>(out.info.data());
  h->biSize = sizeof(BITMAPINFOHEADER);
  h->biWidth = width;
  h->biHeight = -height;
  h->biPlanes = 1;
  h->biBitCount = 32;
  h->biCompression = BI_RGB;
  out.bits.resize(size_t(width) * size_t(height) * 4);
  const auto* source = static_cast<const BYTE*>(in.bits);
  for (LONG y = 0; y < height; ++y)
    for (LONG x = 0; x < width; ++x) {
      const RGBQUAD c = PixelOf(in.info, source, (left + x) / split.cx, (top + y) / split.cy);
      std::memcpy(&out.bits[(size_t(y) * size_t(width) + size_t(x)) * 4], &c, 4);
    }
  out.source.info = reinterpret_cast<const BITMAPINFO*>(out.info.data());
  out.source.bits = out.bits.data();
  out.source.part = RECT{part.left - left, part.top - top, part.right - left, part.bottom - top};
}

}  // namespace

bool CutImageToWindow(const RECT& target, const print::SourceImage& in, const RECTL& window, CutImage& out) {
  out.target = target;
  out.source = in;
  const bool inside = Inside(window, POINT{target.left, target.top}) && Inside(window, POINT{target.right, target.bottom});
  if (inside || !Readable(in.info) || !in.bits) return true;
  StretchCut cut;
  if (!CutStretch(target, in.part, window, cut)) return false;
  out.target = cut.target;
  if (cut.split.cx == 1 && cut.split.cy == 1)
    out.source.part = cut.part;
  else
    SplitCopy(in, cut.part, cut.split, out);
  return true;
}

}  // namespace plat::engine
