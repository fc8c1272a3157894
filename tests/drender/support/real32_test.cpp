// MicroToReal32: the bit patterns the stream must carry, and over a table of
// values the exact number or the next binary32 away from zero, checked
// against the C library's own decimal conversion rounding upward.
#include <gtest/gtest.h>

#include <cfenv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "support/real32.h"

namespace {

DWORD Bits(float f) {
  DWORD bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

// The binary32 of value / 10^6 rounded away from zero, by strtof under
// upward rounding of the magnitude.
DWORD Reference(LONG value) {
  long long m = value < 0 ? -static_cast<long long>(value) : value;
  char text[32];
  std::snprintf(text, sizeof text, "%lld.%06lld", m / 1000000, m % 1000000);
  const int mode = std::fegetround();
  std::fesetround(FE_UPWARD);
  float f = std::strtof(text, nullptr);
  std::fesetround(mode);
  return Bits(value < 0 ? -f : f);
}

TEST(MicroToReal32, GivesTheStreamsBitPatterns) {
  const struct {
    LONG value;
    DWORD bits;
  } cases[] = {
      {0, 0x00000000},          {1000000, 0x3F800000},     {500000, 0x3F000000},
      {-2500000, 0xC0200000},   {100000, 0x3DCCCCCD},      {1, 0x358637BE},
      {999999, 0x3F7FFFF0},     {31999999, 0x42000000},    {127999999, 0x43000000},
      {-2047999999, 0xC5000000}, {2147483647, 0x450637BE},
  };
  for (const auto& c : cases) EXPECT_EQ(MicroToReal32(c.value), c.bits) << c.value;
}

TEST(MicroToReal32, IsExactOrTheNextBinary32AwayFromZero) {
  std::vector<LONG> values = {1,        2,         15624,     15625,     15626,     999999,   1000001,
                              1999999,  2000000,   3141593,   8388607,   16777216,  33554431, 1048575,
                              INT_MAX,  INT_MIN,   INT_MIN + 1, -1,      -15625,    -100000,  262143999};
  std::mt19937 random(1214);
  for (int i = 0; i < 4000; ++i) values.push_back(static_cast<LONG>(random()));
  for (int shift = 0; shift < 31; ++shift) values.push_back(static_cast<LONG>(random() >> shift) * (shift % 2 ? 1 : -1));
  for (LONG v : values) EXPECT_EQ(MicroToReal32(v), Reference(v)) << v;
}

TEST(MicroToReal32, MultiplesOfOneSixtyFourthAreExact) {
  for (LONG v = -64 * 15625 * 3; v <= 64 * 15625 * 3; v += 15625) {
    DWORD bits = MicroToReal32(v);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    EXPECT_EQ(static_cast<double>(f) * 1e6, static_cast<double>(v)) << v;
  }
}

}  // namespace
