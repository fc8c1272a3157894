// Lines, shapes and fills: MoveToEx, LineTo, Polyline, Polygon, Rectangle,
// Ellipse, FillRect, FrameRect and DrawFocusRect.
#include <algorithm>
#include <cmath>

#include "bitmaps.h"
#include "dc.h"
#include "device_drawing.h"

namespace plat::gdi {
namespace {

// On/off runs of the dashed styles of one-pixel pens.
const std::vector<int>& DashRuns(UINT style) {
  // Lengths in steps along the line, on and off in turn, starting with on. The solid list stays
  // empty, which DeviceLine reads as always on. Being static, the lists outlive the reference
  // returned.
  static const std::vector<int> solid, dash{18, 6}, dot{3, 3}, dashdot{9, 6, 3, 6}, dashdotdot{9, 3, 3, 3, 3, 3};
  switch (style) {
    case PS_DASH: return dash;
    case PS_DOT: return dot;
    case PS_DASHDOT: return dashdot;
    case PS_DASHDOTDOT: return dashdotdot;
    default: return solid;
  }
}

// The selected pen resolved for drawing: a 24-bit colour and a width in device pixels, at least 1
// once PenOf has filled it.
struct PenPaint {
  COLORREF colour = 0;
  LONG width = 1;
  UINT style = PS_SOLID;
};

// False means nothing is to be stroked, either because no pen is found or because it is PS_NULL;
// paint then keeps its defaults.
bool PenOf(Dc& dc, PenPaint& paint) {
  auto pen = Find<Pen>(dc.s.pen, OBJ_PEN);
  if (!pen || pen->log.lopnStyle == PS_NULL) return false;
  paint.colour = pen->log.lopnColor & 0xFFFFFF;
  paint.style = pen->log.lopnStyle;
  // Wider than the largest bitmap is as wide as it gets.
  paint.width = std::clamp<LONG>(std::lround(pen->log.lopnWidth.x * std::abs(ScaleX(dc.s))), 1, 0x8000);
  return true;
}

// A line between device points, the last point left out as on the platform.
void DeviceLine(Dc& dc, POINT a, POINT b, const PenPaint& pen) {
  auto surface = SurfaceOf(dc);
  if (!surface) return;
  // Only pens one device pixel wide are dashed, and that is judged after scaling.
  const auto& runs = pen.width == 1 ? DashRuns(pen.style) : DashRuns(PS_SOLID);
  LONG x = a.x, y = a.y;
  const LONG dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
  const LONG stepx = a.x < b.x ? 1 : -1, stepy = a.y < b.y ? 1 : -1;
  // Bresenham's method with dy held negative, so one error term serves all directions. From (0,0)
  // to (4,2) it starts at 4 - 2 = 2 and plots (0,0), (1,1), (2,1) and (3,2), stopping before
  // (4,2). Equal end points plot nothing.
  LONG error = dx + dy;
  int run = 0, in_run = 0;
  // Each step paints a square of the pen's width. Width 3 reaches one pixel to either side; width
  // 2 covers the point and the next pixel right and down.
  const LONG half = (pen.width - 1) / 2;
  while (x != b.x || y != b.y) {
    const bool on = runs.empty() || run % 2 == 0;
    for (LONG v = y - half; v < y - half + pen.width; ++v) {
      for (LONG u = x - half; u < x - half + pen.width; ++u) {
        if (on) {
          // Gaps in a dashed line are painted in the background colour if the DC is opaque and
          // left untouched otherwise.
          PlotRop2(dc, *surface, u, v, pen.colour, dc.s.rop2);
        } else if (dc.s.bkMode == OPAQUE) {
          PlotRop2(dc, *surface, u, v, dc.s.bk & 0xFFFFFF, dc.s.rop2);
        }
      }
    }
    // A diagonal step counts as one, so dashes are measured in steps and not in true length.
    if (!runs.empty() && ++in_run == runs[static_cast<size_t>(run)]) {
      in_run = 0;
      run = (run + 1) % static_cast<int>(runs.size());
    }
    const LONG e2 = 2 * error;
    if (e2 >= dy) {
      error += dy;
      x += stepx;
    }
    if (e2 <= dx) {
      error += dx;
      y += stepy;
    }
  }
}

// Fills the inside of a closed device polygon (by the DC's fill mode unless
// `alternate`), sampling at pixel centres.
void FillDevicePolygon(Dc& dc, const std::vector<POINT>& points, const Brush& brush, bool alternate = false) {
  auto surface = SurfaceOf(dc);
  if (!surface || points.size() < 3) return;
  LONG top = points[0].y, bottom = points[0].y;
  for (const POINT& p : points) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  // Only rows on the surface are visited. The bottom row is left out because its centre lies below
  // the lowest vertex.
  for (LONG y = std::max<LONG>(top, 0); y < std::min<LONG>(bottom, surface->rec.height); ++y) {
    const double cy = y + 0.5;
    // Crossings of the scanline with the edge's direction (+1 downwards).
    std::vector<std::pair<double, int>> xs;
    for (size_t i = 0; i < points.size(); ++i) {
      const POINT& a = points[i];
      const POINT& b = points[(i + 1) % points.size()];
      // Vertices lie on whole rows and cy halfway between, so no scanline passes through a vertex.
      // Horizontal edges never match, which keeps the division below from dividing by zero.
      if ((a.y <= cy && b.y > cy) || (b.y <= cy && a.y > cy)) {
        xs.emplace_back(a.x + (cy - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y), b.y > a.y ? 1 : -1);
      }
    }
    // The spans below run between neighbouring crossings, so these must be in order from left to
    // right.
    std::sort(xs.begin(), xs.end());
    const bool winding = !alternate && dc.s.polyFillMode == WINDING;
    int count = 0;
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
      // By winding, a span is inside while the sum of edge directions is not zero; otherwise it is
      // inside after an odd number of crossings.
      count = winding ? count + xs[i].second : count + 1;
      if (winding ? count == 0 : count % 2 == 0) continue;
      // A pixel is filled if its centre lies between the crossings. Crossings at 2.3 and 5.6 give
      // from 2 and to 6, so pixels 2 to 5, and shapes sharing an edge do not fill a pixel twice.
      const LONG from = static_cast<LONG>(std::ceil(xs[i].first - 0.5));
      const LONG to = static_cast<LONG>(std::ceil(xs[i + 1].first - 0.5));
      FillDeviceRect(dc, RECT{from, y, to, y + 1}, brush, PATCOPY);
    }
  }
}

// A pen wider than a few pixels: the segment's rectangle, with a square at
// its start so that joined segments leave no notch.
void WideLine(Dc& dc, POINT a, POINT b, const PenPaint& pen) {
  // A temporary brush passed by reference and never given a handle. A solid brush needs only its
  // log to be painted.
  Brush paint;
  paint.log = LOGBRUSH{BS_SOLID, pen.colour, 0};
  const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
  const double half = pen.width / 2.0;
  // Truncated so that the square keeps the exact width: for width 5 it runs from a - 2 up to, but
  // not including, a + 3.
  const LONG h = static_cast<LONG>(half);
  FillDeviceRect(dc, RECT{a.x - h, a.y - h, a.x - h + pen.width, a.y - h + pen.width}, paint, PATCOPY);
  // A segment without length leaves just the square, and returning here avoids dividing by zero.
  if (length == 0) return;
  // The normal of the segment, half the pen's width long. From (0,0) to (10,0) with width 4 it is
  // (0,2), so the corners lie at y = 2 and y = -2.
  const double nx = -dy / length * half, ny = dx / length * half;
  auto at = [](double x, double y) { return POINT{static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y))}; };
  FillDevicePolygon(dc, {at(a.x + nx, a.y + ny), at(b.x + nx, b.y + ny), at(b.x - nx, b.y - ny), at(a.x - nx, a.y - ny)},
                    paint, true);
}

