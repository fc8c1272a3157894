// Quantisation: the quality-scaled tables of the DQT segment and the division
// of the transform's coefficients by them.
#pragma once

#include <plat/types.h>

namespace vx::jpeg {

struct JpegQuantTable {
  BYTE pq_tq;             // precision 0 (8-bit) and table id
  BYTE values[64];        // the DQT values, natural order, 1-255
  int halves[64];         // 4 x value: half the divisor 8 x value (the transform's output is 8 x the coefficient)
  int multipliers[64];    // floor(2^19 / value) + 1, see jpeg_quantise.cpp
};

// The quality's scale in percent: 5000 / quality below 50, else 200 - 2 x quality.
int QualityScale(int quality);
// Builds table `id` (0 luminance from T.81 Table K.1, 1 chrominance from K.2).
void BuildQuantTable(int id, int quality, JpegQuantTable* table);
// Quantises the 64 coefficients, natural order in and out.
void QuantiseBlock(const int* coefficients, const JpegQuantTable& table, short* quantised);

}  // namespace vx::jpeg
