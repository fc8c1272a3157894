// PackBits encoder of raster rows. One pass over the row; each unit covers at
// most 128 input bytes. A run is recognised only at the start of a unit. A
// literal ends as soon as the next byte repeats its last byte, and keeps that
// byte: the next unit starts at the repeating byte, so 01 02 03 03 03 becomes
// the literal 01 02 03 and a run of two 03. The output must match other
// encoders of this stream byte for byte, so these rules stay as they are even
// where another split would be shorter.
//
// Speed: every byte is compared with the byte before it a whole vector at a
// time (16 bytes with SSE2, 32 with AVX2, 64 with AVX-512, 8 in a 64-bit word
// elsewhere) into one bit per byte. From 128 of those bits at a time the
// encoder finds every unit that starts and ends among them with a few word
// operations (RowEncoder::UnitStarts). It lists the units of about a
// kilobyte of the row first, by their ends (a vector compress per 32 bits,
// with each unit's kind, with AVX-512; eight entries at a time from the bits
// elsewhere), and then writes them from the list in one loop. So neither a
// byte nor a unit costs a branch on its kind or length, and the loops end
// about once per window or per kilobyte rather than once per 64 bytes. The loader picks the AVX2 variant on
// processors that have it; PackBitsEncode picks the AVX-512 one where the
// processor has its byte and word instructions.
#include "support/packbits.h"

#include <vx/cpu_variants.h>

#include <algorithm>
#include <bit>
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
  // The set bits of x; the baseline set has no instruction for it.
  static DWORD Count(ULONGLONG x) {
    x -= (x >> 1) & 0x5555555555555555ull;
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<DWORD>((x * 0x0101010101010101ull) >> 56);
  }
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
  __attribute__((target("avx2"))) static DWORD Count(ULONGLONG x) { return std::popcount(x); }
  __attribute__((target("avx2"))) static void Copy32(BYTE* d, const BYTE* s) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s)));
  }
  __attribute__((target("avx2"))) static ULONGLONG RepeatsPrevious(const BYTE* p) {
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i before = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p - 1));
    return static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, before)));
  }
};

