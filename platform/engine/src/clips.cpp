// CLIPOBJ: the complexity of the clip and its rectangles, enumerated in
// batches, or the same area as a path.
#include <algorithm>

#include "objects.h"

namespace plat::engine {

// Holds a clip area as disjoint rectangles and hands it out piecewise or as a path. SetClip cuts
// the given rectangles to the bounds, makes them disjoint and classifies the result; a trivial
// clip keeps no rectangles, only its bounds. CLIPOBJ_cEnumStart rewinds the clip's cursor and may
// reorder its rectangles, then CLIPOBJ_bEnum moves that cursor on batch by batch. The cursor lives
// in the clip itself, so one clip serves one enumeration at a time.
ClipImpl* Impl(CLIPOBJ* clip) { return reinterpret_cast<ClipImpl*>(clip); }

namespace {

// The union of rectangles as disjoint ones, band by band from the top, as a
// clip object holds them: overlapping rectangles would count twice in a
// clip path filled even-odd.
std::vector<RECTL> Disjoint(const std::vector<RECTL>& in) {
  std::vector<LONG> edges;
  for (const RECTL& r : in) edges.insert(edges.end(), {r.top, r.bottom});
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  std::vector<RECTL> out;
  // Example: {0,0,10,10} and {5,5,15,15} give the edges 0, 5, 10, 15 and so three bands, spanning
  // 0..10, 0..15 and 5..15.
  for (size_t i = 0; i + 1 < edges.size(); ++i) {
    const LONG top = edges[i], bottom = edges[i + 1];
    std::vector<std::pair<LONG, LONG>> spans;
    // Every top and bottom is an edge, so a rectangle covers a band fully or not at all.
    for (const RECTL& r : in)
      if (r.top <= top && r.bottom >= bottom) spans.emplace_back(r.left, r.right);
    std::sort(spans.begin(), spans.end());
    for (size_t k = 0; k < spans.size();) {
      LONG left = spans[k].first, right = spans[k].second;
      // Spans that only touch are merged too, hence <= and not <.
      for (++k; k < spans.size() && spans[k].first <= right; ++k) right = std::max(right, spans[k].second);
      out.push_back(RECTL{left, top, right, bottom});
    }
  }
  return out;
}

}  // namespace

void SetClip(ClipImpl& clip, const std::vector<RECTL>* rects, const RECTL& bounds) {
  static ULONG uniq = 0;
  // A new number on each call lets a renderer that remembers the old one see that the clip
  // changed.
  clip.co.iUniq = ++uniq;
  clip.cursor = 0;
  clip.co.iMode = TC_RECTANGLES;
  clip.co.fjOptions = 0;
  if (!rects) {
    clip.rects.clear();
    clip.co.rclBounds = bounds;
    clip.co.iDComplexity = DC_TRIVIAL;
    clip.co.iFComplexity = FC_RECT;
    return;
  }
  clip.rects.clear();
  for (RECTL r : *rects) {
    r.left = std::max(r.left, bounds.left);
    r.top = std::max(r.top, bounds.top);
    r.right = std::min(r.right, bounds.right);
    r.bottom = std::min(r.bottom, bounds.bottom);
    if (r.left < r.right && r.top < r.bottom) clip.rects.push_back(r);
  }
  clip.rects = Disjoint(clip.rects);
  RECTL box{0, 0, 0, 0};
  for (size_t i = 0; i < clip.rects.size(); ++i) {
    const RECTL& r = clip.rects[i];
    // The first rectangle starts the box; growing it from the zero box would pull in the origin.
    box = i == 0 ? r
                 : RECTL{std::min(box.left, r.left), std::min(box.top, r.top), std::max(box.right, r.right),
                         std::max(box.bottom, r.bottom)};
  }
  clip.co.rclBounds = box;
  // An empty clip also ends up as DC_RECT, with a zero box and no rectangles to enumerate.
  clip.co.iDComplexity = clip.rects.size() <= 1 ? DC_RECT : DC_COMPLEX;
  clip.co.iFComplexity = clip.rects.size() <= 1 ? FC_RECT : clip.rects.size() <= 4 ? FC_RECT4 : FC_COMPLEX;
}

}  // namespace plat::engine

