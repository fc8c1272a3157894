// Standard tables of the baseline JPEG process (ITU-T T.81 | ISO/IEC 10918-1),
// typed in from the clauses named beside each one, and the zig-zag sequence.
#pragma once

#include <plat/types.h>

namespace vx::jpeg {

// Zig-zag sequence, T.81 clause A.3.6 and Figure A.6: the natural (row-major)
// index of the coefficient at each zig-zag position.
// clang-format off
inline constexpr BYTE kZigzagToNatural[64] = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
    12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
    35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
    58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63,
};
// clang-format on

// Quantisation table examples, T.81 Annex K.1: Table K.1 (luminance) and
// Table K.2 (chrominance), in natural order.
extern const BYTE kLuminanceQuant[64];
extern const BYTE kChrominanceQuant[64];

// Typical Huffman tables, T.81 Annex K.3: the 16 counts of codes of length 1 to
// 16 (BITS) and the symbol values in code order (HUFFVAL).
struct HuffmanDefinition {
  BYTE counts[16];
  const BYTE* symbols;
  int symbol_count;
};
extern const HuffmanDefinition kLuminanceDc;    // Table K.3
extern const HuffmanDefinition kChrominanceDc;  // Table K.4
extern const HuffmanDefinition kLuminanceAc;    // Table K.5
extern const HuffmanDefinition kChrominanceAc;  // Table K.6

}  // namespace vx::jpeg
