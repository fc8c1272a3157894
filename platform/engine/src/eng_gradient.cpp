// The engine's gradient fills on bitmap surfaces: rectangles shaded along x
// or y, and triangles shaded barycentrically between their vertex colours.
// Channels are the vertices' 16-bit values, interpolated, then >> 8.
#include "eng_pixels.h"

namespace plat::engine {
namespace {

ULONG Rgb(long long r, long long g, long long b) {
  return ULONG(r >> 8 & 0xFF) | ULONG(g >> 8 & 0xFF) << 8 | ULONG(b >> 8 & 0xFF) << 16;
}

bool Valid(const GRADIENT_RECT& g, ULONG count) { return g.UpperLeft < count && g.LowerRight < count; }
bool Valid(const GRADIENT_TRIANGLE& g, ULONG count) {
  return g.Vertex1 < count && g.Vertex2 < count && g.Vertex3 < count;
}

void Fill(SURFOBJ* surface, CLIPOBJ* clip, const TRIVERTEX* v, const GRADIENT_RECT& g, bool horizontal) {
  const TRIVERTEX& a = v[g.UpperLeft];
  const TRIVERTEX& b = v[g.LowerRight];
  // Given right to left or bottom up, the shade still runs from the upper-left vertex's side.
  const LONG span = horizontal ? b.x - a.x : b.y - a.y;
  if (span == 0) return;  // no pixels across
  ForEachPixel(surface, clip, RECTL{a.x, a.y, b.x, b.y}, [&](LONG x, LONG y) {
    const long long t = horizontal ? x - a.x : y - a.y;
    auto mix = [&](USHORT p, USHORT q) { return p + (q - p) * t / span; };
    WritePixel(*surface, x, y, Rgb(mix(a.Red, b.Red), mix(a.Green, b.Green), mix(a.Blue, b.Blue)));
  });
}

// Points at twice their coordinates, so that pixel centres are whole.
struct Point2 {
  long long x, y;
};

// Twice the signed area of (a, b, p): positive with p right of a->b as y grows down.
long long Edge(Point2 a, Point2 b, Point2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Top-left rule: a centre on an edge belongs to the triangle only when the
// edge is a top edge (level, the triangle below) or a left edge.
bool TopLeft(Point2 a, Point2 b) { return (a.y == b.y && b.x > a.x) || b.y < a.y; }

bool Covers(long long w, Point2 a, Point2 b) { return w > 0 || (w == 0 && TopLeft(a, b)); }

void Fill(SURFOBJ* surface, CLIPOBJ* clip, const TRIVERTEX* v, const GRADIENT_TRIANGLE& g, bool) {
  const TRIVERTEX* t[3] = {&v[g.Vertex1], &v[g.Vertex2], &v[g.Vertex3]};
  Point2 p[3];
  for (int i = 0; i < 3; ++i) p[i] = Point2{2LL * t[i]->x, 2LL * t[i]->y};
  long long area = Edge(p[0], p[1], p[2]);
  if (area == 0) return;  // nothing inside a flat triangle
  if (area < 0) std::swap(p[1], p[2]), std::swap(t[1], t[2]), area = -area;
  const RECTL box{std::min({t[0]->x, t[1]->x, t[2]->x}), std::min({t[0]->y, t[1]->y, t[2]->y}),
                  std::max({t[0]->x, t[1]->x, t[2]->x}), std::max({t[0]->y, t[1]->y, t[2]->y})};
  ForEachPixel(surface, clip, box, [&](LONG x, LONG y) {
    const Point2 m{2LL * x + 1, 2LL * y + 1};  // the pixel's centre
    if (!Covers(Edge(p[1], p[2], m), p[1], p[2]) || !Covers(Edge(p[2], p[0], m), p[2], p[0]) ||
        !Covers(Edge(p[0], p[1], m), p[0], p[1]))
      return;
    // As the rectangles, the colour is the one at the pixel's own coordinates,
    // so a vertex's pixel has the vertex's colour; held to the vertices' range
    // where that point lies just outside.
    const Point2 q{2LL * x, 2LL * y};
    const long long w0 = Edge(p[1], p[2], q), w1 = Edge(p[2], p[0], q), w2 = Edge(p[0], p[1], q);
    auto mix = [&](USHORT TRIVERTEX::*channel) {
      const long long a = t[0]->*channel, b = t[1]->*channel, c = t[2]->*channel;
      return std::clamp((w0 * a + w1 * b + w2 * c) / area, std::min({a, b, c}), std::max({a, b, c}));
    };
    WritePixel(*surface, x, y, Rgb(mix(&TRIVERTEX::Red), mix(&TRIVERTEX::Green), mix(&TRIVERTEX::Blue)));
  });
}

// Every shape drawn, or none when one names a vertex out of range.
template <typename Shape>
bool FillMesh(SURFOBJ* surface, CLIPOBJ* clip, const TRIVERTEX* v, ULONG count, PVOID mesh, ULONG mesh_count,
              bool horizontal) {
  const Shape* shapes = static_cast<const Shape*>(mesh);
  for (ULONG i = 0; i < mesh_count; ++i)
    if (!Valid(shapes[i], count)) return false;
  if (!HasPixels(surface)) return true;
  for (ULONG i = 0; i < mesh_count; ++i) Fill(surface, clip, v, shapes[i], horizontal);
  return true;
}

}  // namespace
}  // namespace plat::engine

using namespace plat::engine;

extern "C" {

// Rectangles (GRADIENT_FILL_RECT_H / _V) or triangles (GRADIENT_FILL_TRIANGLE)
// of the mesh through the clip, in RGB; FALSE for a vertex index out of range.
BOOL EngGradientFill(SURFOBJ* surface, CLIPOBJ* clip, XLATEOBJ*, TRIVERTEX* vertices, ULONG vertex_count, PVOID mesh,
                     ULONG mesh_count, RECTL*, POINTL*, ULONG mode) {
  if (!surface || !vertices || !mesh) return FALSE;
  switch (mode) {
    case GRADIENT_FILL_RECT_H:
    case GRADIENT_FILL_RECT_V:
      return FillMesh<GRADIENT_RECT>(surface, clip, vertices, vertex_count, mesh, mesh_count,
                                     mode == GRADIENT_FILL_RECT_H);
    case GRADIENT_FILL_TRIANGLE:
      return FillMesh<GRADIENT_TRIANGLE>(surface, clip, vertices, vertex_count, mesh, mesh_count, false);
    default: return FALSE;
  }
}
}
