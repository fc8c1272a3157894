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

namespace vx::jpeg {
namespace {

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

// `zigzag` holds the block in zig-zag order, `nonzero` a bit per non-zero
// position; the runs of zeros are the gaps between its set bits.
void EncodeAc(const short* zigzag, ULONGLONG nonzero, const JpegHuffmanTable& ac, BitSink& sink) {
  int previous = 0;
  for (ULONGLONG rest = nonzero & ~1ull; rest != 0; rest &= rest - 1) {
    const int k = __builtin_ctzll(rest);
    int run = k - previous - 1;
    for (; run >= 16; run -= 16) sink.Put(ac.codes[0xF0], ac.lengths[0xF0]);
    const int v = zigzag[k];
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
  short zigzag[64];
  ULONGLONG nonzero = 0;
  for (int k = 0; k < 64; ++k) {
    zigzag[k] = quantised[kZigzagToNatural[k]];
    nonzero |= static_cast<ULONGLONG>(zigzag[k] != 0) << k;
  }
  BYTE buffer[kBlockBufferBytes];
  BitSink sink{static_cast<ULONGLONG>(out.pending >> (8 - out.pending_bits)), out.pending_bits,
               buffer};
  EncodeDc(zigzag[0] - *predictor, dc, sink);
  *predictor = zigzag[0];
  EncodeAc(zigzag, nonzero, ac, sink);
  sink.DrainWholeBytes();
  out.pending = static_cast<BYTE>(sink.acc << (8 - sink.bits));
  out.pending_bits = static_cast<BYTE>(sink.bits);
  return AppendCodedBytes(out, buffer, static_cast<DWORD>(sink.out - buffer));
}

}  // namespace vx::jpeg
