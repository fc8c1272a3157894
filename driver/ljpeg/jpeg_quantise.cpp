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
// of a non-negative x = |c| + h, computed as (x * r) >> 32 with
// r = floor(2^32 / d) + 1. Writing r * d = 2^32 + e with 0 < e <= d, the
// product is x / d + x * e / (d * 2^32); the extra term stays below 1 / d, and so
// never crosses the next integer, whenever x * e < 2^32, i.e. for every
// x < 2^21 since d <= 2040 < 2^11.
//
// Overflow budget: the transform's outputs are 8 x coefficients of an
// orthonormal DCT of samples within +-128, so |c| <= 8 x 1024 plus rounding, and
// x = |c| + h < 2^14, far inside the exact range; the product fits 64 bits.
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
    table->divisors[i] = static_cast<WORD>(8 * v);
    table->reciprocals[i] = static_cast<DWORD>((1ull << 32) / table->divisors[i] + 1);
  }
}

VX_CPU_CLONES void QuantiseBlock(const int* coefficients, const JpegQuantTable& table,
                               short* quantised) {
  for (int n = 0; n < 64; ++n) {
    const int c = coefficients[n];
    const unsigned sign = c < 0 ? ~0u : 0u;
    const ULONGLONG x = ((static_cast<unsigned>(c) ^ sign) - sign) + (table.divisors[n] >> 1);
    const unsigned q = static_cast<unsigned>((x * table.reciprocals[n]) >> 32);
    quantised[n] = static_cast<short>((q ^ sign) - sign);
  }
}

}  // namespace vx::jpeg
