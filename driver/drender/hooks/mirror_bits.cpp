// MirrorBitmapBits and the mirrored source of the stretching hooks.
#include <cstdlib>
#include <cstring>

#include <plat/memory.h>

#include "hooks/drawing_hooks.h"
#include "image/pixel_rows.h"

namespace {

// Pixels narrower than a byte are packed from the high bits down: at 1 bpp, x = 10 is bit 5 of
// byte 1. Wider ones are gathered lowest byte first, the order WritePixel puts them back in.
ULONG ReadPixel(const BYTE* row, LONG x, ULONG bpp) {
  if (bpp == 1) return (row[x / 8] >> (7 - x % 8)) & 1;
  if (bpp == 4) return x % 2 ? row[x / 2] & 0x0F : row[x / 2] >> 4;
  ULONG v = 0;
  for (ULONG i = 0; i < bpp / 8; ++i) v |= ULONG(row[size_t(x) * (bpp / 8) + i]) << (8 * i);
  return v;
}

// Narrow pixels are ORed in, so the row must start zeroed; MirrorBitmapBits allocates it that way.
void WritePixel(BYTE* row, LONG x, ULONG bpp, ULONG v) {
  if (bpp == 1) {
    if (v) row[x / 8] |= BYTE(0x80 >> (x % 8));
  } else if (bpp == 4) {
    row[x / 2] |= x % 2 ? BYTE(v & 0x0F) : BYTE((v & 0x0F) << 4);
  } else {
    for (ULONG i = 0; i < bpp / 8; ++i) row[size_t(x) * (bpp / 8) + i] = BYTE(v >> (8 * i));
  }
}

// One row with its pixels in reverse order; whole bytes of 8-bit and wider
// pixels are moved as they are.
void ReverseRow(const BYTE* from, BYTE* to, LONG width, ULONG bpp) {
  if (bpp >= 8) {
    const size_t n = bpp / 8;
    for (LONG x = 0; x < width; ++x) std::memcpy(to + size_t(width - 1 - x) * n, from + size_t(x) * n, n);
    return;
  }
  for (LONG x = 0; x < width; ++x) WritePixel(to, width - 1 - x, bpp, ReadPixel(from, x, bpp));
}

}  // namespace

BYTE* MirrorBitmapBits(const BYTE* bits, LONG width, LONG height, ULONG format, LONG stride, ULONG flags,
                       ULONG* spare_bits) {
  if (spare_bits != nullptr) *spare_bits = 0;
  const ULONG bpp = ULONG(BitsOfFormat(format));
  if (bits == nullptr || bpp == 0 || (flags & (MIRROR_TOP_BOTTOM | MIRROR_LEFT_RIGHT)) == 0) return nullptr;
  const size_t row_bytes = size_t(std::labs(stride));
  const LONG rows = height < 0 ? -height : height;
  // A row must hold all its pixels, or the loops below would run past it: 10 pixels of 1 bpp need
  // a stride of at least 2 bytes.
  if (width <= 0 || rows == 0 || row_bytes * 8 < size_t(width) * bpp) return nullptr;
  auto* out = static_cast<BYTE*>(GlobalAlloc(GPTR, row_bytes * size_t(rows)));
  if (out == nullptr) return nullptr;
  const bool top_bottom = flags & MIRROR_TOP_BOTTOM, left_right = flags & MIRROR_LEFT_RIGHT;
  const size_t pixel_bytes = (size_t(width) * bpp + 7) / 8;
  for (LONG k = 0; k < rows; ++k) {
    // Memory row k is image row rows - 1 - k of a bottom-up surface.
    const LONG image_row = rows - 1 - k;
    // With 4 rows, k = 0 is image row 3, taken from source row 0 when flipping top to bottom and
    // from row 3 otherwise. A vertical flip therefore keeps the rows in the source's order and
    // leaves the reversal to the bottom-up layout.
    const LONG source_row = top_bottom ? rows - 1 - image_row : image_row;
    // The signed stride walks backwards in memory from the first row when the source is bottom-up.
    const BYTE* from = bits + ptrdiff_t(source_row) * stride;
    BYTE* to = out + size_t(k) * row_bytes;
    if (left_right) {
      ReverseRow(from, to, width, bpp);
    } else {
      std::memcpy(to, from, pixel_bytes);
      // Clears the bits after the last pixel: 10 pixels of 1 bpp fill 2 bytes, and the mask 0xC0
      // keeps the top two bits of the second.
      if (size_t(width) * bpp % 8) to[pixel_bytes - 1] &= BYTE(0xFF << (8 - size_t(width) * bpp % 8));
    }
  }
  if (left_right && spare_bits != nullptr) *spare_bits = ULONG(row_bytes * 8 - size_t(width) * bpp);
  return out;
}

// The surface draws on bits_, so it goes before the memory does. This also frees a copy whose
// surface could not be made.
MirroredSource::~MirroredSource() {
  if (surface_ != nullptr) EngDeleteSurface(surface_->hsurf);
  if (bits_ != nullptr) GlobalFree(bits_);
}

BOOL MirroredSource::Make(SURFOBJ* source, ULONG flags) {
  if (source == nullptr || source->pvScan0 == nullptr) return FALSE;
  bits_ = MirrorBitmapBits(static_cast<const BYTE*>(source->pvScan0), source->sizlBitmap.cx, source->sizlBitmap.cy,
                           source->iBitmapFormat, source->lDelta, flags, nullptr);
  if (bits_ == nullptr) return FALSE;
  // Negative whatever the source's sign, because the copy is laid out bottom-up: 40 and -40 both
  // give -40.
  const LONG stride = source->lDelta < 0 ? source->lDelta : -source->lDelta;
  HBITMAP bitmap = EngCreateBitmap(source->sizlBitmap, stride, source->iBitmapFormat, 0, bits_);
  surface_ = bitmap != nullptr ? EngLockSurface(reinterpret_cast<HSURF>(bitmap)) : nullptr;
  return surface_ != nullptr;
}
