// Huffman coding (`Jpeg_EncodeBlock`, `Jpeg_EncodeDc`, `Jpeg_EncodeAc`): T.81
// baseline sequential coding, clauses F.1.2.1 (DC) and F.1.2.2 (AC).
//
// DC: the difference to the component's predictor, coded as its category (the
// bit count of its magnitude) followed by that many low bits of the difference
// (of the difference - 1 when negative). AC: zig-zag positions 1-63; each run of
// 16 zeros before a non-zero coefficient is a ZRL (0xF0), each non-zero
// coefficient the symbol run x 16 + category and its bits; an EOB (0x00) ends a
// block whose last coefficient is zero.
//
// The block's non-zero coefficients are found all at once: a bit mask in
// natural order from vector compares, turned into zig-zag order a row byte at
// a time through a table, so the coding loop visits only non-zero positions.
//
// Bits go most significant first into a 64-bit accumulator; whole bytes leave
// it into the block's own buffer, each 0xFF followed by a stuffed 0x00, and the
// block's bytes are appended to the stream at its end (counted in mode 0). Up
// to 7 bits stay pending in the stream between blocks.
//
// Overflow budget: a code and its value bits are at most 16 + 11 = 27 bits, and
// the accumulator is drained whenever it holds 32 bits or more, so it never
// holds more than 58. Quantised AC coefficients stay below 1024 (category 10)
// and DC differences below 2048 (category 11), the ranges the tables cover. The
// block buffer holds the worst case of one block with every byte stuffed.
#include "jpeg_huffman_code.h"

#include "jpeg_tables.h"

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace vx::jpeg {
namespace {

// kZigzagBits.rows[r][b]: the zig-zag position bits of the set bits of b taken
// as the columns of natural row r.
struct ZigzagBits {
  ULONGLONG rows[8][256];
};

constexpr ZigzagBits MakeZigzagBits() {
  BYTE position[64] = {};
  for (int k = 0; k < 64; ++k) position[kZigzagToNatural[k]] = static_cast<BYTE>(k);
  ZigzagBits bits{};
  for (int r = 0; r < 8; ++r) {
    for (int b = 0; b < 256; ++b) {
      for (int c = 0; c < 8; ++c) {
        if (b >> c & 1) bits.rows[r][b] |= 1ull << position[r * 8 + c];
      }
    }
  }
  return bits;
}
constexpr ZigzagBits kZigzagBits = MakeZigzagBits();

// Bit k set where the coefficient at zig-zag position k is non-zero.
inline ULONGLONG NonzeroInZigzagOrder(const short* quantised) {
  ULONGLONG natural = 0;
#if defined(__x86_64__)
  for (int i = 0; i < 4; ++i) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(quantised + 16 * i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(quantised + 16 * i + 8));
    const __m128i packed = _mm_packs_epi16(a, b);  // saturation keeps non-zero values non-zero
    const unsigned zero = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(packed, _mm_setzero_si128())));
    natural |= static_cast<ULONGLONG>(~zero & 0xFFFFu) << (16 * i);
  }
#else
  for (int n = 0; n < 64; ++n) natural |= static_cast<ULONGLONG>(quantised[n] != 0) << n;
#endif
  ULONGLONG zigzag = 0;
  for (int r = 0; r < 8; ++r) zigzag |= kZigzagBits.rows[r][(natural >> (8 * r)) & 0xFF];
  return zigzag;
}

constexpr int kMaxBlockBits = 7 + (16 + 11) + 63 * (16 + 10);  // pending + DC + every AC
constexpr int kBlockBufferBytes = 2 * ((kMaxBlockBits + 7) / 8);

struct BitSink {
  ULONGLONG acc;  // the low `bits` bits are pending, oldest highest
  int bits;
  BYTE* out;

  void EmitByte(BYTE b) {
    *out++ = b;
    if (b == 0xFF) *out++ = 0x00;
  }
  void Put(unsigned value, int length) {
    acc = (acc << length) | value;
    bits += length;
    if (bits >= 32) {
      bits -= 32;
      const unsigned word = static_cast<unsigned>(acc >> bits);
      const unsigned inverse = ~word;  // a 0xFF byte of word is a zero byte here
      if (((inverse - 0x01010101u) & word & 0x80808080u) == 0) {
        out[0] = static_cast<BYTE>(word >> 24);
        out[1] = static_cast<BYTE>(word >> 16);
        out[2] = static_cast<BYTE>(word >> 8);
        out[3] = static_cast<BYTE>(word);
        out += 4;
      } else {
        EmitByte(static_cast<BYTE>(word >> 24));
        EmitByte(static_cast<BYTE>(word >> 16));
        EmitByte(static_cast<BYTE>(word >> 8));
        EmitByte(static_cast<BYTE>(word));
      }
    }
  }
  void DrainWholeBytes() {
    while (bits >= 8) {
      bits -= 8;
      EmitByte(static_cast<BYTE>(acc >> bits));
    }
  }
};

inline int Category(int magnitude) { return magnitude == 0 ? 0 : 32 - __builtin_clz(magnitude); }

// The category's low bits of v (of v - 1 when negative).
inline unsigned ValueBits(int v, int category) {
  return static_cast<unsigned>(v < 0 ? v - 1 : v) & ((1u << category) - 1);
}

void EncodeDc(int diff, const JpegHuffmanTable& dc, BitSink& sink) {
  const int category = Category(diff < 0 ? -diff : diff);
  sink.Put((static_cast<unsigned>(dc.codes[category]) << category) | ValueBits(diff, category),
           dc.lengths[category] + category);
}

// `quantised` holds the block in natural order, `nonzero` a bit per non-zero
// zig-zag position; the runs of zeros are the gaps between its set bits.
void EncodeAc(const short* quantised, ULONGLONG nonzero, const JpegHuffmanTable& ac, BitSink& sink) {
  int previous = 0;
  for (ULONGLONG rest = nonzero & ~1ull; rest != 0; rest &= rest - 1) {
    const int k = __builtin_ctzll(rest);
    int run = k - previous - 1;
    for (; run >= 16; run -= 16) sink.Put(ac.codes[0xF0], ac.lengths[0xF0]);
    const int v = quantised[kZigzagToNatural[k]];
    const int category = Category(v < 0 ? -v : v);
    const int symbol = run * 16 + category;
    sink.Put((static_cast<unsigned>(ac.codes[symbol]) << category) | ValueBits(v, category),
             ac.lengths[symbol] + category);
    previous = k;
  }
  if (previous != 63) sink.Put(ac.codes[0x00], ac.lengths[0x00]);  // the last coefficient is 0
}

}  // namespace

bool EncodeBlock(const short* quantised, short* predictor, const JpegHuffmanTable& dc,
                 const JpegHuffmanTable& ac, JpegByteStream& out) {
  const ULONGLONG nonzero = NonzeroInZigzagOrder(quantised);
  BYTE buffer[kBlockBufferBytes];
  BitSink sink{static_cast<ULONGLONG>(out.pending >> (8 - out.pending_bits)), out.pending_bits,
               buffer};
  EncodeDc(quantised[0] - *predictor, dc, sink);
  *predictor = quantised[0];
  EncodeAc(quantised, nonzero, ac, sink);
  sink.DrainWholeBytes();
  out.pending = static_cast<BYTE>(sink.acc << (8 - sink.bits));
  out.pending_bits = static_cast<BYTE>(sink.bits);
  return AppendCodedBytes(out, buffer, static_cast<DWORD>(sink.out - buffer));
}

}  // namespace vx::jpeg
