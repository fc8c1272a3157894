// A job rendered by the independent interpreter whose every page carries
// ink: the pages are read back with libpng (the test program links it).
#pragma once

#include <cstdio>
#include <string>

#include "png_pixels.h"
#include "pxl_render.h"

namespace vx_test {

// `pages` pages rendered without error, each with at least one pixel that
// is not white.
inline void ExpectRendersInkedPages(const std::string& job, int pages, const std::string& what) {
  ExpectRendersPages(job, pages, what, [&](const std::filesystem::path& out) {
    for (int page = 1; page <= pages; ++page) {
      char name[16];
      std::snprintf(name, sizeof name, "p%03d.png", page);
      const vxtest::PngPixels pixels = vxtest::ReadPngPixels(out / name);
      ASSERT_FALSE(pixels.Empty()) << what << ": page " << page;
      const RECT all{0, 0, pixels.width, pixels.height};
      EXPECT_LT(pixels.Count(all, RGB(255, 255, 255)), pixels.width * pixels.height) << what << ": page " << page;
    }
  });
}

}  // namespace vx_test
