// PackBits encoder of raster rows. One pass over the row; each unit covers at
// most 128 input bytes. A run is recognised only at the start of a unit. A
// literal ends as soon as the next byte repeats its last byte, and keeps that
// byte: the next unit starts at the repeating byte, so 01 02 03 03 03 becomes
// the literal 01 02 03 and a run of two 03. The output must match other
// encoders of this stream byte for byte, so these rules stay as they are even
// where another split would be shorter.
//
// Speed: every byte is compared with the byte before it a whole vector at a
// time (16 bytes with SSE2, 32 with AVX2, 8 in a 64-bit word elsewhere) into
// one bit per byte. From 128 of those bits at a time the encoder finds every
// unit that starts and ends among them with a few word operations
// (RowEncoder::UnitStarts), so neither a byte nor a unit costs a branch on
// its kind or length; only the units themselves are written one by one. The
// loader picks the AVX2 variant on processors that have it.
#include "support/packbits.h"

#include <vx/cpu_variants.h>

#include <algorithm>
#include <cstring>

#if VX_CPU_VARIANTS
#include <immintrin.h>
#endif

namespace {

constexpr DWORD kMaxUnit = 128;

#if VX_CPU_VARIANTS
// Bit i of each mask stands for byte p[i].
struct Sse2Lanes {
  static constexpr DWORD kWidth = 16;
  static void Copy32(BYTE* d, const BYTE* s) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 16));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), a);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 16), b);
  }
  static ULONGLONG RepeatsPrevious(const BYTE* p) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p - 1));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, before)));
  }
};

struct Avx2Lanes {
  static constexpr DWORD kWidth = 32;
  __attribute__((target("avx2"))) static void Copy32(BYTE* d, const BYTE* s) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s)));
  }
  __attribute__((target("avx2"))) static ULONGLONG RepeatsPrevious(const BYTE* p) {
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i before = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p - 1));
    return static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, before)));
  }
};
#else
// Eight bytes in a 64-bit word; a zero byte of x ^ y marks an equal pair.
struct WordLanes {
  static constexpr DWORD kWidth = 8;
  static void Copy32(BYTE* d, const BYTE* s) { std::memcpy(d, s, 32); }
  static ULONGLONG Load(const BYTE* p) {
    ULONGLONG w;
    std::memcpy(&w, p, 8);
    return w;
  }
  static ULONGLONG ZeroBytes(ULONGLONG x) {
    constexpr ULONGLONG kLow7 = 0x7F7F7F7F7F7F7F7Full;
    const ULONGLONG m = ~(((x & kLow7) + kLow7) | x | kLow7);  // the top bit of each zero byte
    ULONGLONG bits = 0;  // one bit per byte, as the SIMD masks have
    for (ULONGLONG rest = m; rest != 0; rest &= rest - 1) bits |= 1ull << (__builtin_ctzll(rest) / 8);
    return bits;
  }
  static ULONGLONG RepeatsPrevious(const BYTE* p) { return ZeroBytes(Load(p) ^ Load(p - 1)); }
};
#endif

// Units are written a 32-byte block at a time, so up to 31 bytes past a unit
// may be written before the next units overwrite them. Every unit takes at
// most 128 input bytes and writes at least 2 bytes; so while at least 16 x 128
// input bytes are left after a unit, the output still to come covers those
// bytes. The last kStagedInput bytes of a row are encoded into a buffer on the
// stack and copied out exactly, so nothing is written past the row's result.
constexpr DWORD kBlock = 32;
constexpr DWORD kStagedInput = (kBlock / 2) * kMaxUnit + kMaxUnit;

template <class Lanes>
inline void CopyBlocks(BYTE* d, const BYTE* s, DWORD n) {
  static_assert(kBlock == 32);
  for (DWORD k = 0; k < n; k += kBlock) Lanes::Copy32(d + k, s + k);
}

using Bits128 = unsigned __int128;

// The row's "equals the byte before" bits, a 64-bit word per 64 bytes: bit k
// of word n stands for byte 64n + k (bit 0 of word 0 is clear). The encoder
// computes them a stretch of the row at a time, ahead of the units, and reads
// from them a window of 128 bits from the byte after the current unit's start;
// from each window it finds at once every unit that starts and ends inside it
// (UnitStarts), so a unit costs a few register operations and no branch on
// its kind or length.
template <class Lanes>
class RowEncoder {
 public:
  RowEncoder(const BYTE* source, DWORD length) : s_(source), length_(length) {}

