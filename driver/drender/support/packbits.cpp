// PackBits encoder of raster rows. One pass over the row; each unit covers at
// most 128 input bytes. A run is recognised only at the start of a unit. A
// literal ends as soon as the next byte repeats its last byte, and keeps that
// byte: the next unit starts at the repeating byte, so 01 02 03 03 03 becomes
// the literal 01 02 03 and a run of two 03. The output must match other
// encoders of this stream byte for byte, so these rules stay as they are even
// where another split would be shorter.
//
// The scans for the end of a run and for the next repeated pair compare a
// whole vector of bytes at a time (16 with SSE2, 32 with AVX2, 8 in a 64-bit
// word elsewhere) and take the first hit from the bit mask of the compare, so
// a literal stretch costs no branch per byte.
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
// Eight bytes in a 64-bit word; a zero byte of x ^ y marks an equal pair. The
// lowest flagged byte is always exact, which is the only one used.
struct WordLanes {
  static constexpr DWORD kWidth = 8;
  static ULONGLONG Load(const BYTE* p) {
    ULONGLONG w;
    std::memcpy(&w, p, 8);
    return w;
  }
  static ULONGLONG ZeroBytes(ULONGLONG x) {
    const ULONGLONG m = (x - 0x0101010101010101ull) & ~x & 0x8080808080808080ull;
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

// Copies a literal's bytes with a few overlapping word moves.
inline void CopyLiteral(BYTE* d, const BYTE* s, DWORD n) {
  auto move = [&](DWORD at, auto word) {
    std::memcpy(&word, s + at, sizeof word);
    std::memcpy(d + at, &word, sizeof word);
  };
  if (n >= 16) {
    struct Block { ULONGLONG a, b; };
    for (DWORD k = 0; k + 16 < n; k += 16) move(k, Block{});
    move(n - 16, Block{});
  } else if (n >= 8) {
    move(0, ULONGLONG{});
    move(n - 8, ULONGLONG{});
  } else if (n >= 4) {
    move(0, DWORD{});
    move(n - 4, DWORD{});
  } else {
    d[0] = s[0];
    d[n / 2] = s[n / 2];
    d[n - 1] = s[n - 1];
  }
}

template <class Lanes>
inline DWORD EncodeRow(BYTE* destination, const BYTE* source, DWORD length) {
  BYTE* out = destination;
  DWORD i = 0;
  while (i + 1 < length) {
    const DWORD start = i;
    const BYTE first = source[start];
    const DWORD limit = std::min(start + kMaxUnit, length);
    if (source[start + 1] == first) {
      i = FirstHit<Lanes>(
          start + 2, limit, length, [&](DWORD j) { return Lanes::Differs(source + j, first); },
          [&](DWORD j) { return source[j] != first; });
      *out++ = static_cast<BYTE>(1 - static_cast<int>(i - start));
      *out++ = first;
    } else {
      i = FirstHit<Lanes>(
          start + 2, limit, length, [&](DWORD j) { return Lanes::RepeatsPrevious(source + j); },
          [&](DWORD j) { return source[j] == source[j - 1]; });
      const DWORD count = i - start;
      *out++ = static_cast<BYTE>(count - 1);
      CopyLiteral(out, source + start, count);
      out += count;
    }
  }
  if (i == length - 1) {
    *out++ = 0;
    *out++ = source[i];
  }
  return static_cast<DWORD>(out - destination);
}

#if VX_CPU_VARIANTS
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
