// Pixel access on the engine's bitmap surfaces, shared by its blits and
// gradients: pixel values are indices on 1, 4 and 8 bits per pixel and RGB
// (0x00BBGGRR, stored as B, G, R bytes) on 24 and 32.
#pragma once

#include <algorithm>

#include "objects.h"

namespace plat::engine {

ULONG ReadPixel(const SURFOBJ& s, LONG x, LONG y);
void WritePixel(SURFOBJ& s, LONG x, LONG y, ULONG v);
// The bits a pixel value of the format holds; 0 for a format the engine
// cannot read or write.
ULONG PixelBits(ULONG format);
bool Clipped(CLIPOBJ* clip, LONG x, LONG y);
bool HasPixels(const SURFOBJ* s);
bool Inside(const SURFOBJ& s, LONG x, LONG y);
// `r` with left <= right and top <= bottom.
RECTL Ordered(const RECTL& r);

// Visits every target pixel of `r` inside the surface and the clip, rows and
// columns in the order asked (ascending unless `up` / `leftward`).
template <typename Visit>
void ForEachPixel(SURFOBJ* target, CLIPOBJ* clip, const RECTL& r, Visit visit, bool up = false,
                  bool leftward = false) {
  const RECTL o = Ordered(r);
  const LONG l = std::max<LONG>(0, o.left), t = std::max<LONG>(0, o.top);
  const LONG rr = std::min(target->sizlBitmap.cx, o.right), b = std::min(target->sizlBitmap.cy, o.bottom);
  for (LONG i = t; i < b; ++i) {
    const LONG y = up ? b - 1 - (i - t) : i;
    for (LONG j = l; j < rr; ++j) {
      const LONG x = leftward ? rr - 1 - (j - l) : j;
      if (!Clipped(clip, x, y)) visit(x, y);
    }
  }
}

}  // namespace plat::engine
