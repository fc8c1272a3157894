// Forward DCT (`Jpeg_ForwardDct`).
//
// Algorithm: the Loeffler-Ligtenberg-Moschytz factorisation of the 8-point DCT
// (12 multiplies, 32 adds per pass), first over rows, then over columns, on the
// samples minus 128.
//
// Variant: integer fixed point with 13-bit constants (CONST_BITS) and 2 extra
// bits of precision kept after the row pass (PASS1_BITS), the outputs left
// scaled by 8 for the quantiser to divide out. This is the slow-accurate integer
// DCT of the Independent JPEG Group's library, value for value, so a stream is
// reproducible against that library.
//
// Overflow budget: row outputs stay within +-2^12 (eight samples of +-128 with
// the 2 extra bits; no basis row sums above 8 in magnitude). The column pass's
// largest value, three products of sums of up to four such differences by
// constants below 2^15, stays below 3 x 2^29 < 2^31: 32-bit ints suffice.
#include "jpeg_fdct.h"

#include <vx/cpu_variants.h>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace vx::jpeg {
namespace {

constexpr int kConstBits = 13;
constexpr int kPass1Bits = 2;
// The real factors times 2^13, rounded.
constexpr int FIX_0_298631336 = 2446;
constexpr int FIX_0_390180644 = 3196;
constexpr int FIX_0_541196100 = 4433;
constexpr int FIX_0_765366865 = 6270;
constexpr int FIX_0_899976223 = 7373;
constexpr int FIX_1_175875602 = 9633;
constexpr int FIX_1_501321110 = 12299;
constexpr int FIX_1_847759065 = 15137;
constexpr int FIX_1_961570560 = 16069;
constexpr int FIX_2_053119869 = 16819;
constexpr int FIX_2_562915447 = 20995;
constexpr int FIX_3_072711026 = 25172;

// Eight ints: one row or column of a block, lane by lane. The compiler maps it
// onto one AVX2 register or two SSE2 ones.
typedef int Lanes8 __attribute__((vector_size(32)));

// Eight samples minus 128, into `v` (widened with the baseline set's
// unpacking, which the compiler does not find by itself).
inline void LoadSamples(const BYTE* p, Lanes8& v) {
#if defined(__x86_64__)
  typedef int Lanes4 __attribute__((vector_size(16)));
  const __m128i zero = _mm_setzero_si128();
  const __m128i words = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero);
  const Lanes4 low = reinterpret_cast<Lanes4>(_mm_unpacklo_epi16(words, zero));
  const Lanes4 high = reinterpret_cast<Lanes4>(_mm_unpackhi_epi16(words, zero));
  v = __builtin_shufflevector(low, high, 0, 1, 2, 3, 4, 5, 6, 7) - 128;
#else
  v = Lanes8{p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]} - 128;
#endif
}

// One 8-point pass over eight transforms side by side: lane i of in[r] is
// sample r of transform i, and lane i of out[k] becomes its output k. kLast
// selects the second pass's descaling.
template <bool kLast>
inline void Pass(const Lanes8* in, Lanes8* out) {
  constexpr int shift = kLast ? kConstBits + kPass1Bits : kConstBits - kPass1Bits;
  constexpr int round = 1 << (shift - 1);
  const Lanes8 t0 = in[0] + in[7], t7 = in[0] - in[7];
  const Lanes8 t1 = in[1] + in[6], t6 = in[1] - in[6];
  const Lanes8 t2 = in[2] + in[5], t5 = in[2] - in[5];
  const Lanes8 t3 = in[3] + in[4], t4 = in[3] - in[4];
  const Lanes8 t10 = t0 + t3, t13 = t0 - t3, t11 = t1 + t2, t12 = t1 - t2;

  if constexpr (kLast) {
    out[0] = (t10 + t11 + (1 << (kPass1Bits - 1))) >> kPass1Bits;
    out[4] = (t10 - t11 + (1 << (kPass1Bits - 1))) >> kPass1Bits;
  } else {
    out[0] = (t10 + t11) * (1 << kPass1Bits);
    out[4] = (t10 - t11) * (1 << kPass1Bits);
  }
  const Lanes8 z1 = (t12 + t13) * FIX_0_541196100;
  out[2] = (z1 + t13 * FIX_0_765366865 + round) >> shift;
  out[6] = (z1 - t12 * FIX_1_847759065 + round) >> shift;

  const Lanes8 z5 = (t4 + t5 + t6 + t7) * FIX_1_175875602;
  const Lanes8 za = -FIX_0_899976223 * (t4 + t7);
  const Lanes8 zb = -FIX_2_562915447 * (t5 + t6);
  const Lanes8 zc = z5 - FIX_1_961570560 * (t4 + t6);
  const Lanes8 zd = z5 - FIX_0_390180644 * (t5 + t7);
  out[7] = (FIX_0_298631336 * t4 + za + zc + round) >> shift;
  out[5] = (FIX_2_053119869 * t5 + zb + zd + round) >> shift;
  out[3] = (FIX_3_072711026 * t6 + zb + zc + round) >> shift;
  out[1] = (FIX_1_501321110 * t7 + za + zd + round) >> shift;
}

// Swaps rows and columns of an 8 x 8 block held as eight Lanes8, by the usual
// interleaving steps: 32-bit pairs, 64-bit pairs, then 128-bit halves.
inline void Transpose(const Lanes8* in, Lanes8* out) {
  Lanes8 a[8], b[8];
  for (int i = 0; i < 8; i += 2) {
    a[i] = __builtin_shufflevector(in[i], in[i + 1], 0, 8, 1, 9, 4, 12, 5, 13);
    a[i + 1] = __builtin_shufflevector(in[i], in[i + 1], 2, 10, 3, 11, 6, 14, 7, 15);
  }
  for (int i = 0; i < 8; i += 4) {
    for (int j = 0; j < 2; ++j) {
      b[i + j] = __builtin_shufflevector(a[i + j], a[i + j + 2], 0, 1, 8, 9, 4, 5, 12, 13);
      b[i + j + 2] = __builtin_shufflevector(a[i + j], a[i + j + 2], 2, 3, 10, 11, 6, 7, 14, 15);
    }
  }
  // b[0..3] hold rows 0-3 of columns (0,4), (2,6), (1,5), (3,7) in their
  // halves; b[4..7] the same for rows 4-7.
  constexpr int kColumn[4] = {0, 2, 1, 3};
  for (int j = 0; j < 4; ++j) {
    out[kColumn[j]] = __builtin_shufflevector(b[j], b[j + 4], 0, 1, 2, 3, 8, 9, 10, 11);
    out[kColumn[j] + 4] = __builtin_shufflevector(b[j], b[j + 4], 4, 5, 6, 7, 12, 13, 14, 15);
  }
}

}  // namespace

// The rows are loaded as they are (lane = column) and transposed, so the row
// pass runs with a row per lane; its results are transposed back so the column
// pass runs with a column per lane and leaves the coefficients in natural order.
VX_CPU_CLONES void ForwardDct(const BYTE* samples, int* coefficients) {
  Lanes8 rows[8], columns[8], pass1[8], result[8];
  for (int r = 0; r < 8; ++r) LoadSamples(samples + 8 * r, rows[r]);
  Transpose(rows, columns);
  Pass<false>(columns, pass1);
  Transpose(pass1, rows);
  Pass<true>(rows, result);
  for (int u = 0; u < 8; ++u) __builtin_memcpy(coefficients + 8 * u, &result[u], sizeof(Lanes8));
}

}  // namespace vx::jpeg
