// Fetch with colour conversion and edge replication (`Jpeg_FetchMcu`).
//
// The raster is bottom-up: picture row y (0 at the top) starts at byte
// stride x (height - 1 - y). Pixel layouts, by depth and channel order:
//   8   grey byte (Y);
//   16  little-endian word, bits 0-4 blue, 5-9 green, 10-14 red when blue comes
//       first, red and blue swapped otherwise; a 5-bit value c becomes c x 8;
//   24  B, G, R bytes when blue comes first, else R, G, B;
//   32  as 24 plus an ignored fourth byte.
// Colour becomes Y, Cb, Cr with 8-bit fixed-point factors of the JFIF
// conversion (0.299, 0.587, 0.114 as 77, 150, 29 / 256 and so on), each result
// limited to 0-255.
//
// Edges: columns past the width repeat the converted last pixel of the row;
// rows past the height repeat the MCU's previous row. Before a row is read, the
// MCU's part of it must lie inside the pixel buffer (the grey fetch refuses a
// row that starts at or past the buffer's end, and its reads past the end
// fail like any byte read).
//
// Overflow budget: products of 8-bit values by factors below 256 sum below
// 2^17; byte offsets are 64-bit (stride up to 2^18 times height up to 2^16).
#include "jpeg_fetch.h"

#include <algorithm>
#include <cstring>

#include "jpeg_status.h"
#include <vx/cpu_variants.h>

