/*
 * Multiplies in 64 bits and divides with halves rounded away from zero: -5, 1, 2 gives (5 + 1) / 2
 * = 3, negated to -3.
 */
#include <plat/muldiv.h>

#include <climits>
#include <cstdint>

int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  const std::int64_t product = std::int64_t(a) * b;
  const std::int64_t divisor = c;
  const std::int64_t magnitude = product < 0 ? -product : product;
  const std::int64_t scale = divisor < 0 ? -divisor : divisor;
  std::int64_t quotient = (magnitude + scale / 2) / scale;
  if ((product < 0) != (divisor < 0)) quotient = -quotient;
  // A true quotient can be -1 too.
  if (quotient > INT_MAX || quotient < INT_MIN) return -1;
  return int(quotient);
}
