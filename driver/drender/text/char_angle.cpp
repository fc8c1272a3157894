// Baseline angles. The arc tangent keeps the 32-bit wrap-around of its
// products; it is computed in unsigned arithmetic, so that no signed
// overflow occurs, and read back as signed values.
#include <cmath>
#include <cstdint>

#include "text/char_angle.h"

namespace {

int32_t Wrap(uint32_t v) { return static_cast<int32_t>(v); }
uint32_t U(int32_t v) { return static_cast<uint32_t>(v); }

// a / b truncated toward zero, 0 for b 0 (the quotient of INT32_MIN by -1
// wraps).
int32_t Divide(int32_t a, int32_t b) {
  if (b == 0) return 0;
  if (b == -1) return Wrap(0u - U(a));
  return a / b;
}

}  // namespace

CharMatrix ReadCharMatrix(XFORMOBJ* xform, LONG units_per_em) {
  XFORML m{};
  XFORMOBJ_iGetXform(xform, &m);
  const double e = double(units_per_em) * 256.0;
  auto scaled = [e](FLOATL v) { return LONG(std::trunc(e * v)) >> 8; };
  return CharMatrix{scaled(m.eM11), scaled(m.eM12), scaled(m.eM21), scaled(m.eM22)};
}

USHORT OrientationOf(FONTOBJ* font, XFORMOBJ* xform, const CharMatrix& m, LONG units_per_em) {
  if ((m.m11 == 0 && m.m22 == 0) || (m.m11 == -1 && m.m22 == -1)) return m.m12 > 0 ? 270 : 90;
  if ((m.m12 == 0 && m.m21 == 0) || (m.m12 == -1 && m.m21 == -1)) return m.m11 > 0 ? 0 : 180;
  return ComputeCharAngle(font, xform, units_per_em);
}

USHORT ComputeCharAngle(FONTOBJ*, XFORMOBJ* xform, LONG units_per_em) {
  POINTL in{0, -units_per_em}, out{0, 0};
  XFORMOBJ_bApplyXform(xform, XF_LTOFX, 1, &in, &out);
  const int32_t x = out.x, y = out.y;
  if (y == 0) return 270;
  int32_t e = Divide(Wrap(U(x) * 10000u), y);
  int k = 0;
  if (e > 10000) {
    e = Divide(100000000, e);
    k = 1;
  } else if (e < -10000) {
    e = Divide(100000000, e);
    k = -1;
  }
  int32_t g = 0;
  for (uint32_t n = 8; n >= 1; --n) {
    const uint32_t numerator = n * n * U(e) * U(e);
    const uint32_t denominator = U(g) + 20000u * n + 10000u;
    g = Divide(Wrap(numerator), Wrap(denominator));
  }
  const int32_t h = Divide(Wrap(U(e) * 10000u), Wrap(U(g) + 10000u));
  int32_t r = Divide(k < 0 ? Wrap(0u - 15707u - U(h)) : h, 174);
  if (k > 0) r = 90 - r;
  if (k < 0) {
    r += (x > 0 && y < 0) ? 360 : 180;
  } else if (x > 0 && y > 0) {
    r += 180;
  } else if (x > 0 && y < 0) {
    r += 360;
  } else if (x < 0 && y > 0) {
    r += 180;
  }
  return static_cast<USHORT>(r);
}
