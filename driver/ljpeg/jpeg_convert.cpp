// Colour conversion. Pixel layouts, by depth and channel order:
//   16  little-endian word, bits 0-4 blue, 5-9 green, 10-14 red when blue comes
//       first, red and blue swapped otherwise; a 5-bit value c becomes c x 8;
//   24  B, G, R bytes when blue comes first, else R, G, B;
//   32  as 24 plus an ignored fourth byte.
// Colour becomes Y, Cb, Cr with 8-bit fixed-point factors of the JFIF
// conversion (0.299, 0.587, 0.114 as 77, 150, 29 / 256 and so on), each result
// limited to 0-255.
//
// Overflow budget: products of 8-bit values by factors below 256 sum below
// 2^17 in the plain form. The 16-bit lanes of the AVX2 form of 24-bit rows
// rewrite Cb and Cr to stay below 2^16 (see Convert16Pixels).
#include "jpeg_convert.h"

#include <vx/cpu_variants.h>

#if VX_CPU_VARIANTS
#include <immintrin.h>
#endif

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

template <int kBits, bool kBlueFirst>
inline void ConvertRowBody(const BYTE* __restrict p, int count, BYTE* __restrict y,
                           BYTE* __restrict cb, BYTE* __restrict cr) {
  for (int x = 0; x < count; ++x) {
    const Rgb c = ReadPixel<kBits, kBlueFirst>(p + x * (kBits / 8));
    ConvertRgb(c.r, c.g, c.b, y + x, cb + x, cr + x);
  }
}

template <int kBits, bool kBlueFirst>
inline void ConvertRowsBody(const BYTE* first, std::ptrdiff_t stride, int rows, int count, BYTE* y,
                            BYTE* cb, BYTE* cr, int plane_width) {
  for (int r = 0; r < rows; ++r) {
    ConvertRowBody<kBits, kBlueFirst>(first + r * stride, count, y + r * plane_width, cb + r * plane_width,
                                      cr + r * plane_width);
  }
}

#if VX_CPU_VARIANTS
// Byte shuffles that gather the bytes at `offset`, `offset` + 3, ... of 48
// bytes from their 16-byte piece `piece` (the other pieces' bytes become 0).
struct ChannelShuffles {
  alignas(16) signed char masks[3][3][16];  // by channel offset, by piece
};

constexpr ChannelShuffles MakeChannelShuffles() {
  ChannelShuffles s{};
  for (int offset = 0; offset < 3; ++offset) {
    for (int piece = 0; piece < 3; ++piece) {
      for (int j = 0; j < 16; ++j) {
        const int at = 3 * j + offset - 16 * piece;
        s.masks[offset][piece][j] = static_cast<signed char>(at >= 0 && at < 16 ? at : -128);
      }
    }
  }
  return s;
}
constexpr ChannelShuffles kChannelShuffles = MakeChannelShuffles();

inline void LoadShuffles(int offset, __m128i (&masks)[3]) {
  for (int piece = 0; piece < 3; ++piece)
    masks[piece] = _mm_load_si128(reinterpret_cast<const __m128i*>(kChannelShuffles.masks[offset][piece]));
}

__attribute__((target("avx2"))) inline __m256i Channel(const __m128i (&pieces)[3],
                                                       const __m128i (&masks)[3]) {
  const __m128i bytes =
      _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(pieces[0], masks[0]), _mm_shuffle_epi8(pieces[1], masks[1])),
                   _mm_shuffle_epi8(pieces[2], masks[2]));
  return _mm256_cvtepu8_epi16(bytes);
}

__attribute__((target("avx2"))) inline void Store16(BYTE* to, __m256i words) {
  const __m128i bytes = _mm_packus_epi16(_mm256_castsi256_si128(words), _mm256_extracti128_si256(words, 1));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to), bytes);
}

// Sixteen 24-bit pixels in 16-bit lanes, giving the plain form's integers:
//   Y  = (77 r + 150 g + 29 b + 128) >> 8, below 2^16 as it stands;
//   Cb = (64 b + ((32896 - 43 r - 85 g) >> 1)) >> 7, which is the plain
//        ((128 b - 43 r - 85 g + 128) >> 8) + 128: adding 128 x 256 before the
//        shift makes the sum positive, and halving it first drops only a half
//        that cannot carry into the next multiple of 128; the sums stay at or
//        below 2^15;
//   Cr likewise with r, 107 g and 21 b.
// Cb and Cr may reach 256, which the final saturating pack limits to 255.
__attribute__((target("avx2"))) inline __m256i times(__m256i v, short factor) {
  return _mm256_mullo_epi16(v, _mm256_set1_epi16(factor));
}

template <bool kBlueFirst>
__attribute__((target("avx2"))) inline void Convert16Pixels(const BYTE* p, const __m128i (&shuffles)[3][3],
                                                            BYTE* y, BYTE* cb, BYTE* cr) {
  const __m128i pieces[3] = {_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16)),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32))};
  const __m256i first = Channel(pieces, shuffles[0]);
  const __m256i g = Channel(pieces, shuffles[1]);
  const __m256i third = Channel(pieces, shuffles[2]);
  const __m256i r = kBlueFirst ? third : first;
  const __m256i b = kBlueFirst ? first : third;
  const __m256i bias = _mm256_set1_epi16(static_cast<short>(32896));
  const __m256i luma = _mm256_add_epi16(_mm256_add_epi16(times(r, 77), times(g, 150)),
                                        _mm256_add_epi16(times(b, 29), _mm256_set1_epi16(128)));
  const __m256i blue = _mm256_sub_epi16(bias, _mm256_add_epi16(times(r, 43), times(g, 85)));
  const __m256i red = _mm256_sub_epi16(bias, _mm256_add_epi16(times(g, 107), times(b, 21)));
  Store16(y, _mm256_srli_epi16(luma, 8));
  Store16(cb, _mm256_srli_epi16(_mm256_add_epi16(_mm256_slli_epi16(b, 6), _mm256_srli_epi16(blue, 1)), 7));
  Store16(cr, _mm256_srli_epi16(_mm256_add_epi16(_mm256_slli_epi16(r, 6), _mm256_srli_epi16(red, 1)), 7));
}

