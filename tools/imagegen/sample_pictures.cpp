// Sample pictures: a disc of bands whose colours are the entries 1 .. n - 1
// of a short table; entry 0 is black, around the disc.
#include "sample_pictures.h"

#include <algorithm>
#include <cmath>

namespace imagegen {
namespace {

constexpr double kPi = 3.14159265358979323846;

uint32_t Rgb(int r, int g, int b) {
  return uint32_t(std::clamp(r, 0, 255)) << 16 | uint32_t(std::clamp(g, 0, 255)) << 8 | uint32_t(std::clamp(b, 0, 255));
}

// Entry i of n - 1 shades of the kind.
uint32_t Shade(const std::string& kind, int i, int shades) {
  const double t = shades > 1 ? double(i) / (shades - 1) : 0;
  if (kind == "contrast") {
    const int level = int(std::lround(24 + t * 216));
    return Rgb(level, level, level);
  }
  if (kind == "saturation") {
    // Hues round the circle at full saturation and middle lightness.
    const double h = t * 6 * (shades - 1) / shades;
    const double x = 1 - std::fabs(std::fmod(h, 2.0) - 1);
    double r = 0, g = 0, b = 0;
    switch (int(h)) {
      case 0: r = 1, g = x; break;
      case 1: r = x, g = 1; break;
      case 2: g = 1, b = x; break;
      case 3: g = x, b = 1; break;
      case 4: r = x, b = 1; break;
      default: r = 1, b = x; break;
    }
    return Rgb(int(40 + r * 200), int(40 + g * 200), int(40 + b * 200));
  }
  // Brightness: dark red to pale yellow.
  return Rgb(int(90 + t * 165), int(20 + t * 215), int(10 + t * 150));
}

// The band (1 .. shades) of a pixel inside the disc, 0 outside.
int Band(const std::string& kind, int x, int y, int width, int height, int shades) {
  const double cx = (width - 1) / 2.0, cy = (height - 1) / 2.0, r = std::min(width, height) / 2.0 - 1;
  const double dx = x - cx, dy = y - cy, d = std::sqrt(dx * dx + dy * dy);
  if (d > r) return 0;
  int band = 0;
  if (kind == "contrast") band = int((y - (cy - r)) / (2 * r + 1) * shades);
  else if (kind == "saturation") band = int((std::atan2(dy, dx) + kPi) / (2 * kPi) * shades);
  else band = int((1 - d / (r + 1)) * shades);
  return 1 + std::clamp(band, 0, shades - 1);
}

}  // namespace

bool IsSampleKind(const std::string& kind) {
  return kind == "brightness" || kind == "contrast" || kind == "saturation";
}

void DrawSample(const std::string& kind, int width, int height, int colours, Canvas& picture, Canvas& mask,
                std::vector<uint32_t>& palette) {
  const int shades = std::max(1, colours - 1);
  palette.assign(1, 0);
  for (int i = 0; i < shades; ++i) palette.push_back(Shade(kind, i, shades));
  picture = Canvas(width, height, 0);
  mask = Canvas(width, height, kWhite);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int band = Band(kind, x, y, width, height, shades);
      picture.Set(x, y, uint8_t(band));
      if (band != 0) mask.Set(x, y, kBlack);
    }
}

}  // namespace imagegen
