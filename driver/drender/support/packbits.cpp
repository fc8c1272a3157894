// PackBits encoder of raster rows. One pass over the row; each unit covers at
// most 128 input bytes. A run is recognised only at the start of a unit. A
// literal ends as soon as the next byte repeats its last byte, and keeps that
// byte: the next unit starts at the repeating byte, so 01 02 03 03 03 becomes
// the literal 01 02 03 and a run of two 03. The output must match other
// encoders of this stream byte for byte, so these rules stay as they are even
// where another split would be shorter.
//
// Speed: every byte is compared with the byte before it a whole vector at a
// time (16 bytes with SSE2, 32 with AVX2, 8 in a 64-bit word elsewhere), and a
// unit's kind and end come from the bit masks of those compares (RowEncoder),
// so neither a literal stretch nor a run costs a branch per byte. The loader
// picks the AVX2 variant on processors that have it.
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
  static ULONGLONG Differs(const BYTE* p, BYTE value) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(static_cast<char>(value))))) & 0xFFFFu;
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
  __attribute__((target("avx2"))) static ULONGLONG Differs(const BYTE* p, BYTE value) {
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i equal = _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(static_cast<char>(value)));
    return ~static_cast<unsigned>(_mm256_movemask_epi8(equal)) & 0xFFFFFFFFull;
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
  static ULONGLONG Differs(const BYTE* p, BYTE value) {
    return ~ZeroBytes(Load(p) ^ (0x0101010101010101ull * value)) & 0xFF;
  }
  static ULONGLONG RepeatsPrevious(const BYTE* p) { return ZeroBytes(Load(p) ^ Load(p - 1)); }
};
#endif

// The first position in [from, limit) whose bit is set in `Mask(position)`,
// or limit. Vectors are read only where they lie inside the row; the last few
// bytes of the row are compared one at a time by `Plain`.
template <class Lanes, class MaskFn, class PlainFn>
inline DWORD FirstHit(DWORD from, DWORD limit, DWORD length, MaskFn mask, PlainFn plain) {
  DWORD j = from;
  while (j < limit && j + Lanes::kWidth <= length) {
    ULONGLONG hits = mask(j);
    const DWORD left = limit - j;
    if (left < Lanes::kWidth) hits |= ~0ull << left;  // stop at the unit's end
    if (hits != 0) return j + static_cast<DWORD>(__builtin_ctzll(hits));
    j += Lanes::kWidth;
  }
  while (j < limit && !plain(j)) ++j;
  return j;
}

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

// The row's "equals the byte before" bits, a 64-bit word per 64 bytes: bit k
// of word n stands for byte 64n + k (bit 0 of word 0 is clear). The encoder
// keeps a window of these bits from the byte after the current unit's start:
// bit 0 then says whether the unit is a run, and the unit ends at the first
// clear bit (a run) or the first set bit after bit 0 (a literal), so a unit
// costs a few register operations and no branch on its kind, and the words
// are computed ahead of the units, whatever their lengths.
template <class Lanes>
class RowEncoder {
 public:
  RowEncoder(const BYTE* source, DWORD length) : s_(source), length_(length) { Resync(); }

  // Encodes the units that start before `stop` (the last may end past it);
  // returns the end of the output.
  BYTE* Units(BYTE* out, DWORD stop) {
    // The loop works on locals: the output's byte stores could otherwise
    // alias the members and keep them in memory.
    DWORD i = i_, avail = avail_, next = next_;
    unsigned __int128 window = window_;
    while (i < stop) {
      while (avail < 64 && WordInside(next)) {
        window |= static_cast<unsigned __int128>(Word(next)) << avail;
        avail += 64;
        ++next;
      }
      if (avail >= 64) {
        const ULONGLONG w = static_cast<ULONGLONG>(window);
        ULONGLONG starts = UnitStarts(w);
        if (starts != 0) {
          // Every unit that starts and ends inside the window; none is
          // longer than 64 bytes. Bit k of `starts` is byte i + 1 + k.
          DWORD p = i;
          do {
            const DWORD q = i + 1 + static_cast<DWORD>(__builtin_ctzll(starts));
            const DWORD count = q - p;
            const DWORD run32 = 0 - static_cast<DWORD>((w >> (p - i)) & 1);  // all ones for a run
            out[0] = static_cast<BYTE>(((count - 1) ^ run32) - run32);       // 1 - count for a run
            if (p + 2 * kBlock <= length_) [[likely]] {
              CopyBlocks<Lanes>(out + 1, s_ + p, kBlock);
              if (count > kBlock && !run32) CopyBlocks<Lanes>(out + 1 + kBlock, s_ + p + kBlock, kBlock);
            } else {
              std::memcpy(out + 1, s_ + p, run32 ? 1 : count);  // the row's last bytes
            }
            out += 1 + (count ^ ((count ^ 1) & run32));  // a run sends one byte
            p = q;
            starts &= starts - 1;
          } while (starts != 0 && p < stop);
          window >>= p - i;
          avail -= p - i;
          i = p;
          continue;
        }
      }
      i_ = i;
      out = ScannedUnit(out);
      Resync();
      i = i_, avail = avail_, next = next_, window = window_;
    }
    i_ = i, avail_ = avail, next_ = next, window_ = window;
    return out;
  }

