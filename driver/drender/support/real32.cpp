// MicroToReal32: value / 10^6 as binary32, rounded away from zero. With
// m = |value| the magnitude m / 10^6 lies in [2^e, 2^(e+1)) for one e from -20
// (10^-6 is 1.048576 * 2^-20) to 11 (2147.48 < 2^12). The 24-bit significand
// is ceil(m * 2^(23 - e) / 10^6); a result of 2^24 carries into the exponent.
// The product needs up to 75 bits, hence the 128-bit intermediate.
#include "support/real32.h"

#include <cstdint>

namespace {

using U128 = unsigned __int128;

constexpr std::uint64_t kMillion = 1000000;
constexpr int kSignificandBits = 24;
constexpr int kBias = 127;

// The e with 2^e <= m / 10^6 < 2^(e+1).
int BinaryExponent(std::uint64_t m) {
  int e = 0;
  if (m >= kMillion) {
    while (m >= (kMillion << (e + 1))) ++e;  // m / 10^6 >= 2^(e+1)
  } else {
    while ((U128(m) << -e) < kMillion) --e;  // m * 2^-e < 10^6
  }
  return e;
}

// ceil(m * 2^shift / 10^6) for shift >= 0, and for shift < 0.
std::uint64_t ScaledCeiling(std::uint64_t m, int shift) {
  U128 numerator = U128(m);
  U128 denominator = kMillion;
  if (shift >= 0)
    numerator <<= shift;
  else
    denominator <<= -shift;
  return static_cast<std::uint64_t>((numerator + denominator - 1) / denominator);
}

}  // namespace

DWORD MicroToReal32(LONG value) {
  if (value == 0) return 0;
  const DWORD sign = value < 0 ? 0x80000000u : 0;
  const std::uint64_t m = value < 0 ? std::uint64_t(-std::int64_t(value)) : std::uint64_t(value);
  int e = BinaryExponent(m);
  std::uint64_t significand = ScaledCeiling(m, kSignificandBits - 1 - e);
  if (significand == (std::uint64_t(1) << kSignificandBits)) {
    significand >>= 1;
    ++e;
  }
  const DWORD exponent = static_cast<DWORD>(e + kBias);
  return sign | (exponent << 23) | static_cast<DWORD>(significand & 0x7FFFFF);
}
