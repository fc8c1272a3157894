// Device DCs' figures and fills, and the device's figure vocabulary.
#include "device_drawing.h"

#include <algorithm>
#include <cmath>

namespace plat::print {

// Each builder call appends one segment and returns the same path, so calls chain and the segments
// keep call order.
Path& Path::MoveTo(POINT p) {
  segments.push_back({Segment::Move, {p}});
  return *this;
}
Path& Path::LineTo(POINT p) {
  segments.push_back({Segment::Line, {p}});
  return *this;
}
Path& Path::BezierTo(POINT c1, POINT c2, POINT end) {
  segments.push_back({Segment::Bezier, {c1, c2, end}});
  return *this;
}
Path& Path::Close() {
  segments.push_back({Segment::Close, {}});
  return *this;
}

}  // namespace plat::print

namespace plat::gdi {
namespace {

// Swapped corners are put in order: {10, 5, 2, 8} becomes {2, 5, 10, 8}.
RECT Normalised(const RECT& r) {
  return RECT{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
              std::max(r.top, r.bottom)};
}

// `out` is written even when the answer is false. The strict comparisons mean that rectangles
// which only share an edge do not overlap: {0, 0, 10, 10} and {10, 0, 20, 10} give left 10 and
// right 10.
bool Intersect(const RECT& a, const RECT& b, RECT& out) {
  out = RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
             std::min(a.bottom, b.bottom)};
  return out.left < out.right && out.top < out.bottom;
}

print::Path RectanglePath(const RECT& r) {
  print::Path path;
  // Only three sides are drawn as lines; Close supplies the fourth, back to the top left.
  path.MoveTo({r.left, r.top}).LineTo({r.right, r.top}).LineTo({r.right, r.bottom}).LineTo({r.left, r.bottom});
  path.Close();
  return path;
}

}  // namespace

// An unset clip and an empty list differ: unset puts no limit on drawing, while a set list without
// rectangles leaves nothing to draw on. When `rect` misses the whole clip, the result is the empty
// list.
DeviceClip DeviceClipOf(const Dc& dc, const RECT* rect) {
  if (!rect) return dc.s.clip;
  const RECT cut = Normalised(*rect);
  if (!dc.s.clip) return std::vector<RECT>{cut};
  std::vector<RECT> rects;
  for (const RECT& r : *dc.s.clip) {
    RECT both;
    if (Intersect(r, cut, both)) rects.push_back(both);
  }
  return rects;
}

bool DevicePen(Dc& dc, print::Pen& out) {
  auto pen = Find<Pen>(dc.s.pen, OBJ_PEN);
  if (!pen || pen->log.lopnStyle == PS_NULL) return false;
  out.colour = pen->log.lopnColor & 0xFFFFFF;
  // The pen scales with the horizontal factor alone, without its sign, so a mirrored axis keeps a
  // positive width. Width 3 at scale 2.5 is 7.5 and rounds to 8.
  out.width = std::clamp<LONG>(std::lround(pen->log.lopnWidth.x * std::abs(ScaleX(dc.s))), 0, 0x8000);
  return true;
}

bool DeviceBrush(Dc& dc, const Brush& brush, print::Brush& out) {
  switch (brush.log.lbStyle) {
    case BS_SOLID: out = print::Brush{BS_SOLID, BrushLogColour(brush)}; return true;
    case BS_HATCHED:
      out = print::Brush{BS_HATCHED, BrushLogColour(brush), dc.s.bk & 0xFFFFFF,
                         static_cast<int>(brush.log.lbHatch)};
      return true;
    case BS_PATTERN: case BS_DIBPATTERN: {
      if (!brush.pattern || brush.pattern->rec.width <= 0 || brush.pattern->rec.height <= 0) return false;
      out = print::Brush{BS_PATTERN};
      out.width = brush.pattern->rec.width;
      out.height = brush.pattern->rec.height;
      // Pixels are appended row by row, so (x, y) ends up at index y * width + x; in an 8 by 8
      // pattern (3, 2) is entry 19.
      for (LONG y = 0; y < out.height; ++y) {
        for (LONG x = 0; x < out.width; ++x) {
          COLORREF c = 0;
          BrushColourAt(dc, brush, x, y, c);
          out.pixels.push_back(c);
        }
      }
      return true;
    }
    default: return false;
  }
}

BOOL DeviceFigure(Dc& dc, const std::vector<POINT>& points, bool closed, bool fill) {
  if (points.empty()) return TRUE;
  print::Path path;
  path.MoveTo(points.front());
  for (size_t i = 1; i < points.size(); ++i) path.LineTo(points[i]);
  if (closed) path.Close();
  print::Pen pen;
  print::Brush paint;
  const bool has_pen = DevicePen(dc, pen);
  auto brush = fill ? Find<Brush>(dc.s.brush, OBJ_BRUSH) : nullptr;
  const bool has_brush = brush && DeviceBrush(dc, *brush, paint);
  // With neither pen nor brush the call succeeds without reaching the device.
  if (!has_pen && !has_brush) return TRUE;
  return dc.device->Figure(path, has_pen ? &pen : nullptr, has_brush ? &paint : nullptr,
                           dc.s.polyFillMode == WINDING, DeviceClipOf(dc));
}

BOOL DeviceFill(Dc& dc, const RECT& r, const Brush& brush, DWORD rop) {
  print::Brush paint;
  switch (rop) {
    case PATCOPY:
      if (!DeviceBrush(dc, brush, paint)) return TRUE;
      break;
    case BLACKNESS: paint = print::Brush{BS_SOLID, 0}; break;
    case WHITENESS: paint = print::Brush{BS_SOLID, 0xFFFFFF}; break;
    default: {  // other raster operations: a blit without a source
      // The brush is converted only if the operation uses a pattern, so DSTINVERT still works with
      // a brush that paints nothing.
      const bool pattern = RopUsesPattern(rop) && DeviceBrush(dc, brush, paint);
      if (RopUsesPattern(rop) && !pattern) return TRUE;
      const RECT n = Normalised(r);
      if (n.left == n.right || n.top == n.bottom) return TRUE;
      return dc.device->Blit(n, nullptr, pattern ? &paint : nullptr, rop, DeviceClipOf(dc));
    }
  }
  const RECT n = Normalised(r);
  // Normalising has ordered the sides, so testing for equality is enough to find an empty
  // rectangle.
  if (n.left == n.right || n.top == n.bottom) return TRUE;
  return dc.device->Figure(RectanglePath(n), nullptr, &paint, false, DeviceClipOf(dc));
}

}  // namespace plat::gdi