// Up to three pixels the line is stepped, which also handles dashes; wider ones are filled as a
// polygon instead of painting a large square at each step.
void Stroke(Dc& dc, POINT a, POINT b, const PenPaint& pen) {
  if (pen.width > 3) {
    WideLine(dc, a, b, pen);
  } else {
    DeviceLine(dc, a, b, pen);
  }
}

// Draws a closed or open figure: fill (closed figures with a brush), then outline.
// `logged` replaces the points in the log (an ellipse logs its bounds).
BOOL Figure(HDC handle, const char* op, std::vector<POINT> logical, bool closed, bool fill,
            const std::vector<POINT>* logged = nullptr) {
  auto dc = FindDc(handle);
  if (!dc) return FALSE;
  auto record = Record(*dc, op, logical);
  PenPaint pen;
  const bool has_pen = PenOf(*dc, pen);
  record.colour = has_pen ? pen.colour : 0;
  record.rop = static_cast<DWORD>(dc->s.rop2);
  // Copied before the record is changed for logging, since the drawing below needs the real points
  // and not the logged bounds.
  const std::vector<POINT> device = record.device;
  if (logged) {
    record.logical = *logged;
    record.device.clear();
    for (const POINT& p : *logged) record.device.push_back(ToDevice(dc->s, p));
  }
  // Logged before anything is drawn. The record is moved away here and must not be read
  // afterwards.
  Log(*dc, std::move(record));
  if (dc->device) return DeviceFigure(*dc, device, closed, fill);
  // The fill comes first so that the outline lies on top of it.
  if (fill) {
    if (auto brush = Find<Brush>(dc->s.brush, OBJ_BRUSH)) FillDevicePolygon(*dc, device, *brush);
  }
  if (has_pen) {
    for (size_t i = 0; i + 1 < device.size(); ++i) Stroke(*dc, device[i], device[i + 1], pen);
    // DeviceLine leaves out the end of a segment, so this closing one also paints the last vertex,
    // where it starts.
    if (closed && device.size() > 1) Stroke(*dc, device.back(), device.front(), pen);
  }
  return TRUE;
}

}  // namespace
}  // namespace plat::gdi

