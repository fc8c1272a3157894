// Binary and ternary raster operations, brush paint and plain fills.
#include <algorithm>

#include "bitmaps.h"
#include "dc.h"
#include "device_drawing.h"

namespace plat::gdi {

DWORD ApplyRop2(int mode, DWORD pen, DWORD dest) {
  // Bit (2*P + D) of (mode - 1) gives the result for pen bit P and dest bit D.
  const DWORD table = static_cast<DWORD>(mode - 1) & 0xF;
  // Each set table bit adds the pixels whose pen and destination bits match that row. R2_COPYPEN
  // is 13, so the table is 12 (binary 1100): rows 2 and 3, where the pen bit is 1, which yields
  // the pen itself.
  DWORD result = 0;
  for (int i = 0; i < 4; ++i) {
    if (!(table & (1u << i))) continue;
    result |= ((i & 2) ? pen : ~pen) & ((i & 1) ? dest : ~dest);
  }
  // The complements set the top byte too, so the result is cut back to the 24 colour bits.
  return result & 0xFFFFFF;
}

DWORD ApplyRop3(DWORD rop, DWORD pattern, DWORD source, DWORD dest) {
  // Bit (4*P + 2*S + D) of the operation index gives the result bit.
  const DWORD index = (rop >> 16) & 0xFF;
  // The same sum over eight rows. PATCOPY has index 0xF0, rows 4 to 7, which are those with the
  // pattern bit set, so the pattern comes out unchanged.
  DWORD result = 0;
  for (int i = 0; i < 8; ++i) {
    if (!(index & (1u << i))) continue;
    result |= ((i & 4) ? pattern : ~pattern) & ((i & 2) ? source : ~source) & ((i & 1) ? dest : ~dest);
  }
  return result & 0xFFFFFF;
}

bool RopUsesSource(DWORD rop) {
  const DWORD index = (rop >> 16) & 0xFF;
  // Compares the rows where the source bit is 1 with their partners where it is 0; if they agree,
  // the source cannot matter. SRCCOPY (0xCC) gives 0x33 against 0, PATCOPY (0xF0) gives 0x30 on
  // both sides.
  return ((index >> 2) & 0x33) != (index & 0x33);
}

bool RopUsesPattern(DWORD rop) {
  const DWORD index = (rop >> 16) & 0xFF;
  // The high four rows have the pattern bit set, the low four have it clear. PATCOPY compares 0xF
  // with 0, SRCCOPY 0xC with 0xC.
  return ((index >> 4) & 0x0F) != (index & 0x0F);
}

std::shared_ptr<Brush> BrushOf(HBRUSH handle) {
  const auto value = reinterpret_cast<std::uintptr_t>(handle);
  // A brush argument may be a COLOR_* index plus one instead of a handle. The one added keeps
  // index 0 apart from a null handle.
  if (value >= 1 && value <= COLOR_MENUBAR + 1) {
    return Find<Brush>(GetSysColorBrush(static_cast<int>(value - 1)), OBJ_BRUSH);
  }
  return Find<Brush>(handle, OBJ_BRUSH);
}

COLORREF BrushLogColour(const Brush& brush) { return brush.log.lbColor & 0xFFFFFF; }

namespace {

bool HatchBit(ULONG_PTR hatch, LONG x, LONG y) {
  // Masking with 7 repeats the hatch every 8 pixels, for negative coordinates as well. The forward
  // diagonal runs through u == v, the backward one through u + v == 7.
  const LONG u = x & 7, v = y & 7;
  const bool h = v == 0, vert = u == 0, f = ((u - v) & 7) == 0, b = ((u + v) & 7) == 7;
  switch (hatch) {
    case HS_HORIZONTAL: return h;
    case HS_VERTICAL: return vert;
    case HS_FDIAGONAL: return f;
    case HS_BDIAGONAL: return b;
    case HS_CROSS: return h || vert;
    case HS_DIAGCROSS: return f || b;
    default: return false;
  }
}

}  // namespace

// False means the brush leaves this pixel alone, and callers must then skip it.
bool BrushColourAt(Dc& dc, const Brush& brush, LONG x, LONG y, COLORREF& colour) {
  switch (brush.log.lbStyle) {
    case BS_SOLID: colour = BrushLogColour(brush); return true;
    case BS_HATCHED:
      if (HatchBit(brush.log.lbHatch, x, y)) {
        colour = BrushLogColour(brush);
        return true;
      }
      colour = dc.s.bk & 0xFFFFFF;
      return dc.s.bkMode == OPAQUE;
    case BS_PATTERN: case BS_DIBPATTERN: {
      if (!brush.pattern || brush.pattern->rec.width <= 0 || brush.pattern->rec.height <= 0) return false;
      const Bitmap& p = *brush.pattern;
      // The remainder is negative for a negative x, so the width is added before taking it again:
      // -1 in a pattern 8 wide becomes 7.
      const LONG px = ((x % p.rec.width) + p.rec.width) % p.rec.width;
      const LONG py = ((y % p.rec.height) + p.rec.height) % p.rec.height;
      if (p.mono) {
        // A monochrome pattern has no colours of its own: set bits take the DC's background
        // colour, clear bits its text colour.
        colour = (RawPixel(p, px, py) ? dc.s.bk : dc.s.text) & 0xFFFFFF;
      } else {
        colour = PixelColour(p, px, py);
      }
      return true;
    }
    default: return false;
  }
}

void PlotRop2(Dc& dc, Bitmap& surface, LONG x, LONG y, COLORREF colour, int rop2) {
  if (x < 0 || y < 0 || x >= surface.rec.width || y >= surface.rec.height || !InClip(dc.s, x, y)) return;
  // On a monochrome surface the colour is first snapped to black or white, so that the raster
  // operation combines it with a destination of the same two values.
  if (surface.mono) colour = NearestIndex(surface.rec.palette, colour) ? 0xFFFFFF : 0;
  const COLORREF d = PixelColour(surface, x, y);
  SetPixelColour(surface, x, y, ApplyRop2(rop2, colour & 0xFFFFFF, d));
}

bool FillDeviceRect(Dc& dc, const RECT& r, const Brush& brush, DWORD rop) {
  if (dc.device) return DeviceFill(dc, r, brush, rop);
  auto surface = SurfaceOf(dc);
  // A DC without a surface has nowhere to draw, which counts as success.
  if (!surface) return true;
  const LONG left = std::max<LONG>(r.left, 0), top = std::max<LONG>(r.top, 0);
  const LONG right = std::min<LONG>(r.right, surface->rec.width);
  const LONG bottom = std::min<LONG>(r.bottom, surface->rec.height);
  const bool uses_pattern = RopUsesPattern(rop);
  for (LONG y = top; y < bottom; ++y) {
    for (LONG x = left; x < right; ++x) {
      if (!InClip(dc.s, x, y)) continue;
      COLORREF p = 0;
      // The brush is asked only if the operation depends on it, so one that merely inverts the
      // destination works even with a null brush.
      if (uses_pattern && !BrushColourAt(dc, brush, x, y, p)) continue;
      if (surface->mono) p = NearestIndex(surface->rec.palette, p) ? 0xFFFFFF : 0;
      const COLORREF d = PixelColour(*surface, x, y);
      SetPixelColour(*surface, x, y, ApplyRop3(rop, p, 0, d));
    }
  }
  return true;
}

}  // namespace plat::gdi