  // Encodes the units that start before `stop` (the last may end past it);
  // returns the end of the output.
  BYTE* Units(BYTE* out, DWORD stop) {
    while (i_ < stop) {
      if (!Windowed(i_)) Cover(i_);
      out = Windows(out, stop);
    }
    return out;
  }

 private:
  static constexpr DWORD kWindow = 128;

  // Encodes the units of one window after another while their bits are
  // computed. The next window's starts are found before this window's units
  // are written, so they do not wait for the branch that ends the loop.
  BYTE* Windows(BYTE* out, DWORD stop) {
    DWORD i = i_;
    Bits128 w = Window(i);
    Bits128 starts = UnitStarts(w, length_ - i);
    for (;;) {
      const DWORD next = starts != 0 ? i + 1 + Last(starts) : std::min(i + kWindow, length_);
      const bool more = next < stop && Windowed(next);
      Bits128 next_w = 0, next_starts = 0;
      if (more) {
        next_w = Window(next);
        next_starts = UnitStarts(next_w, length_ - next);
      }
      if (starts == 0) {
        // No unit ends inside the window: the unit from i is cut at 128
        // bytes, or is the row's last.
        const DWORD count = next - i;
        out = Unit(out, i, count, count > 1 && (w & 1) ? ~0u : 0u);
      } else {
        // Bit k of `starts` is byte i + 1 + k. A unit repeats its byte (a
        // run) when its last byte equals the one before: bit k of `kinds`
        // for a unit that ends before byte i + 1 + k.
        const Bits128 kinds = w << 1;
        DWORD p = i;
        if (next <= stop && i + kWindow + kBlock <= length_) [[likely]] {
          // Every unit here starts before `stop`, and its blocks lie inside the row.
          out = HalfUnits<false>(out, p, i + 1, static_cast<ULONGLONG>(starts), static_cast<ULONGLONG>(kinds), stop);
          out = HalfUnits<false>(out, p, i + 65, static_cast<ULONGLONG>(starts >> 64), static_cast<ULONGLONG>(kinds >> 64), stop);
        } else {
          out = HalfUnits<true>(out, p, i + 1, static_cast<ULONGLONG>(starts), static_cast<ULONGLONG>(kinds), stop);
          if (p < stop)
            out = HalfUnits<true>(out, p, i + 65, static_cast<ULONGLONG>(starts >> 64), static_cast<ULONGLONG>(kinds >> 64), stop);
        }
        if (p != next) {  // stopped before the window's end
          i_ = p;
          return out;
        }
      }
      i = next;
      if (!more) break;
      w = next_w;
      starts = next_starts;
    }
    i_ = i;
    return out;
  }

  // Writes the units from byte p that end at the bytes `base` + k of the set
  // bits k of `ends`, a run where the same bit of `kinds` is set; p becomes
  // the start of the unit after them. `Checked` when a unit may start at or
  // after `stop` (the others are left) or lie near the row's end.
  template <bool Checked>
  BYTE* HalfUnits(BYTE* out, DWORD& p, DWORD base, ULONGLONG ends, ULONGLONG kinds, DWORD stop) const {
    DWORD at = p;
    while (ends != 0 && (!Checked || at < stop)) {
      const DWORD k = static_cast<DWORD>(__builtin_ctzll(ends));
      const bool run = (kinds >> k) & 1;
      const DWORD run32 = 0 - static_cast<DWORD>(run);  // all ones for a run
      out = Checked ? Unit(out, at, base + k - at, run32) : InnerUnit(out, s_ + at, base + k - at, run32);
      at = base + k;
      ends &= ends - 1;
    }
    p = at;
    return out;
  }

