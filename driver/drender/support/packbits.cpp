// PackBits encoder of raster rows. One pass over the row; each unit covers at
// most 128 input bytes. A run is recognised only at the start of a unit. A
// literal ends as soon as the next byte repeats its last byte, and keeps that
// byte: the next unit starts at the repeating byte, so 01 02 03 03 03 becomes
// the literal 01 02 03 and a run of two 03. The output must match other
// encoders of this stream byte for byte, so these rules stay as they are even
// where another split would be shorter.
#include "support/packbits.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr DWORD kMaxUnit = 128;

// Writes a run of `count` (2..128) copies of `value`.
DWORD WriteRun(BYTE* out, BYTE value, DWORD count) {
  out[0] = static_cast<BYTE>(1 - static_cast<int>(count));
  out[1] = value;
  return 2;
}

// Writes `count` (1..128) literal bytes.
DWORD WriteLiteral(BYTE* out, const BYTE* bytes, DWORD count) {
  out[0] = static_cast<BYTE>(count - 1);
  std::memcpy(out + 1, bytes, count);
  return count + 1;
}

}  // namespace

DWORD PackBitsEncode(BYTE* destination, const BYTE* source, DWORD length) {
  if (!destination || !source || length == 0) return 0;
  DWORD out = 0;
  DWORD i = 0;
  while (i < length - 1) {
    const DWORD start = i;
    const BYTE first = source[start];
    const DWORD limit = std::min(start + kMaxUnit, length);
    i = start + 1;
    if (source[i] == first) {
      while (i < limit && source[i] == first) ++i;
      out += WriteRun(destination + out, first, i - start);
    } else {
      BYTE last = first;
      while (i < limit && source[i] != last) last = source[i++];
      out += WriteLiteral(destination + out, source + start, i - start);
    }
  }
  if (i == length - 1) out += WriteLiteral(destination + out, source + i, 1);
  return out;
}
