// Glyph outlines as PCL XL paths. Each record of the outline is checked
// against the bytes left of its polygon and of the buffer before it is read.
#include <cstring>
#include <vector>

#include <vx/pclxl_vocabulary.h>

#include "path/path_operators.h"
#include "separator/separator_page.h"
#include "state/state_operators.h"

namespace {

constexpr DWORD kPolygonHeader = sizeof(TTPOLYGONHEADER);
constexpr DWORD kCurveHeader = 4;  // wType, cpfx

struct Point {
  LONG x, y;
};

class OutlineWriter {
 public:
  OutlineWriter(PDEV* pdev, LONG base, LONG x, LONG y) : pdev_(pdev), base_(base), x_(x), y_(y) {}

  Point Device(const POINTFX& p) const { return Point{x_ + p.x.value, y_ + base_ - p.y.value}; }

  void Start(const POINTFX& p) {
    e_ = Device(p);
    WriteXLSetCursor(pdev_, e_.x, e_.y);
  }

  void Lines(const POINTFX* points, DWORD n) {
    std::vector<POINTS> steps(n);
    Point from = e_;
    bool small = true;
    for (DWORD i = 0; i < n; ++i) {
      const Point p = Device(points[i]);
      steps[i] = Step(p, from, &small);
      from = p;
    }
    if (n == 0) return;
    WriteXLLineRelPath(pdev_, n, steps.data(), small ? xlenum::eSByte : xlenum::eSInt16);
    e_ = from;
  }

  // n points give n - 1 cubic segments: the off-curve point Q of each ends
  // at the midpoint of it and the next, the last at the last point.
  void QuadraticSpline(const POINTFX* points, DWORD n) {
    if (n < 2) return;
    std::vector<POINTS> steps;
    steps.reserve(3 * (n - 1));
    bool small = true;
    for (DWORD i = 0; i + 1 < n; ++i) {
      const Point q = Device(points[i]), next = Device(points[i + 1]);
      const bool last = i + 2 == n;
      const Point c1{2 * q.x / 3 + e_.x / 3, 2 * q.y / 3 + e_.y / 3};
      const Point c2 = last ? Point{2 * q.x / 3 + next.x / 3, 2 * q.y / 3 + next.y / 3}
                            : Point{2 * q.x / 3 + (q.x + next.x) / 6, 2 * q.y / 3 + (q.y + next.y) / 6};
      const Point end = last ? next : Point{(q.x + next.x) / 2, (q.y + next.y) / 2};
      for (const Point& p : {c1, c2, end}) steps.push_back(Step(p, e_, &small));
      e_ = end;
    }
    WriteXLBezierRelPath(pdev_, DWORD(steps.size()), steps.data(), small ? xlenum::eSByte : xlenum::eSInt16);
  }

 private:
  static POINTS Step(const Point& to, const Point& from, bool* small) {
    const LONG dx = to.x - from.x, dy = to.y - from.y;
    if (dx < -128 || dx > 127 || dy < -128 || dy > 127) *small = false;
    return POINTS{SHORT(dx), SHORT(dy)};
  }

  PDEV* pdev_;
  LONG base_, x_, y_;
  Point e_{};
};

// Walks the polygons and their curves, each checked against the bytes left
// of its polygon and of the buffer; `visit` sees every record. False when a
// record runs past its end or a polygon's size is below its header.
template <typename PolygonFn, typename CurveFn>
bool WalkOutline(const BYTE* outline, DWORD size, PolygonFn polygon, CurveFn curve) {
  DWORD at = 0;
  while (at < size) {
    if (size - at < kPolygonHeader) return false;
    TTPOLYGONHEADER header;
    std::memcpy(&header, outline + at, sizeof header);
    if (header.cb < kPolygonHeader || header.cb > size - at) return false;
    polygon(header);
    DWORD inside = kPolygonHeader;
    while (inside < header.cb) {
      const DWORD left = header.cb - inside;
      if (left < kCurveHeader) return false;
      WORD type, count;
      std::memcpy(&type, outline + at + inside, 2);
      std::memcpy(&count, outline + at + inside + 2, 2);
      const DWORD length = kCurveHeader + DWORD(count) * sizeof(POINTFX);
      if (length > left) return false;
      curve(type, reinterpret_cast<const BYTE*>(outline + at + inside + kCurveHeader), count, length == left);
      inside += length;
    }
    at += header.cb;
  }
  return true;
}

}  // namespace

int OutlineToXLPath(PDEV* pdev, const BYTE* outline, DWORD size, LONG base, LONG x, LONG y) {
  if (pdev == nullptr || (outline == nullptr && size != 0)) return 0;
  const auto none = [](auto&&...) {};
  if (!WalkOutline(outline, size, none, none)) return 0;
  OutlineWriter writer(pdev, base, x, y);
  std::vector<POINTFX> points;
  WalkOutline(
      outline, size, [&](const TTPOLYGONHEADER& header) { writer.Start(header.pfxStart); },
      [&](WORD type, const BYTE* data, WORD count, bool last) {
        points.resize(count);
        if (count > 0) std::memcpy(points.data(), data, count * sizeof(POINTFX));
        if (type == TT_PRIM_LINE) writer.Lines(points.data(), count);
        if (type != TT_PRIM_QSPLINE) return;
        writer.QuadraticSpline(points.data(), count);
        if (last) WriteXLCloseSubPath(pdev);
      });
  WriteXLPaintPath(pdev);
  return 1;
}
