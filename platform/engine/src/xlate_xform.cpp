// XLATEOBJ colour translation (identity or a palette table to RGB) and
// XFORMOBJ transforms of points.
#include <cmath>
#include <cstring>

#include "objects.h"

namespace plat::engine {

XlateImpl* Impl(XLATEOBJ* xlate) { return reinterpret_cast<XlateImpl*>(xlate); }
XformImpl* Impl(XFORMOBJ* xform) { return reinterpret_cast<XformImpl*>(xform); }

void MakeTrivial(XlateImpl& x) {
  x.table.clear();
  x.map = nullptr;
  x.xo = XLATEOBJ{1, XO_TRIVIAL, PAL_RGB, PAL_RGB, 0, nullptr};
}

void MakeTable(XlateImpl& x, std::vector<ULONG> colours) {
  x.map = nullptr;
  x.table = std::move(colours);
  x.srcPalette = x.table;
  // The XLATEOBJ points into x.table, so this must follow the move, and the table must not be
  // resized afterwards without rebuilding it.
  x.xo = XLATEOBJ{2, XO_TABLE, PAL_INDEXED, PAL_RGB, static_cast<ULONG>(x.table.size()), x.table.data()};
}

namespace {

// 0x112233 becomes 0x332211; the top byte is dropped.
ULONG SwapRedBlue(ULONG c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }

ULONG Rgb555(ULONG c) {
  // Stretches 5 bits to 8, so 31 gives 255 and 16 gives 131. The mask also removes the higher
  // fields left by the shifts: 0x7C00 becomes 0x0000FF, pure red.
  const auto scale = [](ULONG v) { return (v & 31) * 255 / 31; };
  return scale(c >> 10) | (scale(c >> 5) << 8) | (scale(c) << 16);
}

}  // namespace

void MakeRedBlueSwap(XlateImpl& x) {
  x.table.clear();
  x.map = SwapRedBlue;
  // With neither XO_TRIVIAL nor XO_TABLE set, XLATEOBJ_piVector gives null and colours have to go
  // through XLATEOBJ_iXlate, which calls the map.
  x.xo = XLATEOBJ{3, 0, PAL_BGR, PAL_RGB, 0, nullptr};
}

void MakeRgb555(XlateImpl& x) {
  x.table.clear();
  x.map = Rgb555;
  x.xo = XLATEOBJ{4, 0, PAL_BITFIELDS, PAL_RGB, 0, nullptr};
}

}  // namespace plat::engine

using namespace plat::engine;

extern "C" {

ULONG XLATEOBJ_iXlate(XLATEOBJ* xlate, ULONG colour) {
  if (!xlate || (xlate->flXlate & XO_TRIVIAL)) return colour;
  auto* x = Impl(xlate);
  if (x->map) return x->map(colour);
  if (x->table.empty()) return colour;
  // An index past the end takes the last entry: 20 in a table of 16 gives entry 15.
  return colour < x->table.size() ? x->table[colour] : x->table.back();
}

ULONG* XLATEOBJ_piVector(XLATEOBJ* xlate) {
  if (!xlate || !(xlate->flXlate & XO_TABLE)) return nullptr;
  return Impl(xlate)->table.data();
}

// A null `colours` still gives the number capped by `count`, unlike EngQueryPalette, which then
// gives the full size.
ULONG XLATEOBJ_cGetPalette(XLATEOBJ* xlate, ULONG which, ULONG count, ULONG* colours) {
  if (!xlate) return 0;
  auto* x = Impl(xlate);
  const auto& p = which == XO_SRCPALETTE ? x->srcPalette : x->table;
  const ULONG n = std::min<ULONG>(count, static_cast<ULONG>(p.size()));
  if (colours) std::memcpy(colours, p.data(), n * sizeof(ULONG));
  return n;
}

ULONG XFORMOBJ_iGetXform(XFORMOBJ* xform, XFORML* out) {
  if (!xform) return GX_IDENTITY;
  const XFORML& m = Impl(xform)->m;
  if (out) *out = m;
  // The comparisons are exact, so a factor even slightly off 1 counts as a scale. GX_SCALE and
  // GX_GENERAL say nothing about the offset, which may be nonzero.
  const bool linear_identity = m.eM11 == 1 && m.eM22 == 1 && m.eM12 == 0 && m.eM21 == 0;
  if (linear_identity) return (m.eDx == 0 && m.eDy == 0) ? GX_IDENTITY : GX_OFFSET;
  return (m.eM12 == 0 && m.eM21 == 0) ? GX_SCALE : GX_GENERAL;
}

// Applies the transform (or its inverse) to POINTL or POINTFIX arrays.
BOOL XFORMOBJ_bApplyXform(XFORMOBJ* xform, ULONG mode, ULONG count, PVOID in, PVOID out) {
  if (!xform || !in || !out) return FALSE;
  XFORML m = Impl(xform)->m;
  const bool inverse = mode == XF_INV_LTOL || mode == XF_INV_FXTOL;
  if (inverse) {
    const double det = double(m.eM11) * m.eM22 - double(m.eM12) * m.eM21;
    // A matrix that flattens the plane has no inverse; `out` is left untouched.
    if (det == 0) return FALSE;
    XFORML i{};
    i.eM11 = FLOATL(m.eM22 / det);
    i.eM12 = FLOATL(-m.eM12 / det);
    i.eM21 = FLOATL(-m.eM21 / det);
    i.eM22 = FLOATL(m.eM11 / det);
    // The offset is carried back through the already inverted factors, so these must be set first.
    // Scale 2 with offset 10 inverts to 0.5 and -5, taking 30 back to 10.
    i.eDx = -(m.eDx * i.eM11 + m.eDy * i.eM21);
    i.eDy = -(m.eDx * i.eM12 + m.eDy * i.eM22);
    m = i;
  }
  // POINTFIX coordinates count sixteenths: XF_LTOFX turns a result of 2.5 into 40, and
  // XF_INV_FXTOL reads 40 as 2.5.
  const double in_scale = mode == XF_INV_FXTOL ? 1.0 / 16 : 1.0;
  const double out_scale = mode == XF_LTOFX ? 16.0 : 1.0;
  auto* src = static_cast<POINTL*>(in);
  auto* dst = static_cast<POINTL*>(out);
  for (ULONG i = 0; i < count; ++i) {
    // Both coordinates are read before the result is stored, so `in` and `out` may be the same
    // array.
    const double x = src[i].x * in_scale, y = src[i].y * in_scale;
    const double tx = x * m.eM11 + y * m.eM21 + m.eDx, ty = x * m.eM12 + y * m.eM22 + m.eDy;
    // Scaling comes before rounding to keep the sixteenths; lround takes halves away from zero, so
    // -2.5 becomes -3.
    dst[i] = POINTL{static_cast<LONG>(std::lround(tx * out_scale)), static_cast<LONG>(std::lround(ty * out_scale))};
  }
  return TRUE;
}
}
