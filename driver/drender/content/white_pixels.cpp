// The white test of pixels: rows of any depth and whole direct-colour images.
#include <cstdlib>
#include <cstring>

#include "content/page_content.h"

bool IsWhiteTriple(const BYTE* bytes) {
  for (const auto& white : kWhiteTriples)
    if (std::memcmp(bytes, white, 3) == 0) return true;
  return false;
}

namespace {

bool IsWhitePixel(const BYTE* pixel, int bpp) {
  if (bpp == 16) return (pixel[0] | (pixel[1] << 8)) == 0x7FFF;
  return IsWhiteTriple(pixel);  // 24 bits, or the first three bytes of 32
}

// Any pixel of `count` at `bpp` (16, 24 or 32) that is not white.
bool HasNonWhitePixel(const BYTE* pixels, DWORD count, int bpp) {
  const DWORD step = DWORD(bpp) / 8;
  for (DWORD i = 0; i < count; ++i)
    if (!IsWhitePixel(pixels + i * step, bpp)) return true;
  return false;
}

}  // namespace

int IsNonWhiteRow(const PDEV*, const BYTE* row, int bpp, DWORD bits) {
  if (row == nullptr) return 0;
  if (bpp <= 15) {
    for (DWORD i = 0; i < bits / 8; ++i)
      if (!IsWhiteByte(row[i])) return 1;
    return 0;
  }
  if (bpp != 16 && bpp != 24 && bpp != 32) return 0;
  return HasNonWhitePixel(row, bits / DWORD(bpp), bpp) ? 1 : 0;
}

int IsNonWhiteImage(const PDEV*, const JpegEncodeParams* image, int bpp) {
  if (image == nullptr || image->pbPixels == nullptr) return 0;
  if (bpp != 16 && bpp != 24 && bpp != 32) return 0;
  const DWORD stride = DWORD(std::labs(image->lStride));
  const DWORD row_bytes = image->dwWidth * DWORD(bpp / 8);
  for (DWORD y = 0; y < image->dwHeight; ++y) {
    const unsigned long long start = 1ull * y * stride;
    if (start + row_bytes > image->cbPixels) break;  // the rest lies outside the buffer
    if (HasNonWhitePixel(image->pbPixels + start, image->dwWidth, bpp)) return 1;
  }
  return 0;
}
