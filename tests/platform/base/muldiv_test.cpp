// MulDiv: rounding to nearest with halves away from zero, 64-bit products,
// and -1 for a zero divisor or a result beyond 32 bits.
#include <gtest/gtest.h>

#include <climits>

#include <plat/muldiv.h>

namespace {

struct Case {
  int a, b, c, expected;
};

TEST(MulDiv, RoundsAndRefuses) {
  const Case cases[] = {
      {50, 100, 200, 25},           {1, 100, 3, 33},          {2, 100, 3, 67},
      {1, 1, 2, 1},                 {-1, 1, 2, -1},           {1, -1, 2, -1},
      {-1, -1, 2, 1},               {3, 1, -2, -2},           {-5, 100, 200, -3},
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX},                   {65536, 65536, 2, -1},
      {INT_MAX, 2, 1, -1},          {INT_MIN, 1, 1, INT_MIN}, {INT_MIN, -1, 1, -1},
      {7, 9, 0, -1},                {0, 5, 7, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << " " << c.b << " " << c.c;
}

}  // namespace
