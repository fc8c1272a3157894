// PNG files read by libpng as 8-bit RGB, then laid out as a DIB of the asked
// depth: 24 bits, or a palette of the image's own colours when they fit,
// otherwise of a fixed palette (grey levels for 1 and 4 bits, a 3-3-2 cube
// for 8 bits) with each pixel at its nearest entry.
#include <png.h>

#include <cstdio>
#include <map>
#include <memory>

#include "script.h"

namespace vxprint {
namespace {

// Decodes a PNG into RGB triples and repacks them as bottom-up DIB rows of the asked depth. For 8
// bits or fewer, the distinct colours are counted first, and that count decides whether pixels are
// looked up exactly or matched to a fixed palette. The byte-wise order on r, g and b makes the
// triple usable as a map key and also sets the order of an exact palette.
struct Rgb {
  BYTE r, g, b;
  bool operator<(const Rgb& o) const { return std::tie(r, g, b) < std::tie(o.r, o.g, o.b); }
};

std::vector<Rgb> ReadRgb(const std::filesystem::path& file, LONG& width, LONG& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str()))
    throw std::runtime_error("cannot read the PNG file " + file.string() + ": " + image.message);
  image.format = PNG_FORMAT_RGB;
  if (image.width == 0 || image.height == 0 || image.width > 20000 || image.height > 20000) {
    // Reading the header already allocated libpng state. It is released by hand here because
    // png_image_finish_read, which otherwise frees it, is not reached.
    png_image_free(&image);
    throw std::runtime_error("the PNG file " + file.string() + " has an unusable size");
  }
  // Zeroed and tightly packed, three bytes a pixel, to match the row stride of 0 below. With no
  // background given, libpng blends transparent pixels onto this buffer, so they come out over
  // black.
  std::vector<Rgb> pixels(static_cast<size_t>(image.width) * image.height);
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
    throw std::runtime_error("cannot read the PNG file " + file.string() + ": " + image.message);
  width = static_cast<LONG>(image.width);
  height = static_cast<LONG>(image.height);
  return pixels;
}

std::vector<Rgb> FixedPalette(int depth) {
  std::vector<Rgb> p;
  if (depth == 8) {
    // The index bits are rrrgggbb: 224 is 11100000, so red is 7 * 255 / 7 = 255 and the others are
    // 0.
    for (int i = 0; i < 256; ++i)
      p.push_back(Rgb{BYTE((i >> 5) * 255 / 7), BYTE(((i >> 2) & 7) * 255 / 7), BYTE((i & 3) * 255 / 3)});
  } else {
    const int n = 1 << depth;
    for (int i = 0; i < n; ++i) p.push_back(Rgb{BYTE(i * 255 / (n - 1)), BYTE(i * 255 / (n - 1)), BYTE(i * 255 / (n - 1))});
  }
  return p;
}

size_t Nearest(const std::vector<Rgb>& palette, Rgb c) {
  size_t best = 0;
  long best_d = -1;
  for (size_t i = 0; i < palette.size(); ++i) {
    const long dr = palette[i].r - c.r, dg = palette[i].g - c.g, db = palette[i].b - c.b;
    const long d = dr * dr + dg * dg + db * db;
    // The strict comparison keeps the lowest index when two entries are equally near.
    if (best_d < 0 || d < best_d) best = i, best_d = d;
  }
  return best;
}

}  // namespace

std::shared_ptr<Image> LoadPng(const std::filesystem::path& file, int depth) {
  auto image = std::make_shared<Image>();
  const auto pixels = ReadRgb(file, image->width, image->height);
  image->depth = depth;
  const LONG stride = ((image->width * depth + 31) / 32) * 4;
  image->bits.assign(static_cast<size_t>(stride) * image->height, 0);
  std::vector<Rgb> palette;
  std::map<Rgb, size_t> index;
  if (depth <= 8) {
    for (const Rgb& c : pixels)
      if (!index.count(c) && index.size() <= (1u << depth)) index.emplace(c, 0);
    if (index.size() <= (1u << depth)) {
      for (auto& [c, i] : index) i = palette.size(), palette.push_back(c);
    } else {
      index.clear();
      palette = FixedPalette(depth);
    }
    for (const Rgb& c : palette) image->palette.push_back(RGBQUAD{c.b, c.g, c.r, 0});
  }
  for (LONG y = 0; y < image->height; ++y) {
    BYTE* row = image->bits.data() + static_cast<size_t>(image->height - 1 - y) * stride;  // bottom-up
    for (LONG x = 0; x < image->width; ++x) {
      const Rgb c = pixels[static_cast<size_t>(y) * image->width + x];
      if (depth == 24) {
        row[x * 3] = c.b, row[x * 3 + 1] = c.g, row[x * 3 + 2] = c.r;
        continue;
      }
      // An empty index means the fixed palette, since an exact one holds at least one colour.
      const size_t v = index.empty() ? Nearest(palette, c) : index.at(c);
      // The leftmost pixel takes the highest bits: at depth 4, x = 0 shifts by 4 and x = 1 by 0.
      const int per_byte = 8 / depth, shift = 8 - depth * (x % per_byte + 1);
      row[x / per_byte] = BYTE(row[x / per_byte] | (v << shift));
    }
  }
  return image;
}

}  // namespace vxprint
