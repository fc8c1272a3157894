// Ink of page pictures read by libpng, and their comparison.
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
  for (int y = std::max(0, area.top); y < std::min(height, area.bottom); ++y)
    for (int x = std::max(0, area.left); x < std::min(width, area.right); ++x) {
      const unsigned char* p = rgb + (size_t(y) * size_t(width) + size_t(x)) * 3;
      const int grey = (30 * p[0] + 59 * p[1] + 11 * p[2]) / 100;
      const int dark = 255 - grey;
      ink.darkness += dark / 255.0;
      if (dark < 24) continue;
      ink.coverage += 1;
      ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x + 1);
      ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y + 1);
    }
  if (ink.right == 0) ink.left = ink.top = 0;
  auto inked = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    const unsigned char* p = rgb + (size_t(y) * size_t(width) + size_t(x)) * 3;
    return 255 - (30 * p[0] + 59 * p[1] + 11 * p[2]) / 100 >= 24;
  };
  for (int y = ink.top; y < ink.bottom; ++y)
    for (int x = ink.left; x < ink.right; ++x)
      if (inked(x, y) && (!inked(x - 1, y) || !inked(x + 1, y) || !inked(x, y - 1) || !inked(x, y + 1))) ++ink.edge;
  return ink;
}

bool InkOfPng(const std::filesystem::path& file, const Area& area, Ink& ink) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return false;
  ink = InkOfRgb(rgb.data(), int(image.width), int(image.height), area);
  return true;
}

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
  const double floor = page * 0.0002;  // a few hundred pixels' worth of edge at 100 dpi
  const double edges = 1.0 * double(std::max(printed.edge, drawn.edge));
  auto near = [&](double a, double b) { return std::abs(a - b) <= 0.04 * std::max(a, b) + edges + floor; };
  // Pixels with ink, or their darkness: a pattern finer than the pixels
  // turns grey on one side and stays lines on the other.
  const bool coverage_ok = near(printed.coverage, drawn.coverage) || near(printed.darkness, drawn.darkness);
  const double most = std::max(printed.coverage, drawn.coverage);
  // Half a millimetre, and a few percent of the ink's extent for text whose
  // faces differ a little in width.
  const int slack = std::max(2, int(std::ceil(dpi * 0.5 / 25.4)));
  const int slack_x = slack + (printed.right - printed.left) * 3 / 100;
  const int slack_y = slack + (printed.bottom - printed.top) * 3 / 100;
  bool box_ok = printed.Empty() == drawn.Empty();
  if (box_ok && !printed.Empty())
    box_ok = std::abs(printed.left - drawn.left) <= slack_x && std::abs(printed.top - drawn.top) <= slack_y &&
             std::abs(printed.right - drawn.right) <= slack_x && std::abs(printed.bottom - drawn.bottom) <= slack_y;
  // A few faint pixels on one side only are a rasteriser's difference.
  if (!box_ok && (printed.Empty() || drawn.Empty()) && most <= floor) box_ok = true;
  if (box_ok && coverage_ok) return {};
  why << box(printed) << " coverage " << std::lround(printed.coverage) << " printed; " << box(drawn) << " coverage "
      << std::lround(drawn.coverage) << " drawn";
  return why.str();
}

}  // namespace pagecheck