// The list of unit ends, which the other lanes write from the bits one entry
// at a time (RowEncoder::ListBits), is written here by compressing a vector
// of 32 entries by 32 bits of `ends` at once.
#define VX_AVX512 __attribute__((target("avx512f,avx512bw,avx512vbmi2,bmi,bmi2,popcnt")))
struct Avx512Lanes {
  static constexpr DWORD kWidth = 64;
  VX_AVX512 static void Copy32(BYTE* d, const BYTE* s) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s)));
  }
  VX_AVX512 static ULONGLONG RepeatsPrevious(const BYTE* p) {
    return _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(p), _mm512_loadu_si512(p - 1));
  }
  // Appends 2 (base + k) + (bit k of `kinds`) for each set bit k of `ends`,
  // lowest first; returns the end of the list. 32 entries are stored at a
  // time, so up to 31 past the list's end may be written.
  VX_AVX512 static WORD* ListBits(WORD* e, DWORD base, ULONGLONG ends, ULONGLONG kinds) {
    const __m512i twice_k = _mm512_set_epi16(62, 60, 58, 56, 54, 52, 50, 48, 46, 44, 42, 40, 38, 36, 34, 32, 30, 28,
                                             26, 24, 22, 20, 18, 16, 14, 12, 10, 8, 6, 4, 2, 0);
    const __m512i ones = _mm512_set1_epi16(1);
    for (DWORD half = 0; half < 64; half += 32) {
      const __m512i entries = _mm512_add_epi16(twice_k, _mm512_set1_epi16(static_cast<short>(2 * (base + half))));
      const __mmask32 listed = static_cast<__mmask32>(ends >> half);
      const __mmask32 runs = static_cast<__mmask32>(kinds >> half);
      _mm512_storeu_si512(e, _mm512_maskz_compress_epi16(listed, _mm512_mask_add_epi16(entries, runs, entries, ones)));
      e += std::popcount(static_cast<unsigned>(listed));
    }
    return e;
  }
};
#else
// Eight bytes in a 64-bit word; a zero byte of x ^ y marks an equal pair.
struct WordLanes {
  static constexpr DWORD kWidth = 8;
  static DWORD Count(ULONGLONG x) { return std::popcount(x); }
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

using Bits128 = unsigned __int128;

// A unit's control byte and the number of output bytes it takes: entry
// 2 (n - 1) for a literal of n bytes, the entry after it for a run of n.
struct UnitCode {
  BYTE control;
  BYTE advance;
};
struct UnitCodes {
  UnitCode of[2 * kMaxUnit];
};
constexpr UnitCodes MakeUnitCodes() {
  UnitCodes codes{};
  for (DWORD n = 1; n <= kMaxUnit; ++n) {
    codes.of[2 * (n - 1)] = {static_cast<BYTE>(n - 1), static_cast<BYTE>(n + 1)};
    codes.of[2 * (n - 1) + 1] = {static_cast<BYTE>(1 - n), 2};
  }
  return codes;
}
constexpr UnitCodes kUnitCodes = MakeUnitCodes();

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
      const DWORD from = i_;
      const WORD* list_end = ListUnits(stop);
      out = list_end != list_ ? ListedUnits(out, from, list_end) : CheckedWindow(out, stop);
    }
    return out;
  }

 private:
  static constexpr DWORD kWindow = 128;

  // Lists the units of the windows from i_ on while their bits are computed
  // and each of their units starts before `stop` and has 32 more bytes of the
  // row after it; i_ becomes the start of the unit after them. A unit's entry
  // is its end counted from the first unit's start (a list spans about a
  // kilobyte), or twice that plus one for a run where the lanes list kinds.
  // Returns the end of the list.
  WORD* ListUnits(DWORD stop) {
    const DWORD from = i_;
    DWORD i = i_;
    WORD* e = list_;
    while (Windowed(i) && i + kWindow + kBlock <= length_ && e + kListSlack <= list_ + kListRoom) {
      const Bits128 w = Window(i);
      const Bits128 starts = UnitStarts(w, length_ - i);
      // Bit k of `starts` is byte i + 1 + k; when none is set, the unit
      // from i is cut at 128 bytes.
      const DWORD next = starts != 0 ? i + 1 + Last(starts) : i + kWindow;
      if (next > stop) break;
      if (starts == 0) {
        *e++ = kListsKinds ? static_cast<WORD>(2 * (next - from) + (w & 1)) : static_cast<WORD>(next - from);
      } else {
        // A unit repeats its byte (a run) when its last byte equals the one
        // before: bit k of `kinds` for a unit that ends before byte i + 1 + k.
        const Bits128 kinds = w << 1;
        const DWORD base = i + 1 - from;
        e = ListBits(e, base, static_cast<ULONGLONG>(starts), static_cast<ULONGLONG>(kinds));
        e = ListBits(e, base + 64, static_cast<ULONGLONG>(starts >> 64), static_cast<ULONGLONG>(kinds >> 64));
      }
      i = next;
    }
    i_ = i;
    return e;
  }

  // Lanes that compress vectors list each unit with its kind; the others
  // leave the kind to ListedUnits, as the bit costs more there.
  static constexpr bool kListsKinds = requires(WORD* e) { Lanes::ListBits(e, 0, 0, 0); };

  // Appends the entries of the units that end at base + k for the set bits
  // k of `ends`, lowest first, a run where bit k of `kinds` is set; returns
  // the end of the list. Here entries are written eight at a time, so up to
  // seven past the list's end may be written.
  static WORD* ListBits(WORD* e, DWORD base, ULONGLONG ends, ULONGLONG kinds) {
    if constexpr (kListsKinds) {
      return Lanes::ListBits(e, base, ends, kinds);
    } else {
      WORD* const end = e + Lanes::Count(ends);
      for (; e < end; e += 8) {
        for (DWORD n = 0; n < 8; ++n) {
          // Bit 63 keeps a spent `ends` countable; the entry is then past the list.
          e[n] = static_cast<WORD>(base + __builtin_ctzll(ends | 1ull << 63));
          ends &= ends - 1;
          asm("" : "+r"(ends));  // keeps the compiler from branching on a spent `ends`
        }
      }
      return end;
    }
  }

  // Writes the listed units, the first from byte `from`; each is followed by
  // at least 32 more bytes of the row.
  BYTE* ListedUnits(BYTE* out, DWORD from, const WORD* list_end) const {
    const BYTE* const row = s_ + from;
    const BYTE* start = row;
    size_t start2 = 0;  // twice the unit's start, from `from`
    for (const WORD* e = list_; e != list_end; ++e) {
      if constexpr (kListsKinds) {
        const size_t entry = *e;
        out = InnerUnit(out, start, kUnitCodes.of[entry - start2 - 2]);
        start2 = entry & ~size_t{1};
        start = row + (entry >> 1);
      } else {
        // A unit of two bytes or more is a run when its second byte repeats
        // its first; a unit of one byte is written alike either way.
        const BYTE* end = row + *e;
        const size_t run = start[0] == start[1];
        out = InnerUnit(out, start, kUnitCodes.of[2 * static_cast<size_t>(end - start) - 2 + run]);
        start = end;
      }
    }
    return out;
  }

  // Encodes the units of the window from i_ that start before `stop`, near
  // the row's end or `stop`.
  BYTE* CheckedWindow(BYTE* out, DWORD stop) {
    const DWORD i = i_;
    const Bits128 w = Window(i);
    const Bits128 starts = UnitStarts(w, length_ - i);
    if (starts == 0) {
      // No unit ends inside the window: the unit from i is cut at 128
      // bytes, or is the row's last.
      const DWORD count = std::min(kWindow, length_ - i);
      i_ = i + count;
      return Unit(out, i, count, count > 1 && (w & 1));
    }
    // A unit repeats its byte (a run) when its last byte equals the one
    // before: bit k of `kinds` for a unit that ends before byte i + 1 + k.
    const Bits128 kinds = w << 1;
    DWORD p = i;
    out = HalfUnits(out, p, i + 1, static_cast<ULONGLONG>(starts), static_cast<ULONGLONG>(kinds), stop);
    if (p < stop)
      out = HalfUnits(out, p, i + 65, static_cast<ULONGLONG>(starts >> 64), static_cast<ULONGLONG>(kinds >> 64), stop);
    i_ = p;
    return out;
  }

  // Writes the units from byte p that end at the bytes `base` + k of the set
  // bits k of `ends`, a run where the same bit of `kinds` is set, while they
  // start before `stop`; p becomes the start of the unit after them.
  BYTE* HalfUnits(BYTE* out, DWORD& p, DWORD base, ULONGLONG ends, ULONGLONG kinds, DWORD stop) const {
    DWORD at = p;
    while (ends != 0 && at < stop) {
      const DWORD k = static_cast<DWORD>(std::countr_zero(ends));
      out = Unit(out, at, base + k - at, (kinds >> k) & 1);
      at = base + k;
      ends &= ends - 1;
    }
    p = at;
    return out;
  }

  // Writes the unit of `count` bytes from byte p, a run when `run` is 1;
  // returns the end of the output.
  BYTE* Unit(BYTE* out, DWORD p, DWORD count, DWORD run) const {
    const UnitCode code = kUnitCodes.of[2 * (count - 1) + run];
    if (p + count + kBlock <= length_) [[likely]] return InnerUnit(out, s_ + p, code);
    out[0] = code.control;
    std::memcpy(out + 1, s_ + p, code.advance - 1);  // the row's last bytes
    return out + code.advance;
  }
  // The same for a unit whose bytes are followed by at least 32 more of the
  // row: its bytes are copied a block at a time, and its control byte and the
  // output's advance come from the table rather than a branch on its kind.
  static BYTE* InnerUnit(BYTE* out, const BYTE* bytes, UnitCode code) {
    out[0] = code.control;
    Lanes::Copy32(out + 1, bytes);
    if (code.advance > kBlock + 1) [[unlikely]] LongLiteral(out + 1, bytes, code.advance - 1);
    return out + code.advance;
  }
  // The blocks after the first of a literal of more than 32 bytes.
  static void LongLiteral(BYTE* out, const BYTE* bytes, DWORD count) {
    static_assert(kMaxUnit == 4 * kBlock);
    Lanes::Copy32(out + kBlock, bytes + kBlock);
    if (count > 2 * kBlock) Lanes::Copy32(out + 2 * kBlock, bytes + 2 * kBlock);
    if (count > 3 * kBlock) Lanes::Copy32(out + 3 * kBlock, bytes + 3 * kBlock);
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
  // The units ListUnits lists. A window adds at most 64 (every unit but the
  // row's last takes two bytes or more) and ListBits may write 31 more; the
  // list ends before a window might not fit. Some 200 units of the bench's
  // pages take a kilobyte; the densest (two bytes each) end a list early.
  static constexpr DWORD kListSlack = kWindow / 2 + 32;
  static constexpr DWORD kListRoom = 512;
  WORD list_[kListRoom];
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

#if VX_CPU_VARIANTS
// The loader's choice between versions of a function stops at AVX2, so the
// AVX-512 variant is picked here, at each call, where the processor and the
// system have its byte and word instructions.
VX_AVX512 __attribute__((flatten)) DWORD EncodeRowAvx512(BYTE* destination, const BYTE* source, DWORD length) {
  return EncodeRow<Avx512Lanes>(destination, source, length);
}
bool HasAvx512() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi2") &&
           __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2");
  }();
  return has;
}
#endif

}  // namespace

DWORD PackBitsEncode(BYTE* destination, const BYTE* source, DWORD length) {
  if (!destination || !source || length == 0) return 0;
#if VX_CPU_VARIANTS
  if (HasAvx512()) return EncodeRowAvx512(destination, source, length);
#endif
  return EncodeRowForCpu(destination, source, length);
}

DWORD PackBitsEncodeWithoutAvx512(BYTE* destination, const BYTE* source, DWORD length) {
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