namespace vx::jpeg {
namespace {

inline BYTE Limit(int v) { return static_cast<BYTE>(v < 0 ? 0 : (v > 255 ? 255 : v)); }

inline void ConvertRgb(int r, int g, int b, BYTE* y, BYTE* cb, BYTE* cr) {
  *y = Limit((77 * r + 150 * g + 29 * b + 128) >> 8);
  *cb = Limit(((128 * b - 43 * r - 85 * g + 128) >> 8) + 128);
  *cr = Limit(((128 * r - 107 * g - 21 * b + 128) >> 8) + 128);
}

struct Rgb {
  int r, g, b;
};

template <int kBits, bool kBlueFirst>
inline Rgb ReadPixel(const BYTE* p) {
  if constexpr (kBits == 16) {
    const unsigned word = p[0] | (p[1] << 8);
    const int low = (word & 0x1F) * 8, mid = ((word >> 5) & 0x1F) * 8,
              high = ((word >> 10) & 0x1F) * 8;
    return kBlueFirst ? Rgb{high, mid, low} : Rgb{low, mid, high};
  } else {
    return kBlueFirst ? Rgb{p[2], p[1], p[0]} : Rgb{p[0], p[1], p[2]};
  }
}

// Converts `count` pixels of one source row into the three planes.
template <int kBits, bool kBlueFirst>
inline void ConvertRowBody(const BYTE* __restrict p, int count, BYTE* __restrict y,
                           BYTE* __restrict cb, BYTE* __restrict cr) {
  for (int x = 0; x < count; ++x) {
    const Rgb c = ReadPixel<kBits, kBlueFirst>(p + x * (kBits / 8));
    ConvertRgb(c.r, c.g, c.b, y + x, cb + x, cr + x);
  }
}

using ConvertRowFn = void (*)(const BYTE*, int, BYTE*, BYTE*, BYTE*);
VX_CPU_CLONES void ConvertRow16Bgr(const BYTE* p, int n, BYTE* y, BYTE* cb, BYTE* cr) {
  ConvertRowBody<16, true>(p, n, y, cb, cr);
}
VX_CPU_CLONES void ConvertRow16Rgb(const BYTE* p, int n, BYTE* y, BYTE* cb, BYTE* cr) {
  ConvertRowBody<16, false>(p, n, y, cb, cr);
}
VX_CPU_CLONES void ConvertRow24Bgr(const BYTE* p, int n, BYTE* y, BYTE* cb, BYTE* cr) {
  ConvertRowBody<24, true>(p, n, y, cb, cr);
}
VX_CPU_CLONES void ConvertRow24Rgb(const BYTE* p, int n, BYTE* y, BYTE* cb, BYTE* cr) {
  ConvertRowBody<24, false>(p, n, y, cb, cr);
}
VX_CPU_CLONES void ConvertRow32Bgr(const BYTE* p, int n, BYTE* y, BYTE* cb, BYTE* cr) {
  ConvertRowBody<32, true>(p, n, y, cb, cr);
}
VX_CPU_CLONES void ConvertRow32Rgb(const BYTE* p, int n, BYTE* y, BYTE* cb, BYTE* cr) {
  ConvertRowBody<32, false>(p, n, y, cb, cr);
}

template <int kBits, bool kBlueFirst>
constexpr ConvertRowFn kConvertRow = kBits == 16 ? (kBlueFirst ? ConvertRow16Bgr : ConvertRow16Rgb)
                                     : kBits == 24
                                         ? (kBlueFirst ? ConvertRow24Bgr : ConvertRow24Rgb)
                                         : (kBlueFirst ? ConvertRow32Bgr : ConvertRow32Rgb);

inline ULONGLONG RowOffset(const JpegEncoderState& s, DWORD y) {
  return static_cast<ULONGLONG>(s.stride) * (s.height - 1 - y);
}

// Rows past the height repeat the row above them.
inline int RowsInside(const JpegEncoderState& s, DWORD y0) {
  return static_cast<int>(std::min<ULONGLONG>(s.mcu_height, s.height - y0));
}

template <int kBits, bool kBlueFirst>
bool FetchColour(const JpegEncoderState& s, DWORD column, DWORD mcu_row, JpegMcuBuffer* mcu) {
  constexpr int kBytes = kBits / 8;
  const int w = s.mcu_width;
  const DWORD x0 = column * w, y0 = mcu_row * s.mcu_height;
  const int inside = static_cast<int>(std::min<DWORD>(w, s.width - x0));
  const int rows = RowsInside(s, y0);
  BYTE* ys = mcu->planes[0];
  BYTE* cbs = mcu->planes[1];
  BYTE* crs = mcu->planes[2];
  for (int r = 0; r < rows; ++r) {
    const ULONGLONG offset = RowOffset(s, y0 + r) + static_cast<ULONGLONG>(x0) * kBytes;
    if (!InputRangeInside(s.in, offset, static_cast<ULONGLONG>(inside) * kBytes)) return false;
    BYTE* y = ys + r * w;
    BYTE* cb = cbs + r * w;
    BYTE* cr = crs + r * w;
    kConvertRow<kBits, kBlueFirst>(s.in.data + offset, inside, y, cb, cr);
    for (int x = inside; x < w; ++x) {
      y[x] = y[inside - 1];
      cb[x] = cb[inside - 1];
      cr[x] = cr[inside - 1];
    }
  }
  for (int r = rows; r < s.mcu_height; ++r) {
    for (int plane = 0; plane < 3; ++plane) {
      std::memcpy(mcu->planes[plane] + r * w, mcu->planes[plane] + (r - 1) * w, w);
    }
  }
  return true;
}

bool FetchGrey(const JpegEncoderState& s, DWORD column, DWORD mcu_row, JpegMcuBuffer* mcu) {
  const DWORD x0 = column * 8, y0 = mcu_row * 8;
  const int inside = static_cast<int>(std::min<DWORD>(8, s.width - x0));
  const int rows = RowsInside(s, y0);
  BYTE* block = mcu->blocks[0];
  for (int r = 0; r < rows; ++r) {
    const ULONGLONG offset = RowOffset(s, y0 + r) + x0;
    if (offset >= s.in.size) return false;
    if (!InputRangeInside(s.in, offset, inside)) return false;
    std::memcpy(block + 8 * r, s.in.data + offset, inside);
    std::memset(block + 8 * r + inside, block[8 * r + inside - 1], 8 - inside);
  }
  for (int r = rows; r < 8; ++r) std::memcpy(block + 8 * r, block + 8 * (r - 1), 8);
  return true;
}

}  // namespace

JpegFetchFn SelectFetch(int bits_per_pixel, bool blue_first) {
  switch (bits_per_pixel) {
    case 8:
      return FetchGrey;
    case 16:
      return blue_first ? FetchColour<16, true> : FetchColour<16, false>;
    case 24:
      return blue_first ? FetchColour<24, true> : FetchColour<24, false>;
    default:
      return blue_first ? FetchColour<32, true> : FetchColour<32, false>;
  }
}

}  // namespace vx::jpeg