 private:
  // The unit starts after a unit that starts at byte i, from the window `w`
  // of "equals the byte before" bits of bytes i + 1 .. i + 64; bit k of the
  // result stands for byte i + 1 + k. A unit of either kind ends at the first
  // byte from its third on whose bit differs from the bit before it (a run
  // ends where the repeats stop, a literal where they begin), so the starts
  // are the bits of those changes taken greedily, each start barring the byte
  // after it: in each stretch of adjacent changes, every other one from the
  // stretch's first. The stretches that begin on an even bit are found by
  // adding their first bits, which clears them up to their ends.
  static ULONGLONG UnitStarts(ULONGLONG w) {
    constexpr ULONGLONG kEven = 0x5555555555555555ull;
    const ULONGLONG changes = (w ^ (w << 1)) & ~1ull;  // byte i + 1 never starts a unit
    const ULONGLONG firsts = changes & ~(changes << 1);
    const ULONGLONG from_even = changes & ~(changes + (firsts & kEven));
    return (from_even & kEven) | (changes & ~from_even & ~kEven);
  }

  // Word n may be computed when its bytes and the one before them lie inside.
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
  // Starts the window again at the byte after the current position.
  void Resync() {
    const DWORD at = i_ + 1;
    next_ = at / 64;
    window_ = 0;
    avail_ = 0;
    if (!WordInside(next_)) return;
    window_ = Word(next_) >> (at % 64);
    avail_ = 64 - at % 64;
    ++next_;
  }

  // One unit found by scanning the bytes themselves: units longer than the
  // window, and the row's last bytes.
  BYTE* ScannedUnit(BYTE* out) {
    const DWORD start = i_;
    const BYTE first = s_[start];
    if (start + 1 == length_) {
      *out++ = 0;
      *out++ = first;
      ++i_;
      return out;
    }
    const DWORD limit = std::min(start + kMaxUnit, length_);
    if (s_[start + 1] == first) {
      i_ = FirstHit<Lanes>(
          start + 2, limit, length_, [&](DWORD j) { return Lanes::Differs(s_ + j, first); },
          [&](DWORD j) { return s_[j] != first; });
      *out++ = static_cast<BYTE>(1 - static_cast<int>(i_ - start));
      *out++ = first;
      return out;
    }
    i_ = FirstHit<Lanes>(
        start + 2, limit, length_, [&](DWORD j) { return Lanes::RepeatsPrevious(s_ + j); },
        [&](DWORD j) { return s_[j] == s_[j - 1]; });
    const DWORD count = i_ - start;
    *out++ = static_cast<BYTE>(count - 1);
    if (start + ((count + kBlock - 1) & ~(kBlock - 1)) <= length_) {
      CopyBlocks<Lanes>(out, s_ + start, count);
    } else {
      std::memcpy(out, s_ + start, count);  // the row's last bytes
    }
    return out + count;
  }

  const BYTE* s_;
  DWORD length_;
  DWORD i_ = 0;                 // start of the next unit
  unsigned __int128 window_;    // bit k: byte i_ + 1 + k equals the byte before it
  DWORD avail_;                 // valid bits of the window
  DWORD next_;                  // the word that continues the window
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