template <bool kBlueFirst>
inline void ConvertRows24Avx2(const BYTE* first, std::ptrdiff_t stride, int rows, int count, BYTE* y,
                              BYTE* cb, BYTE* cr, int plane_width) {
  __m128i shuffles[3][3];
  for (int offset = 0; offset < 3; ++offset) LoadShuffles(offset, shuffles[offset]);
  for (int r = 0; r < rows; ++r) {
    const BYTE* p = first + r * stride;
    const int at = r * plane_width;
    int x = 0;
    for (; x + 16 <= count; x += 16) Convert16Pixels<kBlueFirst>(p + 3 * x, shuffles, y + at + x, cb + at + x, cr + at + x);
    ConvertRowBody<24, kBlueFirst>(p + 3 * x, count - x, y + at + x, cb + at + x, cr + at + x);
  }
}

// The variants are called, not taken by address: the compiler binds the
// loader's pick at a call.
VX_CPU_BASELINE void ConvertRows24ForCpu(const BYTE* first, std::ptrdiff_t stride, int rows, int count,
                                         BYTE* y, BYTE* cb, BYTE* cr, int plane_width, bool blue_first) {
  if (blue_first) {
    ConvertRowsBody<24, true>(first, stride, rows, count, y, cb, cr, plane_width);
  } else {
    ConvertRowsBody<24, false>(first, stride, rows, count, y, cb, cr, plane_width);
  }
}
VX_CPU_AVX2 void ConvertRows24ForCpu(const BYTE* first, std::ptrdiff_t stride, int rows, int count, BYTE* y,
                                     BYTE* cb, BYTE* cr, int plane_width, bool blue_first) {
  if (blue_first) {
    ConvertRows24Avx2<true>(first, stride, rows, count, y, cb, cr, plane_width);
  } else {
    ConvertRows24Avx2<false>(first, stride, rows, count, y, cb, cr, plane_width);
  }
}
void ConvertRows24Bgr(const BYTE* first, std::ptrdiff_t stride, int rows, int count, BYTE* y, BYTE* cb, BYTE* cr,
                      int plane_width) {
  ConvertRows24ForCpu(first, stride, rows, count, y, cb, cr, plane_width, true);
}
void ConvertRows24Rgb(const BYTE* first, std::ptrdiff_t stride, int rows, int count, BYTE* y, BYTE* cb, BYTE* cr,
                      int plane_width) {
  ConvertRows24ForCpu(first, stride, rows, count, y, cb, cr, plane_width, false);
}
#else
void ConvertRows24Bgr(const BYTE* first, std::ptrdiff_t stride, int rows, int count, BYTE* y, BYTE* cb, BYTE* cr,
                      int plane_width) {
  ConvertRowsBody<24, true>(first, stride, rows, count, y, cb, cr, plane_width);
}
void ConvertRows24Rgb(const BYTE* first, std::ptrdiff_t stride, int rows, int count, BYTE* y, BYTE* cb, BYTE* cr,
                      int plane_width) {
  ConvertRowsBody<24, false>(first, stride, rows, count, y, cb, cr, plane_width);
}
#endif

VX_CPU_CLONES void ConvertRows16Bgr(const BYTE* first, std::ptrdiff_t stride, int rows, int count, BYTE* y, BYTE* cb,
                                BYTE* cr, int plane_width) {
  ConvertRowsBody<16, true>(first, stride, rows, count, y, cb, cr, plane_width);
}
VX_CPU_CLONES void ConvertRows16Rgb(const BYTE* first, std::ptrdiff_t stride, int rows, int count, BYTE* y, BYTE* cb,
                                BYTE* cr, int plane_width) {
  ConvertRowsBody<16, false>(first, stride, rows, count, y, cb, cr, plane_width);
}
VX_CPU_CLONES void ConvertRows32Bgr(const BYTE* first, std::ptrdiff_t stride, int rows, int count, BYTE* y, BYTE* cb,
                                BYTE* cr, int plane_width) {
  ConvertRowsBody<32, true>(first, stride, rows, count, y, cb, cr, plane_width);
}
VX_CPU_CLONES void ConvertRows32Rgb(const BYTE* first, std::ptrdiff_t stride, int rows, int count, BYTE* y, BYTE* cb,
                                BYTE* cr, int plane_width) {
  ConvertRowsBody<32, false>(first, stride, rows, count, y, cb, cr, plane_width);
}

}  // namespace

ConvertRowsFn SelectConvertRows(int bits_per_pixel, bool blue_first) {
  switch (bits_per_pixel) {
    case 16:
      return blue_first ? ConvertRows16Bgr : ConvertRows16Rgb;
    case 24:
      return blue_first ? ConvertRows24Bgr : ConvertRows24Rgb;
    default:
      return blue_first ? ConvertRows32Bgr : ConvertRows32Rgb;
  }
}

}  // namespace vx::jpeg
