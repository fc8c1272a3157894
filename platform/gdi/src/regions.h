// Rectangle lists: the regions behind HRGN and the clip regions of DCs.
#pragma once

#include <vector>

#include <plat/wingdi.h>

namespace plat::gdi {

using Rects = std::vector<RECT>;

bool IsEmpty(const RECT& r);
RECT Intersect(const RECT& a, const RECT& b);
// Combines two lists of disjoint rectangles (RGN_AND, RGN_OR, RGN_XOR,
// RGN_DIFF, RGN_COPY); the result is again disjoint.
Rects Combine(const Rects& a, const Rects& b, int mode);
RECT BoundsOf(const Rects& rects);
// NULLREGION, SIMPLEREGION or COMPLEXREGION.
int KindOf(const Rects& rects);
bool Contains(const Rects& rects, LONG x, LONG y);

}  // namespace plat::gdi
