// The delta-row encoders. Rows of photographs differ from their seed in
// most bytes with short equal gaps, so the bytes are compared 16 at a time
// into bit masks and the runs are read from the masks.
#include "image/delta_row.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Bit i is set when row[i] and seed[i] differ, for i in 0..15.
unsigned DifferingBits16(const BYTE* row, const BYTE* seed) {
#if defined(__SSE2__)
  const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row));
  const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(seed));
  return ~unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(a, b))) & 0xFFFFu;
#else
  unsigned bits = 0;
  for (unsigned i = 0; i < 16; ++i) bits |= unsigned(row[i] != seed[i]) << i;
  return bits;
#endif
}

// Bit i is set when byte at + i differs from the seed, for the bytes of
// the row in at..at + 63; bits past the row's end are clear.
uint64_t DifferingBits64(const BYTE* row, const BYTE* seed, DWORD at, DWORD length) {
  uint64_t bits = 0;
  DWORD i = 0;
  for (; i < 64 && at + i + 16 <= length; i += 16) bits |= uint64_t(DifferingBits16(row + at + i, seed + at + i)) << i;
  for (; i < 64 && at + i < length; ++i) bits |= uint64_t(row[at + i] != seed[at + i]) << i;
  return bits;
}

// The command of a run of `run` bytes `offset` bytes after the previous
// run's end, with its extension bytes. Returns the bytes written.
DWORD WriteRunCommand(BYTE* out, DWORD run, DWORD offset) {
  DWORD n = 0;
  out[n++] = BYTE((run - 1) * 32 + (offset < 31 ? offset : 31));
  if (offset >= 31) {
    DWORD extra = offset - 31;
    for (; extra >= 255; extra -= 255) out[n++] = 0xFF;
    out[n++] = BYTE(extra);
  }
  return n;
}

}  // namespace

DWORD DeltaRowEncodeFirstRow(const BYTE* row, BYTE* out, DWORD length) {
  DWORD n = 0, at = 0;
  for (; at + 8 <= length; at += 8) {
    out[n++] = 0xE0;
    std::memcpy(out + n, row + at, 8);
    n += 8;
  }
  const DWORD rest = length - at;
  if (rest > 0) {
    out[n++] = BYTE((rest - 1) * 32);
    std::memcpy(out + n, row + at, rest);
    n += rest;
  }
  return n;
}

// The row is read 64 bytes at a time into masks of differing bytes, and
// the runs are found in the masks: the current 64 bytes' and the next's, so
// that a run may cross from one into the other.
DWORD DeltaRowEncodeRow(const BYTE* row, const BYTE* seed, BYTE* out, DWORD length) {
  DWORD n = 0, last_end = 0, base = 0;
  uint64_t current = DifferingBits64(row, seed, 0, length), next = DifferingBits64(row, seed, 64, length);
  for (;;) {
    while (current == 0) {
      base += 64;
      if (base >= length) return n;
      current = next;
      next = DifferingBits64(row, seed, base + 64, length);
    }
    const unsigned bit = unsigned(__builtin_ctzll(current));
    const uint64_t window = bit == 0 ? current : current >> bit | next << (64 - bit);
    const DWORD run = DWORD(__builtin_ctz(~unsigned(window) | 0x100u));
    const DWORD at = base + bit;
    n += WriteRunCommand(out + n, run, at - last_end);
    // Eight bytes are copied whatever the run while the row has them; the
    // bytes past the run are overwritten next or lie in the bound's slack.
    std::memcpy(out + n, row + at, at + 8 <= length ? 8 : run);
    n += run;
    last_end = at + run;
    const unsigned end = bit + run;
    if (end < 64) {
      current &= ~uint64_t(0) << end;
    } else {
      base += 64;
      current = next & ~uint64_t(0) << (end - 64);
      next = DifferingBits64(row, seed, base + 64, length);
    }
  }
}
