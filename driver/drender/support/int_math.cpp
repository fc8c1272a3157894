// Byte swap and an integer vector length without floating point.
#include <algorithm>

#include "support/int_math.h"

DWORD ByteSwap32(DWORD value) {
  return (value >> 24) | ((value >> 8) & 0xFF00) | ((value << 8) & 0xFF0000) | (value << 24);
}

// Steps n up from the longer side M; (n + 1)^2 - n^2 is 2n + 1, so a running
// sum of those holds n^2 - M^2 and is compared with m^2.
LONG IntHypot(LONG a, LONG b) {
  const LONGLONG x = a < 0 ? -LONGLONG(a) : a;
  const LONGLONG y = b < 0 ? -LONGLONG(b) : b;
  if (x == 0) return LONG(y);
  if (y == 0) return LONG(x);
  const LONGLONG longer = std::max(x, y), shorter = std::min(x, y);
  const LONGLONG target = shorter * shorter;
  LONGLONG n = longer, sum = 0;
  while (sum < target) {
    sum += 2 * n + 1;
    ++n;
  }
  return LONG(n);
}
