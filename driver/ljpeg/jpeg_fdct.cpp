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

// One 8-point pass over lanes s[0], s[stride], ... s[7 * stride] into o[...].
// kLast selects the column pass's descaling.
template <bool kLast>
inline void Pass(const int* s, int* o, int stride) {
  const int t0 = s[0] + s[7 * stride], t7 = s[0] - s[7 * stride];
  const int t1 = s[stride] + s[6 * stride], t6 = s[stride] - s[6 * stride];
  const int t2 = s[2 * stride] + s[5 * stride], t5 = s[2 * stride] - s[5 * stride];
  const int t3 = s[3 * stride] + s[4 * stride], t4 = s[3 * stride] - s[4 * stride];
  const int t10 = t0 + t3, t13 = t0 - t3, t11 = t1 + t2, t12 = t1 - t2;

  constexpr int shift = kLast ? kConstBits + kPass1Bits : kConstBits - kPass1Bits;
  constexpr int round = 1 << (shift - 1);
  if constexpr (kLast) {
    o[0] = (t10 + t11 + (1 << (kPass1Bits - 1))) >> kPass1Bits;
    o[4 * stride] = (t10 - t11 + (1 << (kPass1Bits - 1))) >> kPass1Bits;
  } else {
    o[0] = (t10 + t11) * (1 << kPass1Bits);
    o[4 * stride] = (t10 - t11) * (1 << kPass1Bits);
  }
  const int z1 = (t12 + t13) * FIX_0_541196100;
  o[2 * stride] = (z1 + t13 * FIX_0_765366865 + round) >> shift;
  o[6 * stride] = (z1 - t12 * FIX_1_847759065 + round) >> shift;

  const int z5 = (t4 + t5 + t6 + t7) * FIX_1_175875602;
  const int za = -FIX_0_899976223 * (t4 + t7);
  const int zb = -FIX_2_562915447 * (t5 + t6);
  const int zc = z5 - FIX_1_961570560 * (t4 + t6);
  const int zd = z5 - FIX_0_390180644 * (t5 + t7);
  o[7 * stride] = (FIX_0_298631336 * t4 + za + zc + round) >> shift;
  o[5 * stride] = (FIX_2_053119869 * t5 + zb + zd + round) >> shift;
  o[3 * stride] = (FIX_3_072711026 * t6 + zb + zc + round) >> shift;
  o[1 * stride] = (FIX_1_501321110 * t7 + za + zd + round) >> shift;
}

}  // namespace

void ForwardDct(const BYTE* samples, int* coefficients) {
  int work[64];
  for (int i = 0; i < 64; ++i) work[i] = samples[i] - 128;
  for (int row = 0; row < 8; ++row) Pass<false>(work + 8 * row, work + 8 * row, 1);
  for (int col = 0; col < 8; ++col) Pass<true>(work + col, coefficients + col, 8);
}

}  // namespace vx::jpeg