  // Writes the unit of `count` bytes from byte p, a run when run32 is all
  // ones; returns the end of the output.
  BYTE* Unit(BYTE* out, DWORD p, DWORD count, DWORD run32) const {
    if (p + count + kBlock <= length_) [[likely]] return InnerUnit(out, s_ + p, count, run32);
    out[0] = static_cast<BYTE>(((count - 1) ^ run32) - run32);  // 1 - count for a run
    std::memcpy(out + 1, s_ + p, run32 ? 1 : count);            // the row's last bytes
    return out + (((count + 1) & ~run32) | (2 & run32));
  }
  // The same for a unit whose bytes are followed by at least 32 more of the
  // row: its bytes are copied a block at a time, and the control byte and the
  // output's advance come from masks of its kind rather than a branch.
  static BYTE* InnerUnit(BYTE* out, const BYTE* bytes, DWORD count, DWORD run32) {
    const DWORD advance = ((count + 1) & ~run32) | (2 & run32);  // a run sends one byte
    out[0] = static_cast<BYTE>(((count - 1) ^ run32) - run32);   // 1 - count for a run
    CopyBlocks<Lanes>(out + 1, bytes, kBlock);
    if (advance > kBlock + 1) [[unlikely]] CopyBlocks<Lanes>(out + 1 + kBlock, bytes + kBlock, count - kBlock);
    return out + advance;
  }

  // The unit starts after a unit that starts at byte i, from the window `w`
  // of "equals the byte before" bits of bytes i + 1 .. i + 128, where `rest`
  // bytes of the row are left from i; bit k of the result stands for byte
  // i + 1 + k. A unit of either kind ends at the first byte from its third on
  // whose bit differs from the bit before it (a run ends where the repeats
  // stop, a literal where they begin), so the starts are the bits of those
  // changes taken greedily, each start barring the byte after it: in each
  // stretch of adjacent changes, every other one from the stretch's first.
  // The stretches that begin on an even bit are found by adding their first
  // bits, which clears them up to their ends. Starts past the row are dropped.
  static Bits128 UnitStarts(Bits128 w, DWORD rest) {
    constexpr ULONGLONG kEven64 = 0x5555555555555555ull;
    constexpr Bits128 kEven = (static_cast<Bits128>(kEven64) << 64) | kEven64;
    Bits128 changes = (w ^ (w << 1)) & ~static_cast<Bits128>(1);  // byte i + 1 never starts a unit
    if (rest <= kWindow) changes &= (static_cast<Bits128>(1) << (rest - 1)) - 1;
    const Bits128 firsts = changes & ~(changes << 1);
    const Bits128 from_even = changes & ~(changes + (firsts & kEven));
    return (from_even & kEven) | (changes & ~from_even & ~kEven);
  }
  static DWORD Last(Bits128 bits) {
    const ULONGLONG high = static_cast<ULONGLONG>(bits >> 64);
    return high != 0 ? 127 - __builtin_clzll(high) : 63 - __builtin_clzll(static_cast<ULONGLONG>(bits));
  }

  // Word n may be computed a vector at a time when its bytes and the one
  // before them lie inside.
  bool WordInside(DWORD n) const { return 64ull * n + 65 <= length_; }
  ULONGLONG Word(DWORD n) const {
    const BYTE* p = s_ + 64 * static_cast<size_t>(n);
    if (n == 0) return RepeatsPrevious64(p + 1) << 1;
    return RepeatsPrevious64(p);
  }
  static ULONGLONG RepeatsPrevious64(const BYTE* p) {
    ULONGLONG bits = 0;
    for (DWORD k = 0; k < 64; k += Lanes::kWidth) bits |= Lanes::RepeatsPrevious(p + k) << k;
    return bits;
  }
  // The row's last word, a byte at a time; its bits past the row are clear.
  ULONGLONG LastWord(DWORD n) const {
    ULONGLONG bits = 0;
    for (DWORD b = std::max<DWORD>(64 * n, 1); b < length_; ++b)
      bits |= static_cast<ULONGLONG>(s_[b] == s_[b - 1]) << (b - 64 * n);
    return bits;
  }

