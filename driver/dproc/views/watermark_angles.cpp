// The sine and cosine tables the watermark placeholder turns by, built at
// compile time: entry e is 1000 x sin (or cos) of (e / 10 + 0.5) degrees,
// truncated toward zero, within 999 in magnitude.
#include <array>

#include <dproc/setting_views.h>

namespace vx::dproc {
namespace {

constexpr long double kPi = 3.141592653589793238462643383279502884L;

// Taylor series of sin on [-pi, pi]; enough terms for long double.
constexpr long double SinRadians(long double x) {
  while (x > kPi) x -= 2 * kPi;
  while (x < -kPi) x += 2 * kPi;
  long double term = x, sum = x;
  for (int n = 1; n < 30; ++n) {
    term *= -x * x / ((2 * n) * (2 * n + 1));
    sum += term;
  }
  return sum;
}

constexpr SHORT Entry(long double value) {
  long double product = 1000 * value;
  if (product > 999) product = 999;
  if (product < -999) product = -999;
  return SHORT(product);  // truncates toward zero
}

struct AngleTables {
  std::array<SHORT, kAngleSteps> sin{};
  std::array<SHORT, kAngleSteps> cos{};
};

constexpr AngleTables Build() {
  AngleTables t;
  for (int e = 0; e < kAngleSteps; ++e) {
    const long double radians = (e / 10.0L + 0.5L) * kPi / 180;
    t.sin[e] = Entry(SinRadians(radians));
    t.cos[e] = Entry(SinRadians(radians + kPi / 2));
  }
  return t;
}

constexpr AngleTables kTables = Build();
static_assert(kTables.sin[0] == 8 && kTables.cos[0] == 999 && kTables.sin[895] == 999);

constexpr int kFullTurn = 3600;

}  // namespace

const SHORT* WatermarkSinTable() { return kTables.sin.data(); }
const SHORT* WatermarkCosTable() { return kTables.cos.data(); }

// Stored angles are any int16: whole turns bring the escapement back into
// the tables, the same for -360 to 360 degrees as one turn added to a
// negative escapement.
int WatermarkEscapement(SHORT degrees) {
  int e = degrees * 10;
  if (e < 0) e += kFullTurn * ((-e + kFullTurn - 1) / kFullTurn);
  if (e > kFullTurn) e -= kFullTurn * ((e - 1) / kFullTurn);
  return e;
}

}  // namespace vx::dproc
