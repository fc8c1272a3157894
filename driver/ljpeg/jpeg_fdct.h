// Forward DCT of one 8 x 8 block.
#pragma once

#include <plat/types.h>

namespace vx::jpeg {

// Transforms 64 samples (natural order, 0-255) into 64 coefficients scaled by 8.
void ForwardDct(const BYTE* samples, int* coefficients);

}  // namespace vx::jpeg
