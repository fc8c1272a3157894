// Cutting paths, lines and stretches to the drawable window. Curves of a
// path that leaves the window are flattened; a piece of curve whose control
// points all lie outside the window becomes its chord, which changes
// nothing inside the window.
#include "device_range.h"

#include <algorithm>
#include <cmath>

namespace plat::engine {
namespace {

// Cuts geometry to a window so that its coordinates fit the signed 16-bit range given here. Paths
// first become figures of straight lines in doubles, through FiguresOf and Flatten; fills are then
// cut as polygons, edge by edge, and strokes line by line, and points are rounded only on output.
// Stretches are cut one axis at a time, on whole source pixels, so that the scale of the image
// stays the same.
constexpr double kLow = -32768, kHigh = 32767;

struct PointD {
  double x, y;
};

// FiguresOf starts each figure with a point, so front() and back() on the points are valid.
struct Figure {
  std::vector<PointD> points;
  bool closed = false;
};

// A Bézier curve stays within the hull of its control points, so a bounding box beyond one side
// proves the curve is outside. Touching the window does not count as outside.
bool HullOutside(const PointD* p, const RECTL& w) {
  double l = p[0].x, r = p[0].x, t = p[0].y, b = p[0].y;
  for (int i = 1; i < 4; ++i) {
    l = std::min(l, p[i].x), r = std::max(r, p[i].x);
    t = std::min(t, p[i].y), b = std::max(b, p[i].y);
  }
  return r < w.left || l > w.right || b < w.top || t > w.bottom;
}

// Appends the curve p[0]..p[3] without its start, within a quarter pixel.
void Flatten(const PointD* p, const RECTL& w, int depth, std::vector<PointD>& out) {
  const double dx = p[3].x - p[0].x, dy = p[3].y - p[0].y;
  const double chord = std::hypot(dx, dy);
  // Distance of a control point from the chord's line, or from the start when the curve ends where
  // it began and the chord has no direction.
  auto off = [&](const PointD& c) {
    return chord > 0 ? std::abs((c.x - p[0].x) * dy - (c.y - p[0].y) * dx) / chord
                     : std::hypot(c.x - p[0].x, c.y - p[0].y);
  };
  // The curve strays from the chord's line no further than its control points do. The depth limit
  // ends the recursion even if the distance never gets small enough.
  if (depth >= 24 || HullOutside(p, w) || std::max(off(p[1]), off(p[2])) <= 0.25) {
    out.push_back(p[3]);
    return;
  }
  auto mid = [](PointD a, PointD b) { return PointD{(a.x + b.x) / 2, (a.y + b.y) / 2}; };
  // De Casteljau's halving: both halves share the point m, and doing the left one first keeps the
  // points in path order.
  const PointD ab = mid(p[0], p[1]), bc = mid(p[1], p[2]), cd = mid(p[2], p[3]);
  const PointD abc = mid(ab, bc), bcd = mid(bc, cd), m = mid(abc, bcd);
  const PointD left[4] = {p[0], ab, abc, m}, right[4] = {m, bcd, cd, p[3]};
  Flatten(left, w, depth + 1, out);
  Flatten(right, w, depth + 1, out);
}

std::vector<Figure> FiguresOf(const print::Path& path, const RECTL& w) {
  std::vector<Figure> figures;
  PointD start{0, 0};
  auto current = [&]() -> Figure& {
    // Drawing without an open figure starts one at `start`: the first point of the figure just
    // closed, or 0,0 before any move.
    if (figures.empty() || figures.back().closed) figures.push_back(Figure{{start}, false});
    return figures.back();
  };
  for (const auto& s : path.segments) {
    std::vector<PointD> pts;
    for (POINT p : s.points) pts.push_back(PointD{double(p.x), double(p.y)});
    switch (s.kind) {
      case print::Path::Segment::Move:
        if (pts.empty()) break;
        start = pts[0];
        figures.push_back(Figure{{start}, false});
        break;
      case print::Path::Segment::Line:
        for (const PointD& p : pts) current().points.push_back(p);
        break;
      case print::Path::Segment::Bezier:
        for (size_t i = 0; i + 2 < pts.size(); i += 3) {
          Figure& f = current();
          // The start is copied because Flatten appends to the same vector, which may reallocate.
          const PointD curve[4] = {f.points.back(), pts[i], pts[i + 1], pts[i + 2]};
          Flatten(curve, w, 0, f.points);
        }
        break;
      case print::Path::Segment::Close:
        if (!figures.empty() && !figures.back().closed) {
          figures.back().closed = true;
          start = figures.back().points.front();
        }
        break;
    }
  }
  return figures;
}

POINT Rounded(PointD p) { return POINT{LONG(std::lround(p.x)), LONG(std::lround(p.y))}; }

// One edge of Sutherland-Hodgman: the polygon's part on the inner side of
// the line `value` of axis x (or y), kept where the coordinate is >= value
// (or <= for `upper`).
std::vector<PointD> ClipEdge(const std::vector<PointD>& in, bool x_axis, double value, bool upper) {
  std::vector<PointD> out;
  auto coord = [&](const PointD& p) { return x_axis ? p.x : p.y; };
  auto inside = [&](const PointD& p) { return upper ? coord(p) <= value : coord(p) >= value; };
  for (size_t i = 0; i < in.size(); ++i) {
    const PointD& a = in[i];
    // The last point is joined to the first, so the polygon is taken as closed whatever the figure
    // said.
    const PointD& b = in[(i + 1) % in.size()];
    if (inside(a)) out.push_back(a);
    if (inside(a) != inside(b)) {
      // The ends lie on different sides, so the divisor is not zero. From -10 to 30 with value 0,
      // t = 10 / 40 = 0.25.
      const double t = (value - coord(a)) / (coord(b) - coord(a));
      out.push_back(PointD{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
    }
  }
  return out;
}

// Liang-Barsky: the part of a..b inside the window as parameters t0 <= t1.
bool ClipParameters(PointD a, PointD b, const RECTL& w, double& t0, double& t1) {
  t0 = 0, t1 = 1;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - w.left, w.right - a.x, a.y - w.top, w.bottom - a.y};
  for (int i = 0; i < 4; ++i) {
    // The line runs parallel to this edge: it is wholly on one side, and there is nothing to
    // divide by.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double r = q[i] / p[i];
    // A negative p enters the window and raises t0, a positive one leaves it and lowers t1. From x
    // = -50 to 150 in a window 0..100, the result is 0.25..0.75.
    if (p[i] < 0)
      t0 = std::max(t0, r);
    else
      t1 = std::min(t1, r);
  }
  return t0 <= t1;
}

PointD At(PointD a, PointD b, double t) { return PointD{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

bool InsideD(const RECTL& w, PointD p) {
  return p.x >= w.left && p.x <= w.right && p.y >= w.top && p.y <= w.bottom;
}

}  // namespace

RECTL DrawableWindow(SIZEL size) {
  const LONG larger = std::max(size.cx, size.cy);
  // A 5000 x 7000 page gets the full 8192; at 30000 the margin is 2767 / 2 = 1383, and beyond
  // 32767 it is 0 and the page itself is cut.
  const LONG margin = std::clamp<LONG>((32767 - larger) / 2, 0, 8192);
  return RECTL{-margin, -margin, std::min<LONG>(size.cx + margin, 32767), std::min<LONG>(size.cy + margin, 32767)};
}

bool Inside(const RECTL& w, POINT p) { return p.x >= w.left && p.x <= w.right && p.y >= w.top && p.y <= w.bottom; }

// Control points count as well, so a curve may be reported although it stays inside.
bool PathLeaves(const print::Path& path, const RECTL& window) {
  for (const auto& s : path.segments)
    for (POINT p : s.points)
      if (!Inside(window, p)) return true;
  return false;
}

print::Path FillPathIn(const print::Path& path, const RECTL& w) {
  print::Path out;
  for (Figure& f : FiguresOf(path, w)) {
    std::vector<PointD> poly = f.points;
    poly = ClipEdge(poly, true, w.left, false);
    poly = ClipEdge(poly, true, w.right, true);
    poly = ClipEdge(poly, false, w.top, false);
    poly = ClipEdge(poly, false, w.bottom, true);
    // Fewer than three points enclose no area.
    if (poly.size() < 3) continue;
    out.MoveTo(Rounded(poly[0]));
    for (size_t i = 1; i < poly.size(); ++i) out.LineTo(Rounded(poly[i]));
    out.Close();
  }
  return out;
}

print::Path StrokePathIn(const print::Path& path, const RECTL& w) {
  print::Path out;
  for (Figure& f : FiguresOf(path, w)) {
    std::vector<PointD> pts = f.points;
    // A figure wholly inside stays in one piece and closed, so its ends are still joined and not
    // capped.
    const bool whole = std::all_of(pts.begin(), pts.end(), [&](PointD p) { return InsideD(w, p); });
    if (whole) {
      out.MoveTo(Rounded(pts[0]));
      for (size_t i = 1; i < pts.size(); ++i) out.LineTo(Rounded(pts[i]));
      if (f.closed) out.Close();
      continue;
    }
    // The closing line is made explicit, since the pieces are written as open figures.
    if (f.closed) pts.push_back(pts.front());
    bool open = false;  // whether the last piece ends where the next may go on
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
      double t0, t1;
      if (!ClipParameters(pts[i], pts[i + 1], w, t0, t1)) {
        open = false;
        continue;
      }
      // A new piece starts after a gap or where the line enters the window; otherwise the line
      // continues the last piece and keeps the join.
      if (!open || t0 > 0) out.MoveTo(Rounded(At(pts[i], pts[i + 1], t0)));
      out.LineTo(Rounded(At(pts[i], pts[i + 1], t1)));
      open = t1 >= 1;
    }
  }
  return out;
}

bool ClipLine(POINT& a, POINT& b, const RECTL& w) {
  // Both ends are computed from these copies, and `a` and `b` stay unchanged when the line misses.
  const PointD pa{double(a.x), double(a.y)}, pb{double(b.x), double(b.y)};
  double t0, t1;
  if (!ClipParameters(pa, pb, w, t0, t1)) return false;
  a = Rounded(At(pa, pb, t0));
  b = Rounded(At(pa, pb, t1));
  return true;
}

namespace {

struct Axis {
  LONG t0, t1, s0, s1, split = 1;
};

// One axis of CutStretch; false when the target misses the window.
bool CutAxis(Axis& a, LONG w0, LONG w1) {
  const LONG lo = std::min(a.t0, a.t1), hi = std::max(a.t0, a.t1);
  if (hi <= w0 || lo >= w1) return false;
  if (lo >= w0 && hi <= w1) return true;
  // The cut may end up to one (split) source pixel past the window.
  const double slack = std::max(1.0, std::min(double(w0) - kLow, kHigh - double(w1)));
  const double span = std::abs(double(a.t1 - a.t0) / double(a.s1 - a.s0));  // target pixels a source pixel covers
  // A 2-pixel source on target 0..100000 covers 50000 per pixel; with a slack of 19575 each pixel
  // is split in 3.
  const LONG split = span <= slack ? 1 : LONG(std::ceil(span / slack));
  const double s0 = double(a.s0) * split, s1 = double(a.s1) * split;
  const double k = (s1 - s0) / double(a.t1 - a.t0);
  // The window's edges in source pixels; k is negative when just one of the ranges runs backwards.
  const double ua = s0 + (std::max(lo, w0) - a.t0) * k, ub = s0 + (std::min(hi, w1) - a.t0) * k;
  // Rounds outward to whole pixels within the part; the 1e-9 keeps rounding error from adding a
  // pixel.
  const double first = std::max(std::floor(std::min(ua, ub) + 1e-9), std::min(s0, s1));
  const double last = std::min(std::ceil(std::max(ua, ub) - 1e-9), std::max(s0, s1));
  const double n0 = s0 < s1 ? first : last, n1 = s0 < s1 ? last : first;
  const double t0 = a.t0;
  // Target ends follow from the whole source pixels: 0..10 on 0..1000 cut at 250 gives source 0..3
  // and target 0..300.
  a.t0 = LONG(std::lround(t0 + (n0 - s0) / k));
  a.t1 = LONG(std::lround(t0 + (n1 - s0) / k));
  a.s0 = LONG(n0), a.s1 = LONG(n1), a.split = split;
  return a.t0 != a.t1 && a.s0 != a.s1;
}

}  // namespace

bool CutStretch(const RECT& target, const RECT& part, const RECTL& window, StretchCut& out) {
  Axis x{target.left, target.right, part.left, part.right};
  Axis y{target.top, target.bottom, part.top, part.bottom};
  // CutAxis divides by both lengths, so empty ranges must be refused first.
  if (x.t0 == x.t1 || y.t0 == y.t1 || x.s0 == x.s1 || y.s0 == y.s1) return false;
  if (!CutAxis(x, window.left, window.right) || !CutAxis(y, window.top, window.bottom)) return false;
  out.target = RECT{x.t0, y.t0, x.t1, y.t1};
  out.part = RECT{x.s0, y.s0, x.s1, y.s1};
  out.split = SIZE{x.split, y.split};
  return true;
}

}  // namespace plat::engine
