// Fetch with colour conversion and edge replication (`Jpeg_FetchMcu`).
//
// The raster is bottom-up: picture row y (0 at the top) starts at byte
// stride x (height - 1 - y). Grey pixels are one byte (Y); colour pixels of 16,
// 24 and 32 bits are converted to Y, Cb and Cr by jpeg_convert.cpp.
//
// Edges: columns past the width repeat the converted last pixel of the row;
// rows past the height repeat the MCU's previous row. Before a row is read, the
// MCU's part of it must lie inside the pixel buffer (the grey fetch refuses a
// row that starts at or past the buffer's end, and its reads past the end
// fail like any byte read).
//
// Overflow budget: byte offsets are 64-bit (stride up to 2^18 times height up
// to 2^16).
#include "jpeg_fetch.h"

#include <algorithm>
#include <cstring>

#include "jpeg_status.h"

namespace vx::jpeg {
namespace {

inline ULONGLONG RowOffset(const JpegEncoderState& s, DWORD y) {
  return static_cast<ULONGLONG>(s.stride) * (s.height - 1 - y);
}

// Rows past the height repeat the row above them.
inline int RowsInside(const JpegEncoderState& s, DWORD y0) {
  return static_cast<int>(std::min<ULONGLONG>(s.mcu_height, s.height - y0));
}

constexpr int kPrefetchMcus = 4;

template <int kBits>
bool FetchColour(const JpegEncoderState& s, DWORD column, DWORD mcu_row, JpegMcuBuffer* mcu) {
  constexpr int kBytes = kBits / 8;
  const int w = s.mcu_width;
  const DWORD x0 = column * w, y0 = mcu_row * s.mcu_height;
  const int inside = static_cast<int>(std::min<DWORD>(w, s.width - x0));
  const int rows = RowsInside(s, y0);
  BYTE* ys = mcu->planes[0];
  BYTE* cbs = mcu->planes[1];
  BYTE* crs = mcu->planes[2];
  // The rows lie bottom-up between the first row's part and the last one's:
  // when both are inside the pixel buffer, so are the others.
  const ULONGLONG length = static_cast<ULONGLONG>(inside) * kBytes;
  const ULONGLONG first = RowOffset(s, y0) + static_cast<ULONGLONG>(x0) * kBytes;
  const ULONGLONG last = RowOffset(s, y0 + rows - 1) + static_cast<ULONGLONG>(x0) * kBytes;
  if (!InputRangeInside(s.in, first, length) || !InputRangeInside(s.in, last, length)) return false;
  // The MCUs walk sixteen rows side by side, too many streams for the
  // processor to foresee: ask for each row's part of a later MCU now.
  for (int r = 0; r < rows; ++r) {
    const ULONGLONG ahead = first - static_cast<ULONGLONG>(r) * s.stride + kPrefetchMcus * w * kBytes;
    if (ahead < s.in.size) __builtin_prefetch(s.in.data + ahead);
  }
  s.convert(s.in.data + first, -static_cast<std::ptrdiff_t>(s.stride), rows, inside, ys, cbs, crs, w);
  for (int r = 0; r < rows; ++r) {
    BYTE* y = ys + r * w;
    BYTE* cb = cbs + r * w;
    BYTE* cr = crs + r * w;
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

JpegFetchFn SelectFetch(int bits_per_pixel) {
  switch (bits_per_pixel) {
    case 8:
      return FetchGrey;
    case 16:
      return FetchColour<16>;
    case 24:
      return FetchColour<24>;
    default:
      return FetchColour<32>;
  }
}

}  // namespace vx::jpeg
