// Quantisation.
//
// Tables: each base value b of T.81 Table K.1 or K.2 becomes
// v = (b x scale + 50) / 100, limited to 1-255 (8-bit baseline tables), where
// scale = 5000 / quality below quality 50 and 200 - 2 x quality from 50 on
// (quality 50 keeps the tables, quality 100 makes every value 1). The DQT
// segment carries v; the divisor is 8 x v because the forward transform leaves
// its coefficients scaled by 8.
//
// Division: rounding to nearest, halves away from zero: with h = d / 2,
// c >= 0 gives (c + h) / d and c < 0 gives -((h - c) / d). Both are floor(x / d)
// of a non-negative x = |c| + h. As d = 8 v, floor(x / d) = floor(x' / v) with
// x' = floor(x / 8), computed as (x' * m) >> 19 with m = floor(2^19 / v) + 1.
// Writing m * v = 2^19 + e with 0 < e <= v, the product is x' / v plus
// x' * e / (v * 2^19); for x' < 2^11 the extra term stays below 2^-8, below
// 1 / v for every v <= 255, so it never crosses the next integer.
//
// Overflow budget: the transform's outputs are 8 x coefficients of an
// orthonormal DCT of samples within +-128, so |c| <= 8 x 1024 plus rounding, and
// x = |c| + h < 2^14, x' < 2^11; x' * m < 2^11 x 2^19 = 2^30 fits a 32-bit lane.
#include "jpeg_quantise.h"

#include "jpeg_tables.h"
#include <vx/cpu_variants.h>

namespace vx::jpeg {

int QualityScale(int quality) { return quality < 50 ? 5000 / quality : 200 - 2 * quality; }

void BuildQuantTable(int id, int quality, JpegQuantTable* table) {
  const BYTE* base = id == 0 ? kLuminanceQuant : kChrominanceQuant;
  const int scale = QualityScale(quality);
  table->pq_tq = static_cast<BYTE>(id);
  for (int i = 0; i < 64; ++i) {
    int v = (base[i] * scale + 50) / 100;
    if (v > 255) v = 255;
    if (v == 0) v = 1;
    table->values[i] = static_cast<BYTE>(v);
    table->halves[i] = 4 * v;
    table->multipliers[i] = (1 << 19) / v + 1;
  }
}

namespace {
// Eight ints side by side, one row of the block.
typedef int Lanes8 __attribute__((vector_size(32)));
typedef short Shorts8 __attribute__((vector_size(16)));

// Loads eight ints (by reference: a vector return value would be a
// processor-specific calling convention).
inline void LoadRow(Lanes8& v, const int* p) { __builtin_memcpy(&v, p, sizeof v); }
}  // namespace

VX_CPU_CLONES void QuantiseBlock(const int* coefficients, const JpegQuantTable& table,
                                 short* quantised) {
  for (int r = 0; r < 64; r += 8) {
    Lanes8 c, half, multiplier;
    LoadRow(c, coefficients + r);
    LoadRow(half, table.halves + r);
    LoadRow(multiplier, table.multipliers + r);
    const Lanes8 sign = c >> 31;  // all ones where negative
    const Lanes8 x = ((c ^ sign) - sign) + half;
    const Lanes8 q = ((x >> 3) * multiplier) >> 19;
    const Shorts8 out = __builtin_convertvector((q ^ sign) - sign, Shorts8);
    __builtin_memcpy(quantised + r, &out, sizeof out);
  }
}

}  // namespace vx::jpeg
