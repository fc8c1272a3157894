// PATHOBJ: figures of 28.4 fixed points enumerated in runs of lines or
// Béziers, each run flagged with where its figure begins, ends and closes.
#include "objects.h"

namespace plat::engine {

// Stores a path as figures and hands it out again in runs of one segment kind. PATHOBJ_bMoveTo
// opens a figure, and AddPoints extends the last one with lines or Béziers until it is closed.
// Recount then brings the public record in line with the points. The enumeration cursor and buffer
// live in the path itself, so a path serves one enumeration at a time.
PathImpl* Impl(PATHOBJ* path) { return reinterpret_cast<PathImpl*>(path); }

namespace {
void Recount(PathImpl& p) {
  ULONG curves = 0;
  bool beziers = false;
  for (auto& f : p.figures) {
    for (size_t i = 1; i < f.points.size(); ++i) {
      if (f.bezier[i]) beziers = true;
      // Of three indices in a row exactly one is a multiple of 3, so a Bézier counts once wherever
      // it starts. A line to point 1 and a Bézier over points 2 to 4 give 2, counted at points 1
      // and 3.
      if (!f.bezier[i] || (i % 3) == 0) ++curves;  // a Bézier is three points
    }
  }
  p.po.cCurves = curves;
  p.po.fl = beziers ? PO_BEZIERS : 0;
}
}  // namespace

}  // namespace plat::engine

using namespace plat::engine;

extern "C" {

PATHOBJ* EngCreatePath() { return &(new PathImpl)->po; }
void EngDeletePath(PATHOBJ* path) { delete Impl(path); }

BOOL PATHOBJ_bMoveTo(PATHOBJ* path, POINTFIX point) {
  auto* p = Impl(path);
  // The start point gets a `bezier` entry too, so that both vectors share their indices.
  p->figures.push_back({{point}, {false}, false});
  Recount(*p);
  return TRUE;
}

static BOOL AddPoints(PATHOBJ* path, POINTFIX* points, ULONG count, bool bezier) {
  auto* p = Impl(path);
  if (p->figures.empty() || p->figures.back().closed) return FALSE;
  for (ULONG i = 0; i < count; ++i) {
    p->figures.back().points.push_back(points[i]);
    p->figures.back().bezier.push_back(bezier);
  }
  Recount(*p);
  return TRUE;
}

BOOL PATHOBJ_bPolyLineTo(PATHOBJ* path, POINTFIX* points, ULONG count) { return AddPoints(path, points, count, false); }

BOOL PATHOBJ_bPolyBezierTo(PATHOBJ* path, POINTFIX* points, ULONG count) {
  if (count % 3 != 0) return FALSE;
  return AddPoints(path, points, count, true);
}

BOOL PATHOBJ_bCloseFigure(PATHOBJ* path) {
  auto* p = Impl(path);
  if (p->figures.empty()) return FALSE;
  p->figures.back().closed = true;
  return TRUE;
}

void PATHOBJ_vEnumStart(PATHOBJ* path) {
  auto* p = Impl(path);
  p->enumFigure = 0;
  p->enumPoint = 0;
}

// One run per call: the points from the cursor up to where the segment kind
// changes or the figure ends. A figure's first run includes its start point.
BOOL PATHOBJ_bEnum(PATHOBJ* path, PATHDATA* data) {
  // FALSE means that nothing follows this run: the last run comes with FALSE and its points are
  // still in `data`.
  auto* p = Impl(path);
  *data = PATHDATA{};
  while (p->enumFigure < p->figures.size() && p->figures[p->enumFigure].points.empty()) ++p->enumFigure;
  if (p->enumFigure >= p->figures.size()) return FALSE;
  const auto& f = p->figures[p->enumFigure];
  size_t i = p->enumPoint;
  p->scratch.clear();
  if (i == 0) {
    data->flags |= PD_BEGINSUBPATH | PD_RESETSTYLE;
    p->scratch.push_back(f.points[0]);
    i = 1;
  }
  const bool bezier = i < f.points.size() && f.bezier[i];
  while (i < f.points.size() && f.bezier[i] == bezier) p->scratch.push_back(f.points[i++]);
  if (bezier) data->flags |= PD_BEZIERS;
  if (i >= f.points.size()) {
    data->flags |= PD_ENDSUBPATH;
    if (f.closed) data->flags |= PD_CLOSEFIGURE;
    ++p->enumFigure;
    p->enumPoint = 0;
  } else {
    p->enumPoint = i;
  }
  data->count = static_cast<ULONG>(p->scratch.size());
  // The points lie in the path's own buffer, which the next call overwrites.
  data->pptfx = p->scratch.data();
  while (p->enumFigure < p->figures.size() && p->figures[p->enumFigure].points.empty()) ++p->enumFigure;
  return p->enumFigure < p->figures.size() ? TRUE : FALSE;
}

void PATHOBJ_vGetBounds(PATHOBJ* path, RECTFX* bounds) {
  auto* p = Impl(path);
  bool first = true;
  *bounds = RECTFX{};
  // Bézier control points count as well, so the box can be larger than the curve. An empty path
  // gives zeros.
  for (auto& f : p->figures) {
    for (auto& pt : f.points) {
      if (first) {
        *bounds = RECTFX{pt.x, pt.y, pt.x, pt.y};
        first = false;
      }
      bounds->xLeft = std::min(bounds->xLeft, pt.x);
      bounds->yTop = std::min(bounds->yTop, pt.y);
      bounds->xRight = std::max(bounds->xRight, pt.x);
      bounds->yBottom = std::max(bounds->yBottom, pt.y);
    }
  }
}
}