  // Computes the words of a stretch of the row from the one holding byte
  // i + 1, through the row's last word when the stretch reaches it.
  void Cover(DWORD i) {
    first_word_ = (i + 1) / 64;
    DWORD n = 0;
    while (n < kWords && WordInside(first_word_ + n)) {
      words_[n] = Word(first_word_ + n);
      ++n;
    }
    covered_ = 64 * (first_word_ + n);
    if (n < kWords && covered_ < length_) {
      words_[n] = LastWord(first_word_ + n);
      ++n;
      covered_ = length_;
    }
    if (covered_ == length_) words_[n] = words_[n + 1] = 0;  // bits past the row
    // The row's next stretch is fetched into the cache while these units are
    // written, instead of when the next call here waits for it.
    const size_t ahead = std::min<size_t>(size_t(covered_) + 64 * kWords, length_);
    for (size_t b = covered_; b < ahead; b += 64) __builtin_prefetch(s_ + b);
  }
  // Whether the window of byte i can be read: its bits are computed, or the
  // row ends inside it.
  bool Windowed(DWORD i) const { return i + kWindow + 1 <= covered_ || covered_ == length_; }
  // The bits of bytes i + 1 .. i + 128; bits past the row are clear.
  Bits128 Window(DWORD i) const {
    const DWORD at = i + 1 - 64 * first_word_;
    const DWORD n = at / 64, shift = at % 64;
    const Bits128 low = ((static_cast<Bits128>(words_[n + 1]) << 64) | words_[n]) >> shift;
    const Bits128 high = ((static_cast<Bits128>(words_[n + 2]) << 64) | words_[n + 1]) >> shift;
    return (high << 64) | static_cast<ULONGLONG>(low);
  }

  const BYTE* s_;
  DWORD length_;
  DWORD i_ = 0;  // start of the next unit
  static constexpr DWORD kWords = 16;
  // Words first_word_ .. of the row's bits, and room for the three a window
  // reads past them (ignored, or clear past the row).
  ULONGLONG words_[kWords + 3] = {};
  DWORD first_word_ = 0;
  DWORD covered_ = 0;  // the bytes before it have their bits in words_
};

template <class Lanes>
inline DWORD EncodeRow(BYTE* destination, const BYTE* source, DWORD length) {
  RowEncoder<Lanes> encoder(source, length);
  BYTE* out = destination;
  if (length > kStagedInput) out = encoder.Units(out, length - kStagedInput);
  BYTE staged[PackBitsBound(kStagedInput) + kBlock];
  const BYTE* staged_end = encoder.Units(staged, length);
  std::memcpy(out, staged, staged_end - staged);
  return static_cast<DWORD>(out + (staged_end - staged) - destination);
}

#if VX_CPU_VARIANTS && defined(__clang__)
// Clang 14 leaves out the encoder's constructor when only the AVX2 version of
// a multiversioned function uses it, so under clang the variant is picked
// here, at each call.
__attribute__((target("avx2"))) DWORD EncodeRowAvx2(BYTE* destination, const BYTE* source, DWORD length) {
  return EncodeRow<Avx2Lanes>(destination, source, length);
}
DWORD EncodeRowForCpu(BYTE* destination, const BYTE* source, DWORD length) {
  if (__builtin_cpu_supports("avx2")) return EncodeRowAvx2(destination, source, length);
  return EncodeRow<Sse2Lanes>(destination, source, length);
}
#elif VX_CPU_VARIANTS
VX_CPU_BASELINE DWORD EncodeRowForCpu(BYTE* destination, const BYTE* source, DWORD length) {
  return EncodeRow<Sse2Lanes>(destination, source, length);
}
VX_CPU_AVX2 DWORD EncodeRowForCpu(BYTE* destination, const BYTE* source, DWORD length) {
  return EncodeRow<Avx2Lanes>(destination, source, length);
}
#else
DWORD EncodeRowForCpu(BYTE* destination, const BYTE* source, DWORD length) {
  return EncodeRow<WordLanes>(destination, source, length);
}
#endif

}  // namespace

DWORD PackBitsEncode(BYTE* destination, const BYTE* source, DWORD length) {
  if (!destination || !source || length == 0) return 0;
  return EncodeRowForCpu(destination, source, length);
}

DWORD PackBitsEncodeBaseline(BYTE* destination, const BYTE* source, DWORD length) {
  if (!destination || !source || length == 0) return 0;
#if VX_CPU_VARIANTS
  return EncodeRow<Sse2Lanes>(destination, source, length);
#else
  return EncodeRow<WordLanes>(destination, source, length);
#endif
}
