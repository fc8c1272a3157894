// Mapping modes: logical to device coordinates through the window and
// viewport origins and extents.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <plat/muldiv.h>

#include "dc.h"

namespace plat::gdi {

namespace {

// The extents are never 0 when set, but MM_ISOTROPIC may shrink a viewport
// extent to 0; such an axis maps every device point to the window origin.
LONG ScaleBy(LONG a, LONG b, LONG c) { return c == 0 ? 0 : MulDiv(a, b, c); }

}  // namespace

// Window origin off, scale, viewport origin on. In MM_LOENGLISH with both origins 0, the point
// (100, 100) becomes (96, -96). The divisor is the window extent, which SetWindowExtEx never lets
// become 0.
POINT ToDevice(const DcState& s, POINT p) {
  return POINT{MulDiv(p.x - s.winOrg.x, s.vpExt.cx, s.winExt.cx) + s.vpOrg.x,
               MulDiv(p.y - s.winOrg.y, s.vpExt.cy, s.winExt.cy) + s.vpOrg.y};
}

// The inverse of ToDevice, but only up to rounding: in MM_LOENGLISH the logical x values 12 and 13
// both land on device 12, so one of them cannot come back.
POINT ToLogical(const DcState& s, POINT p) {
  return POINT{ScaleBy(p.x - s.vpOrg.x, s.winExt.cx, s.vpExt.cx) + s.winOrg.x,
               ScaleBy(p.y - s.vpOrg.y, s.winExt.cy, s.vpExt.cy) + s.winOrg.y};
}

// Corners are sorted after mapping because a negative extent flips an axis: top 0 and bottom 100
// in MM_LOENGLISH map to 0 and -96, returned as top -96 and bottom 0.
RECT ToDeviceRect(const DcState& s, const RECT& r) {
  const POINT a = ToDevice(s, POINT{r.left, r.top});
  const POINT b = ToDevice(s, POINT{r.right, r.bottom});
  return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Device pixels per logical unit, with sign: ScaleY is -0.96 in MM_LOENGLISH. Callers that want a
// length take the magnitude.
double ScaleX(const DcState& s) { return static_cast<double>(s.vpExt.cx) / s.winExt.cx; }
double ScaleY(const DcState& s) { return static_cast<double>(s.vpExt.cy) / s.winExt.cy; }

namespace {

// The fixed extents of the metric and English modes at 96 pixels an inch:
// logical units per inch, y growing upwards.
void SetFixedMode(DcState& s, int units_per_inch) {
  s.winExt = SIZE{units_per_inch, units_per_inch};
  // With 1440 units per inch, 720 twips map to 720 * 96 / 1440 = 48 pixels along x and -48 along
  // y.
  s.vpExt = SIZE{96, -96};
}

// MM_ISOTROPIC keeps one unit as long along x as along y by shrinking the
// viewport extent on the longer side.
void MakeIsotropic(DcState& s) {
  // Does nothing in other modes, so the extent setters can call it unconditionally.
  if (s.mapMode != MM_ISOTROPIC) return;
  const double sx = std::abs(ScaleX(s)), sy = std::abs(ScaleY(s));
  auto shrink = [](LONG& viewport, LONG window, double scale) {
    // The axis with the larger scale is recomputed with the smaller one: window 100x100 and
    // viewport 400x200 have scales 4 and 2, so the viewport width becomes 200. A window of 1x1000
    // on a viewport of 100x100 rounds the width to 0, the case ScaleBy handles.
    const LONG magnitude = static_cast<LONG>(std::lround(std::abs(static_cast<double>(window)) * scale));
    // The sign is the axis direction and must survive the change of length.
    viewport = viewport < 0 ? -magnitude : magnitude;
  };
  if (sx > sy) {
    shrink(s.vpExt.cx, s.winExt.cx, sy);
  } else if (sy > sx) {
    shrink(s.vpExt.cy, s.winExt.cy, sx);
  }
}

bool Scalable(const DcState& s) { return s.mapMode == MM_ISOTROPIC || s.mapMode == MM_ANISOTROPIC; }

}  // namespace

}  // namespace plat::gdi

using namespace plat::gdi;

extern "C" {

int SetMapMode(HDC handle, int mode) {
  auto dc = FindDc(handle);
  if (!dc) return 0;
  // The mode is checked before anything is stored, so a bad one leaves the DC's mapping as it was.
  if (mode < MM_TEXT || mode > MM_ANISOTROPIC) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const int old = dc->s.mapMode;
  DcState& s = dc->s;
  s.mapMode = mode;
  switch (mode) {
    // Fixed modes overwrite both extents but leave the origins alone.
    case MM_TEXT: s.winExt = SIZE{1, 1}; s.vpExt = SIZE{1, 1}; break;
    case MM_LOMETRIC: SetFixedMode(s, 254); break;
    case MM_HIMETRIC: SetFixedMode(s, 2540); break;
    case MM_LOENGLISH: SetFixedMode(s, 100); break;
    case MM_HIENGLISH: SetFixedMode(s, 1000); break;
    case MM_TWIPS: SetFixedMode(s, 1440); break;
    case MM_ISOTROPIC: case MM_ANISOTROPIC:
      // Entering a scalable mode keeps the mapping the DC had.
      MakeIsotropic(s);
      break;
  }
  return old;
}

int GetMapMode(HDC handle) {
  auto dc = FindDc(handle);
  return dc ? dc->s.mapMode : 0;
}

BOOL SetWindowExtEx(HDC handle, int x, int y, LPSIZE old) {
  auto dc = FindDc(handle);
  if (!dc) return FALSE;
  // The old extent is handed back before the later checks, so it is filled in even when the new
  // one is ignored or refused.
  if (old) *old = dc->s.winExt;
  if (!Scalable(dc->s)) return TRUE;  // fixed modes ignore new extents
  if (x == 0 || y == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  dc->s.winExt = SIZE{x, y};
  // MakeIsotropic only ever shrinks the viewport, so an extent cut down for one window does not
  // grow back for the next. In MM_ISOTROPIC callers should therefore set the window extent first
  // and the viewport extent second.
  MakeIsotropic(dc->s);
  return TRUE;
}

BOOL SetViewportExtEx(HDC handle, int x, int y, LPSIZE old) {
  auto dc = FindDc(handle);
  if (!dc) return FALSE;
  if (old) *old = dc->s.vpExt;
  if (!Scalable(dc->s)) return TRUE;
  if (x == 0 || y == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  dc->s.vpExt = SIZE{x, y};
  // In MM_ISOTROPIC the stored extent may now be smaller than the one asked for, and
  // GetViewportExtEx reports the stored one.
  MakeIsotropic(dc->s);
  return TRUE;
}

namespace {

// Shared body of the origin setters, with the member pointer choosing the window or viewport
// origin. An origin is a plain shift, so it is accepted in every mapping mode.
BOOL SetOrigin(HDC handle, POINT DcState::*field, int x, int y, LPPOINT old, bool offset) {
  auto dc = FindDc(handle);
  if (!dc) return FALSE;
  POINT& origin = dc->s.*field;
  // Must come before the assignment, since origin refers to the live state.
  if (old) *old = origin;
  origin = offset ? POINT{origin.x + x, origin.y + y} : POINT{x, y};
  return TRUE;
}

}  // namespace

BOOL SetWindowOrgEx(HDC dc, int x, int y, LPPOINT old) { return SetOrigin(dc, &DcState::winOrg, x, y, old, false); }
BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT old) { return SetOrigin(dc, &DcState::vpOrg, x, y, old, false); }
BOOL OffsetViewportOrgEx(HDC dc, int x, int y, LPPOINT old) {
  return SetOrigin(dc, &DcState::vpOrg, x, y, old, true);
}

BOOL GetWindowExtEx(HDC handle, LPSIZE size) {
  auto dc = FindDc(handle);
  if (!dc || !size) return FALSE;
  *size = dc->s.winExt;
  return TRUE;
}
BOOL GetViewportExtEx(HDC handle, LPSIZE size) {
  auto dc = FindDc(handle);
  if (!dc || !size) return FALSE;
  *size = dc->s.vpExt;
  return TRUE;
}
BOOL GetWindowOrgEx(HDC handle, LPPOINT point) {
  auto dc = FindDc(handle);
  if (!dc || !point) return FALSE;
  *point = dc->s.winOrg;
  return TRUE;
}
BOOL GetViewportOrgEx(HDC handle, LPPOINT point) {
  auto dc = FindDc(handle);
  if (!dc || !point) return FALSE;
  *point = dc->s.vpOrg;
  return TRUE;
}

BOOL LPtoDP(HDC handle, LPPOINT points, int count) {
  auto dc = FindDc(handle);
  // A null array is accepted when there is nothing to convert; a count of 0 or less succeeds
  // without touching the points.
  if (!dc || (!points && count > 0)) return FALSE;
  for (int i = 0; i < count; ++i) points[i] = ToDevice(dc->s, points[i]);
  return TRUE;
}

BOOL DPtoLP(HDC handle, LPPOINT points, int count) {
  auto dc = FindDc(handle);
  if (!dc || (!points && count > 0)) return FALSE;
  // Converts in place, so the caller's device points are overwritten.
  for (int i = 0; i < count; ++i) points[i] = ToLogical(dc->s, points[i]);
  return TRUE;
}

}  // extern "C"