using namespace plat::engine;

extern "C" {

CLIPOBJ* EngCreateClip() { return &(new ClipImpl)->co; }
void EngDeleteClip(CLIPOBJ* clip) { delete Impl(clip); }

// Starts an enumeration; returns the rectangle count (0xFFFFFFFF when over `limit`).
ULONG CLIPOBJ_cEnumStart(CLIPOBJ* clip, BOOL, ULONG type, ULONG direction, ULONG limit) {
  auto* c = Impl(clip);
  c->cursor = 0;
  if (type != CT_RECTANGLES) return 0xFFFFFFFF;
  auto& r = c->rects;
  auto by = [direction](const RECTL& a, const RECTL& b) {
    const bool up = direction == CD_RIGHTUP || direction == CD_LEFTUP;
    const bool left = direction == CD_LEFTDOWN || direction == CD_LEFTUP;
    if (a.top != b.top) return up ? a.top > b.top : a.top < b.top;
    return left ? a.left > b.left : a.left < b.left;
  };
  // This sorts the clip's own list, so CLIPOBJ_bEnum and later paths follow the order; CD_ANY
  // keeps the present one.
  if (direction != CD_ANY) std::stable_sort(r.begin(), r.end(), by);
  if (c->co.iDComplexity == DC_TRIVIAL) return 1;
  const ULONG n = static_cast<ULONG>(r.size());
  // A limit of 0 means no limit.
  return limit && n > limit ? 0xFFFFFFFF : n;
}

// Fills an ENUMRECTS of `size` bytes; TRUE while more rectangles follow.
BOOL CLIPOBJ_bEnum(CLIPOBJ* clip, ULONG size, ULONG* buffer) {
  auto* c = Impl(clip);
  auto* out = reinterpret_cast<ENUMRECTS*>(buffer);
  if (size < sizeof(ENUMRECTS)) return FALSE;
  // The count precedes the array: a buffer of 68 bytes has room for (68 - 4) / 16 = 4 rectangles.
  const size_t room = (size - offsetof(ENUMRECTS, arcl)) / sizeof(RECTL);
  if (c->co.iDComplexity == DC_TRIVIAL) {
    out->c = c->cursor == 0 ? 1 : 0;
    if (out->c) out->arcl[0] = c->co.rclBounds;
    c->cursor = 1;
    return FALSE;
  }
  size_t n = 0;
  while (n < room && c->cursor < c->rects.size()) out->arcl[n++] = c->rects[c->cursor++];
  out->c = static_cast<ULONG>(n);
  // The last batch comes with FALSE, so the caller must use out->c before it stops.
  return c->cursor < c->rects.size() ? TRUE : FALSE;
}

// The clip area as a path of closed rectangles; released with EngDeletePath.
PATHOBJ* CLIPOBJ_ppoGetPath(CLIPOBJ* clip) {
  auto* c = Impl(clip);
  PATHOBJ* path = EngCreatePath();
  std::vector<RECTL> rects = c->rects;
  if (c->co.iDComplexity == DC_TRIVIAL) rects = {c->co.rclBounds};
  for (const RECTL& r : rects) {
    // Path points are 28.4 fixed point, 16 units to a pixel: x = 10 becomes 160.
    PATHOBJ_bMoveTo(path, POINTFIX{r.left * 16, r.top * 16});
    POINTFIX rest[3] = {{r.right * 16, r.top * 16}, {r.right * 16, r.bottom * 16}, {r.left * 16, r.bottom * 16}};
    PATHOBJ_bPolyLineTo(path, rest, 3);
    PATHOBJ_bCloseFigure(path);
  }
  return path;
}
}