using namespace plat::gdi;

extern "C" {

BOOL MoveToEx(HDC handle, int x, int y, LPPOINT old) {
  auto dc = FindDc(handle);
  if (!dc) return FALSE;
  // The old position is handed out before it is overwritten. Positions are kept in logical units.
  if (old) *old = dc->s.current;
  dc->s.current = POINT{x, y};
  return TRUE;
}

BOOL LineTo(HDC handle, int x, int y) {
  auto dc = FindDc(handle);
  if (!dc) return FALSE;
  // The start is saved before the current position moves on, as Figure takes both ends from its
  // arguments.
  const POINT from = dc->s.current;
  dc->s.current = POINT{x, y};
  return Figure(handle, "LineTo", {from, POINT{x, y}}, false, false);
}

BOOL Polyline(HDC handle, const POINT* points, int count) {
  if (!points || count < 2) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return Figure(handle, "Polyline", std::vector<POINT>(points, points + count), false, false);
}

// Two points are accepted: on a bitmap surface the fill skips them, and the outline goes there and
// back.
BOOL Polygon(HDC handle, const POINT* points, int count) {
  if (!points || count < 2) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return Figure(handle, "Polygon", std::vector<POINT>(points, points + count), true, true);
}

BOOL Rectangle(HDC handle, int left, int top, int right, int bottom) {
  auto dc = FindDc(handle);
  if (!dc) return FALSE;
  auto record = Record(*dc, "Rectangle", {POINT{left, top}, POINT{right, bottom}});
  PenPaint pen;
  const bool has_pen = PenOf(*dc, pen);
  record.colour = has_pen ? pen.colour : 0;
  RECT r = ToDeviceRect(dc->s, RECT{left, top, right, bottom});
  Log(*dc, std::move(record));
  if (dc->device) {
    return DeviceFigure(*dc, {{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}},
                        true, true);
  }
  // The figure covers right - left pixels less one; the pen draws its edge.
  if (auto brush = Find<Brush>(dc->s.brush, OBJ_BRUSH)) {
    // With a pen the fill is inset by one pixel to leave room for the outline. At device
    // (0,0,10,10) the pen runs along 0 and 9 and the fill covers 1 to 8; without a pen the fill
    // covers 0 to 8.
    const RECT inside = has_pen ? RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}
                                : RECT{r.left, r.top, r.right - 1, r.bottom - 1};
    FillDeviceRect(*dc, inside, *brush, PATCOPY);
  }
  if (has_pen) {
    const POINT c[4] = {{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}};
    // Each side stops short of the corner where the next one begins, so a thin pen touches every
    // corner once, which matters for inverting pen modes.
    for (int i = 0; i < 4; ++i) Stroke(*dc, c[i], c[(i + 1) % 4], pen);
  }
  return TRUE;
}

