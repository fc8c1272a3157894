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

// One 8-point pass down the columns of an 8 x 8 array: lane i of row r is
// sample r of transform i, so the eight transforms run side by side (and the
// compiler turns the lanes into vector lanes). kLast selects the second pass's
// descaling.
template <bool kLast>
inline void VerticalPass(const int* in, int* out) {
  constexpr int shift = kLast ? kConstBits + kPass1Bits : kConstBits - kPass1Bits;
  constexpr int round = 1 << (shift - 1);
  for (int i = 0; i < 8; ++i) {
    const int t0 = in[i] + in[56 + i], t7 = in[i] - in[56 + i];
    const int t1 = in[8 + i] + in[48 + i], t6 = in[8 + i] - in[48 + i];
    const int t2 = in[16 + i] + in[40 + i], t5 = in[16 + i] - in[40 + i];
    const int t3 = in[24 + i] + in[32 + i], t4 = in[24 + i] - in[32 + i];
    const int t10 = t0 + t3, t13 = t0 - t3, t11 = t1 + t2, t12 = t1 - t2;

    if constexpr (kLast) {
      out[i] = (t10 + t11 + (1 << (kPass1Bits - 1))) >> kPass1Bits;
      out[32 + i] = (t10 - t11 + (1 << (kPass1Bits - 1))) >> kPass1Bits;
    } else {
      out[i] = (t10 + t11) * (1 << kPass1Bits);
      out[32 + i] = (t10 - t11) * (1 << kPass1Bits);
    }
    const int z1 = (t12 + t13) * FIX_0_541196100;
    out[16 + i] = (z1 + t13 * FIX_0_765366865 + round) >> shift;
    out[48 + i] = (z1 - t12 * FIX_1_847759065 + round) >> shift;

    const int z5 = (t4 + t5 + t6 + t7) * FIX_1_175875602;
    const int za = -FIX_0_899976223 * (t4 + t7);
    const int zb = -FIX_2_562915447 * (t5 + t6);
    const int zc = z5 - FIX_1_961570560 * (t4 + t6);
    const int zd = z5 - FIX_0_390180644 * (t5 + t7);
    out[56 + i] = (FIX_0_298631336 * t4 + za + zc + round) >> shift;
    out[40 + i] = (FIX_2_053119869 * t5 + zb + zd + round) >> shift;
    out[24 + i] = (FIX_3_072711026 * t6 + zb + zc + round) >> shift;
    out[8 + i] = (FIX_1_501321110 * t7 + za + zd + round) >> shift;
  }
}

}  // namespace

// The row pass runs on the transposed block, which leaves the row results
// transposed; transposing them back lets the column pass run down the columns
// and leave the coefficients in natural order.
VX_CPU_CLONES void ForwardDct(const BYTE* samples, int* coefficients) {
  int work[64], rows[64];
  for (int r = 0; r < 8; ++r) {
    for (int c = 0; c < 8; ++c) work[c * 8 + r] = samples[r * 8 + c] - 128;
  }
  VerticalPass<false>(work, rows);
  for (int r = 0; r < 8; ++r) {
    for (int k = 0; k < 8; ++k) work[r * 8 + k] = rows[k * 8 + r];
  }
  VerticalPass<true>(work, coefficients);
}

}  // namespace vx::jpeg
