// The small helpers of the drawing code: mix modes to ROP3, the byte swap,
// the integer vector length, and points made relative.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <vx/pclxl_vocabulary.h>

#include "path/path_operators.h"
#include "support/int_math.h"
#include "support/mix_rop3.h"

namespace {

// Checks the arithmetic helpers by tables of inputs and expected results, with a sweep against the
// floating-point length for the rounding rule. The two point helpers rewrite their array in place
// and return one type for all of it, so the tests look at both the changed points and the returned
// type.
TEST(DrawingHelpersTest, MixModesGiveTheirRop3) {
  const BYTE expected[16] = {0x00, 0x05, 0x0A, 0x0F, 0x50, 0x55, 0x5A, 0x5F,
                             0xA0, 0xA5, 0xAA, 0xAF, 0xF0, 0xF5, 0xFA, 0xFF};
  // Mix modes count from 1 and the table from 0. The operation index sits in bits 16 to 23 of the
  // result.
  for (DWORD mix = 1; mix <= 16; ++mix) EXPECT_EQ((MixToRop3(mix) >> 16) & 0xFF, expected[mix - 1]) << mix;
  EXPECT_EQ(MixToRop3(13), 0x00F00021u);  // copy pen paints the pattern
  // Values on either side of 1 to 16 give all bits set, which no valid mode returns.
  EXPECT_EQ(MixToRop3(0), 0xFFFFFFFFu);
  EXPECT_EQ(MixToRop3(17), 0xFFFFFFFFu);
}

TEST(DrawingHelpersTest, ByteSwapAndVectorLength) {
  EXPECT_EQ(ByteSwap32(0x12345678), 0x78563412u);
  EXPECT_EQ(ByteSwap32(0x000000FF), 0xFF000000u);
  const struct {
    LONG a, b, length;
  } cases[] = {{3, 4, 5}, {1, 1, 2}, {0, -7, 7}, {-9, 0, 9}, {0, 0, 0}, {-5, -12, 13}, {100, 1, 101}, {2, 3, 4}};
  for (const auto& c : cases) EXPECT_EQ(IntHypot(c.a, c.b), c.length) << c.a << "," << c.b;
  // Rounded up: never below the true length, less than one above it.
  for (LONG a = 0; a < 60; a += 7)
    for (LONG b = 1; b < 60; b += 5) {
      const double exact = std::hypot(double(a), double(b));
      // The small allowance absorbs rounding in std::hypot. The strict upper bound below means an
      // exact length may not be rounded up further.
      EXPECT_GE(IntHypot(a, b), exact - 1e-9);
      EXPECT_LT(IntHypot(a, b), exact + 1);
    }
}

TEST(DrawingHelpersTest, LinePointsBecomeDeltasFromThePointBefore) {
  const struct {
    const char* id;
    std::vector<POINTS> points;
    std::vector<POINTS> deltas;
    // One type serves the whole array, so a single delta outside -128 to 127 makes every point
    // 16-bit.
    BYTE type;
  } cases[] = {
      {"bytes", {{110, 100}, {110, 227}, {-18, 227}}, {{10, 0}, {0, 127}, {-128, 0}}, xlenum::eSByte},
      {"one delta of 128", {{101, 100}, {101, 228}}, {{1, 0}, {0, 128}}, xlenum::eSInt16},
      {"one delta of -129", {{-29, 100}}, {{-129, 0}}, xlenum::eSInt16},
      {"200 switches all", {{105, 105}, {305, 105}}, {{5, 5}, {200, 0}}, xlenum::eSInt16},
  };
  for (const auto& c : cases) {
    // Works on a copy because the call overwrites the points with their deltas.
    std::vector<POINTS> points = c.points;
    EXPECT_EQ(MakeRelLinePoints(points.data(), POINTS{100, 100}, DWORD(points.size())), c.type) << c.id;
    for (size_t i = 0; i < points.size(); ++i) {
      EXPECT_EQ(points[i].x, c.deltas[i].x) << c.id << " " << i;
      EXPECT_EQ(points[i].y, c.deltas[i].y) << c.id << " " << i;
    }
  }
}

TEST(DrawingHelpersTest, BezierPointsAreRelativeToTheirGroupsStart) {
  std::vector<POINTS> points = {{110, 100}, {120, 110}, {130, 100},   // from (100,100)
                                {140, 90},  {150, 90},  {330, 100}};  // from (130,100)
  EXPECT_EQ(MakeRelBezierPoints(points.data(), POINTS{100, 100}, 6), xlenum::eSInt16);
  // The three points of a curve are all measured from where the curve starts: (130,100) gives
  // (30,0) from (100,100), not a step from (120,110). The next curve starts at (130,100), so
  // (330,100) gives 200, too large for a signed byte.
  const std::vector<POINTS> deltas = {{10, 0}, {20, 10}, {30, 0}, {10, -10}, {20, -10}, {200, 0}};
  for (size_t i = 0; i < points.size(); ++i) {
    EXPECT_EQ(points[i].x, deltas[i].x) << i;
    EXPECT_EQ(points[i].y, deltas[i].y) << i;
  }
  std::vector<POINTS> small = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {127, 3}};
  EXPECT_EQ(MakeRelBezierPoints(small.data(), POINTS{0, 0}, 6), xlenum::eSByte);
  EXPECT_EQ(small[5].x, 124);  // from the first group's end (3,3)
}

}  // namespace
