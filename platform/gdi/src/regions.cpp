// Rectangle-list regions: combining, bounds and the point test.
#include "regions.h"

#include <algorithm>

namespace plat::gdi {

// Right and bottom edges are exclusive, so a rectangle of no width or with its sides crossed
// counts as empty.
bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// Rectangles that do not meet give crossed sides, so test the result with IsEmpty. Spans 0 to 5
// and 8 to 12 give left 8, right 5.
RECT Intersect(const RECT& a, const RECT& b) {
  return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
}

namespace {

// The parts of `a` outside `b`: up to four rectangles.
void Subtract(const RECT& a, const RECT& b, Rects& out) {
  const RECT i = Intersect(a, b);
  if (IsEmpty(i)) {
    out.push_back(a);
    return;
  }
  // The strips above and below take the full width of a, those at the sides only the rows of the
  // overlap, so no two pieces overlap. Cutting (2,2,5,5) from (0,0,10,10) leaves areas 20, 50, 6
  // and 15, which is 100 - 9.
  if (a.top < i.top) out.push_back(RECT{a.left, a.top, a.right, i.top});
  if (i.bottom < a.bottom) out.push_back(RECT{a.left, i.bottom, a.right, a.bottom});
  if (a.left < i.left) out.push_back(RECT{a.left, i.top, i.left, i.bottom});
  if (i.right < a.right) out.push_back(RECT{i.right, i.top, a.right, i.bottom});
}

Rects Minus(const Rects& a, const Rects& b) {
  Rects current = a;
  for (const RECT& cut : b) {
    Rects next;
    // Each cut works on what the earlier cuts left.
    for (const RECT& r : current) Subtract(r, cut, next);
    current.swap(next);
  }
  return current;
}

Rects Join(Rects a, const Rects& b) {
  // Only the parts of b outside a are added, which keeps the list disjoint.
  Rects extra = Minus(b, a);
  a.insert(a.end(), extra.begin(), extra.end());
  return a;
}

}  // namespace

Rects Combine(const Rects& a, const Rects& b, int mode) {
  Rects out;
  switch (mode) {
    case RGN_AND:
      for (const RECT& x : a) {
        for (const RECT& y : b) {
          const RECT i = Intersect(x, y);
          if (!IsEmpty(i)) out.push_back(i);
        }
      }
      break;
    case RGN_OR: out = Join(a, b); break;
    case RGN_XOR: out = Join(Minus(a, b), Minus(b, a)); break;
    case RGN_DIFF: out = Minus(a, b); break;
    case RGN_COPY: out = a; break;
    default: break;
  }
  // Subtract passes an empty rectangle through unchanged, so empties are dropped here for every
  // mode.
  std::erase_if(out, IsEmpty);
  return out;
}

RECT BoundsOf(const Rects& rects) {
  if (rects.empty()) return RECT{0, 0, 0, 0};
  RECT bounds = rects.front();
  for (const RECT& r : rects) {
    bounds.left = std::min(bounds.left, r.left);
    bounds.top = std::min(bounds.top, r.top);
    bounds.right = std::max(bounds.right, r.right);
    bounds.bottom = std::max(bounds.bottom, r.bottom);
  }
  return bounds;
}

int KindOf(const Rects& rects) {
  if (rects.empty()) return NULLREGION;
  return rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

bool Contains(const Rects& rects, LONG x, LONG y) {
  for (const RECT& r : rects) {
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
  }
  return false;
}

}  // namespace plat::gdi
