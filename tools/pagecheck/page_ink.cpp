// Page pictures read by libpng, their ink and its comparison.
#include "page_ink.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace pagecheck {

Ink InkOfRgb(const unsigned char* rgb, int width, int height, const Area& area) {
  Ink ink;
  ink.width = width, ink.height = height;
  ink.left = width, ink.top = height;
  ink.inked.assign(size_t(width) * size_t(height), 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const unsigned char* p = rgb + (size_t(y) * size_t(width) + size_t(x)) * 3;
      const int dark = 255 - (30 * p[0] + 59 * p[1] + 11 * p[2]) / 100;
      ink.inked[size_t(y) * size_t(width) + size_t(x)] = dark >= 24;
      if (x < area.left || x >= area.right || y < area.top || y >= area.bottom) continue;
      ink.darkness += dark / 255.0;
      if (dark < 24) continue;
      ink.coverage += 1;
      ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x + 1);
      ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y + 1);
    }
  if (ink.right == 0) ink.left = ink.top = 0;
  // Edges within the area: ink cut by its edge has one there.
  auto inked = [&](int x, int y) {
    return x >= std::max(0, area.left) && y >= std::max(0, area.top) && x < std::min(width, area.right) &&
           y < std::min(height, area.bottom) && ink.inked[size_t(y) * size_t(width) + size_t(x)];
  };
  for (int y = ink.top; y < ink.bottom; ++y)
    for (int x = ink.left; x < ink.right; ++x)
      if (inked(x, y) && (!inked(x - 1, y) || !inked(x + 1, y) || !inked(x, y - 1) || !inked(x, y + 1))) ++ink.edge;
  return ink;
}

bool ReadPng(const std::filesystem::path& file, Picture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  picture.rgb.assign(PNG_IMAGE_SIZE(image), 0);
  if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) return false;
  picture.width = int(image.width), picture.height = int(image.height);
  return true;
}

Ink InkOfPicture(const Picture& picture, const Area& area) {
  return InkOfRgb(picture.rgb.data(), picture.width, picture.height, area);
}

namespace {

using Mask = std::vector<unsigned char>;

// One line of `n` cells `step` apart from `at`: each cell within `reach`
// of one equal to `value` becomes `value` (a running count of them).
void WidenLine(const Mask& in, Mask& out, size_t at, size_t step, size_t n, size_t reach, unsigned char value) {
  size_t count = 0;
  for (size_t k = 0; k < std::min(n, reach); ++k) count += in[at + k * step] == value;
  for (size_t i = 0; i < n; ++i) {
    if (i + reach < n) count += in[at + (i + reach) * step] == value;
    if (i > reach) count -= in[at + (i - reach - 1) * step] == value;
    out[at + i * step] = count ? value : in[at + i * step];
  }
}

// The cells of a `w` x `h` mask within `reach` (along both axes) of one
// equal to `value`, set to `value`.
Mask Widened(const Mask& in, size_t w, size_t h, int reach, unsigned char value) {
  Mask rows(in.size()), out(in.size());
  for (size_t y = 0; y < h; ++y) WidenLine(in, rows, y * w, 1, w, size_t(reach), value);
  for (size_t x = 0; x < w; ++x) WidenLine(rows, out, x, w, h, size_t(reach), value);
  return out;
}

// The ink of `a` with no ink of `b` near: farther than `reach` pixels
// (along both axes) from b's ink, and than twice `gap` (but a pixel) from
// the gaps between b's ink no wider than twice `gap`. Those gaps are a
// hatch's, a pattern's or text's; the two sides lay a hatch at periods and
// phases of their own, so that along a hatched fill's edge the first line
// of one side lies up to a period from the other's.
// `ink` cut to the pictures' common `w` x `h`: two renderings of a page
// may differ by a pixel in size, and the masks are read by one stride.
Ink Cropped(const Ink& ink, int w, int h) {
  if (ink.width == w && ink.height == h) return ink;
  Ink out = ink;
  out.width = w, out.height = h;
  out.inked.assign(size_t(w) * size_t(h), 0);
  for (size_t y = 0; y < size_t(h); ++y)
    std::copy_n(ink.inked.begin() + ptrdiff_t(y * size_t(ink.width)), w, out.inked.begin() + ptrdiff_t(y * size_t(w)));
  out.right = std::min(out.right, w), out.bottom = std::min(out.bottom, h);
  return out;
}

long StrayInk(const Ink& whole_a, const Ink& whole_b, int reach, int gap) {
  const int common_w = std::min(whole_a.width, whole_b.width), common_h = std::min(whole_a.height, whole_b.height);
  const Ink a = Cropped(whole_a, common_w, common_h), b = Cropped(whole_b, common_w, common_h);
  if (a.Empty()) return 0;
  const size_t w = size_t(a.width), h = size_t(a.height);
  Mask gaps = Widened(Widened(b.inked, w, h, gap, 1), w, h, gap, 0);
  for (size_t i = 0; i < gaps.size(); ++i) gaps[i] = gaps[i] && !b.inked[i];
  const Mask near_ink = Widened(b.inked, w, h, reach, 1), near_gap = Widened(gaps, w, h, 2 * gap - 1, 1);
  long stray = 0;
  for (size_t y = size_t(a.top); y < size_t(a.bottom); ++y)
    for (size_t x = size_t(a.left); x < size_t(a.right); ++x) {
      const size_t i = y * w + x;
      stray += a.inked[i] && !near_ink[i] && !near_gap[i];
    }
  return stray;
}

}  // namespace

