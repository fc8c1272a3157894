// A PNG file's pixels read back with libpng (not with the platform that
// wrote it), for tests that check pictures at chosen points. The test
// program links libpng.
#pragma once

#include <png.h>

#include <filesystem>
#include <vector>

#include <plat/wingdi.h>

namespace vxtest {

struct PngPixels {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;  // rows top-down, three bytes a pixel

  bool Empty() const { return rgb.empty(); }
  // The colour at (x, y); CLR_INVALID outside the picture.
  COLORREF At(LONG x, LONG y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return CLR_INVALID;
    const unsigned char* p = rgb.data() + (static_cast<size_t>(y) * width + x) * 3;
    return RGB(p[0], p[1], p[2]);
  }
  // How many pixels of `r` have `colour`.
  int Count(const RECT& r, COLORREF colour) const {
    int n = 0;
    for (LONG y = r.top; y < r.bottom; ++y)
      for (LONG x = r.left; x < r.right; ++x) n += At(x, y) == colour;
    return n;
  }
};

// Empty when the file cannot be read as a PNG.
inline PngPixels ReadPngPixels(const std::filesystem::path& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return {};
  image.format = PNG_FORMAT_RGB;
  PngPixels out;
  out.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr)) return {};
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  return out;
}

}  // namespace vxtest