BOOL Ellipse(HDC handle, int left, int top, int right, int bottom) {
  auto dc = FindDc(handle);
  if (!dc) return FALSE;
  // Drawn as a polygon of 64 sides through logical coordinates.
  std::vector<POINT> points;
  const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
  const double rx = (right - left) / 2.0, ry = (bottom - top) / 2.0;
  for (int i = 0; i < 64; ++i) {
    // Steps of 5.625 degrees starting at the right. For bounds (0,0,100,50), point 0 is (100,25)
    // and point 16 is (50,50). Points are rounded to logical units before being mapped to the
    // device.
    const double a = i * 2 * M_PI / 64;
    points.push_back(POINT{static_cast<LONG>(std::lround(cx + rx * std::cos(a))),
                           static_cast<LONG>(std::lround(cy + ry * std::sin(a)))});
  }
  const std::vector<POINT> bounds{POINT{left, top}, POINT{right, bottom}};
  // The log gets the two bounding corners in place of the 64 points.
  return Figure(handle, "Ellipse", points, true, true, &bounds);
}

int FillRect(HDC handle, const RECT* rect, HBRUSH brush_handle) {
  auto dc = FindDc(handle);
  // BrushOf also takes a COLOR_* index plus one. The DC's own brush plays no part.
  auto brush = BrushOf(brush_handle);
  if (!dc || !rect || !brush) return 0;
  auto record = Record(*dc, "FillRect", {POINT{rect->left, rect->top}, POINT{rect->right, rect->bottom}});
  record.colour = BrushLogColour(*brush);
  record.rop = PATCOPY;
  Log(*dc, std::move(record));
  return FillDeviceRect(*dc, ToDeviceRect(dc->s, *rect), *brush, PATCOPY) ? 1 : 0;
}

int FrameRect(HDC handle, const RECT* rect, HBRUSH brush_handle) {
  auto dc = FindDc(handle);
  auto brush = BrushOf(brush_handle);
  if (!dc || !rect || !brush) return 0;
  auto record = Record(*dc, "FrameRect", {POINT{rect->left, rect->top}, POINT{rect->right, rect->bottom}});
  record.colour = BrushLogColour(*brush);
  record.rop = PATCOPY;
  Log(*dc, std::move(record));
  const RECT r = ToDeviceRect(dc->s, *rect);
  // An empty frame counts as drawn.
  if (r.right <= r.left || r.bottom <= r.top) return 1;
  bool drawn = true;
  // The edges are one device pixel thick whatever the scale. They overlap at the corners, which
  // does no harm as PATCOPY gives the same pixel twice.
  for (const RECT& edge : {RECT{r.left, r.top, r.right, r.top + 1}, RECT{r.left, r.bottom - 1, r.right, r.bottom},
                           RECT{r.left, r.top, r.left + 1, r.bottom}, RECT{r.right - 1, r.top, r.right, r.bottom}}) {
    // The fill stands before the && so that the remaining edges are still drawn after one fails.
    drawn = FillDeviceRect(*dc, edge, *brush, PATCOPY) && drawn;
  }
  return drawn ? 1 : 0;
}

BOOL DrawFocusRect(HDC handle, const RECT* rect) {
  auto dc = FindDc(handle);
  if (!dc || !rect) return FALSE;
  auto record = Record(*dc, "DrawFocusRect", {POINT{rect->left, rect->top}, POINT{rect->right, rect->bottom}});
  record.rop = R2_NOT;
  Log(*dc, std::move(record));
  auto surface = SurfaceOf(*dc);
  const RECT r = ToDeviceRect(dc->s, *rect);
  if (!surface || r.right <= r.left || r.bottom <= r.top) return TRUE;
  // A dotted frame drawn by inverting every other pixel: drawn twice it is gone.
  auto invert = [&](LONG x, LONG y) {
    // R2_NOT ignores the pen, so the colour 0 has no effect. The parity of x + y carries the dots
    // around the corners without a break.
    if ((x + y) % 2 == 0) PlotRop2(*dc, *surface, x, y, 0, R2_NOT);
  };
  for (LONG x = r.left; x < r.right; ++x) {
    invert(x, r.top);
    // In a frame one pixel high both edges are the same row, and inverting it twice would erase
    // it. The test on the sides below does the same for width.
    if (r.bottom - 1 > r.top) invert(x, r.bottom - 1);
  }
  // The corner rows were done by the first loop, so they are left out here.
  for (LONG y = r.top + 1; y < r.bottom - 1; ++y) {
    invert(r.left, y);
    if (r.right - 1 > r.left) invert(r.right - 1, y);
  }
  return TRUE;
}

}  // extern "C"