std::string CompareInk(const Ink& printed, const Ink& drawn, int dpi) {
  std::ostringstream why;
  auto box = [](const Ink& i) {
    std::ostringstream s;
    if (i.Empty()) return std::string("no ink");
    s << "ink (" << i.left << "," << i.top << ")-(" << i.right << "," << i.bottom << ")";
    return s.str();
  };
  if (std::abs(printed.width - drawn.width) > 1 || std::abs(printed.height - drawn.height) > 1) {
    why << "page " << printed.width << "x" << printed.height << " printed, " << drawn.width << "x" << drawn.height
        << " drawn";
    return why.str();
  }
  const double page = double(printed.width) * printed.height;
  const double floor = page * 0.0002;  // a few hundred pixels at 100 dpi: a speck of two millimetres
  // Ink pixels beside a pixel without ink are where two rasterisers differ:
  // one that inks every pixel a shape touches and one that inks those whose
  // centre it covers differ by up to a pixel for each of them (a stroke of
  // 5.2 pixels is 6 on one side and 5 on the other; hatches and hairlines
  // are edge only).
  const double edges = double(std::max(printed.edge, drawn.edge));
  auto near = [&](double a, double b) { return std::abs(a - b) <= 0.04 * std::max(a, b) + edges + floor; };
  // Pixels with ink, or their darkness: a pattern finer than the pixels
  // turns grey on one side and stays lines on the other.
  const bool coverage_ok = near(printed.coverage, drawn.coverage) || near(printed.darkness, drawn.darkness);
  const double most = std::max(printed.coverage, drawn.coverage);
  // Where the ink lies: within half a millimetre of ink on the other side
  // (under two millimetres of a hatch's, a pattern's or text's gaps,
  // whose first line may lie a hatch's period in), but for a percent of
  // it (a sliver cut by the printable edge, a curve leaving it at a shallow
  // angle).
  const int slack = std::max(2, int(std::ceil(dpi * 0.5 / 25.4)));
  const int gap = std::max(4, int(std::ceil(dpi * 0.03)));  // half the period of the widest hatch
  const long stray = std::max(StrayInk(printed, drawn, slack, gap), StrayInk(drawn, printed, slack, gap));
  const bool box_ok = stray <= 0.01 * most + 0.02 * edges + floor;
  if (box_ok && coverage_ok) return {};
  why << box(printed) << " coverage " << std::lround(printed.coverage) << " printed; " << box(drawn) << " coverage "
      << std::lround(drawn.coverage) << " drawn; " << stray << " pixels of ink with none near on the other side";
  return why.str();
}

}  // namespace pagecheck
