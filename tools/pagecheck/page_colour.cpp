// Colours of page pictures compared region by region.
#include "page_colour.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace pagecheck {
namespace {

constexpr int kRegion = 32;     // pixels along a region's side
constexpr int kFlatReach = 2;   // a flat pixel's neighbours this far agree with it
constexpr int kFlatLevels = 6;  // within so many levels
constexpr int kTolerance = 24;  // two pictures' colours of a flat pixel differ by no more

struct Colour {
  int r = 0, g = 0, b = 0;
};

// A picture's colours as compared: the grey of each pixel for a grey job.
std::vector<Colour> Colours(const Picture& p, int width, int height, bool grey) {
  std::vector<Colour> out(size_t(width) * size_t(height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const unsigned char* c = p.rgb.data() + (size_t(y) * size_t(p.width) + size_t(x)) * 3;
      Colour& o = out[size_t(y) * size_t(width) + size_t(x)];
      o = Colour{c[0], c[1], c[2]};
      if (grey) o.r = o.g = o.b = (30 * c[0] + 59 * c[1] + 11 * c[2]) / 100;
    }
  return out;
}

int Distance(const Colour& a, const Colour& b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// Pixels whose neighbours within the reach all lie within a few levels.
std::vector<unsigned char> Flat(const std::vector<Colour>& c, int width, int height) {
  std::vector<unsigned char> flat(c.size(), 0);
  for (int y = kFlatReach; y < height - kFlatReach; ++y)
    for (int x = kFlatReach; x < width - kFlatReach; ++x) {
      const Colour& here = c[size_t(y) * size_t(width) + size_t(x)];
      bool same = true;
      for (int dy = -kFlatReach; same && dy <= kFlatReach; ++dy)
        for (int dx = -kFlatReach; same && dx <= kFlatReach; ++dx)
          same = Distance(here, c[size_t(y + dy) * size_t(width) + size_t(x + dx)]) <= kFlatLevels;
      flat[size_t(y) * size_t(width) + size_t(x)] = same;
    }
  return flat;
}

std::string Hex(const Colour& c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
  return text;
}

}  // namespace

std::string CompareColour(const Picture& printed, const Picture& drawn, const Area& area, bool grey) {
  const int width = std::min(printed.width, drawn.width), height = std::min(printed.height, drawn.height);
  const std::vector<Colour> a = Colours(printed, width, height, false), b = Colours(drawn, width, height, grey);
  const std::vector<unsigned char> flat_a = Flat(a, width, height), flat_b = Flat(b, width, height);
  const int left = std::max(0, area.left), top = std::max(0, area.top);
  const int right = std::min(width, area.right), bottom = std::min(height, area.bottom);
  std::ostringstream why;
  int regions = 0;
  for (int ry = top; ry < bottom; ry += kRegion)
    for (int rx = left; rx < right; rx += kRegion) {
      long compared = 0, differing = 0;
      Colour seen_a, seen_b;
      for (int y = ry; y < std::min(bottom, ry + kRegion); ++y)
        for (int x = rx; x < std::min(right, rx + kRegion); ++x) {
          const size_t i = size_t(y) * size_t(width) + size_t(x);
          if (!flat_a[i] || !flat_b[i]) continue;
          ++compared;
          if (Distance(a[i], b[i]) <= kTolerance) continue;
          if (differing++ == 0) seen_a = a[i], seen_b = b[i];
        }
      // A region differs where a good part of what both show flat differs:
      // a stray pixel where two flat areas meet is a rasteriser's edge.
      if (differing < 16 || differing * 4 < compared) continue;
      if (regions++ < 4)
        why << (regions > 1 ? "; " : "") << "region (" << rx << "," << ry << "): " << differing << " of " << compared
            << " pixels differ, printed " << Hex(seen_a) << " drawn " << Hex(seen_b);
    }
  if (regions > 4) why << "; " << regions - 4 << " more regions";
  return why.str();
}

}  // namespace pagecheck
