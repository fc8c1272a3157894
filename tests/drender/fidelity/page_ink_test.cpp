// The comparison of two pictures of a page by their ink: what two
// rasterisers make of one drawing agrees, a shape out of its place does not.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "page_ink.h"

namespace {

constexpr int kWidth = 400, kHeight = 300, kDpi = 100;

// A white picture with black (or `grey`) rectangles painted on it.
class Picture {
 public:
  Picture() : rgb_(size_t(kWidth) * kHeight * 3, 0xFF) {}
  Picture& Fill(int left, int top, int right, int bottom, unsigned char grey = 0) {
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x)
        for (int c = 0; c < 3; ++c) rgb_[(size_t(y) * kWidth + size_t(x)) * 3 + size_t(c)] = grey;
    return *this;
  }
  pagecheck::Ink Ink() const { return pagecheck::InkOfRgb(rgb_.data(), kWidth, kHeight, pagecheck::Area{}); }

 private:
  std::vector<unsigned char> rgb_;
};

struct Case {
  const char* what;
  Picture printed, drawn;
  bool agree;
};

TEST(PageInk, RasteriserDifferencesAgreeMisplacedInkDoesNot) {
  const Case cases[] = {
      {"the same", Picture().Fill(50, 50, 250, 200), Picture().Fill(50, 50, 250, 200), true},
      {"a pixel wider on each side", Picture().Fill(50, 50, 250, 200), Picture().Fill(49, 49, 251, 201), true},
      {"a faint column beside a glyph far from the rest", Picture().Fill(100, 40, 390, 290).Fill(10, 10, 14, 18),
       Picture().Fill(100, 40, 390, 290).Fill(10, 10, 14, 18).Fill(14, 10, 15, 18, 200), true},
      {"a hairline ending a few pixels apart where it leaves the picture", Picture().Fill(50, 0, 300, 1),
       Picture().Fill(50, 0, 304, 1), true},
      {"moved by a millimetre", Picture().Fill(50, 50, 250, 200), Picture().Fill(54, 54, 254, 204), false},
      {"a small shape moved inside a large one's box", Picture().Fill(20, 20, 380, 22).Fill(20, 270, 380, 272)
           .Fill(100, 100, 110, 110),
       Picture().Fill(20, 20, 380, 22).Fill(20, 270, 380, 272).Fill(200, 150, 210, 160), false},
      {"a tenth of the ink missing", Picture().Fill(50, 50, 250, 200), Picture().Fill(50, 50, 250, 185), false},
      {"ink on one side only", Picture().Fill(50, 50, 80, 80), Picture(), false},
  };
  for (const Case& c : cases) {
    const std::string why = pagecheck::CompareInk(c.printed.Ink(), c.drawn.Ink(), kDpi);
    EXPECT_EQ(why.empty(), c.agree) << c.what << ": " << why;
  }
}

// Two renderings of a page may differ by a pixel in size: the same ink
// agrees, whichever side is the smaller.
TEST(PageInk, PicturesAPixelApartInSizeCompare) {
  const auto ink = [](int width, int height) {
    std::vector<unsigned char> rgb(size_t(width) * size_t(height) * 3, 0xFF);
    for (int y = 100; y < 200; ++y)
      for (int x = 50; x < width; ++x) std::fill_n(rgb.begin() + (ptrdiff_t(y) * width + x) * 3, 3, 0);
    return pagecheck::InkOfRgb(rgb.data(), width, height, pagecheck::Area{});
  };
  EXPECT_EQ(pagecheck::CompareInk(ink(kWidth, kHeight), ink(kWidth - 1, kHeight - 1), kDpi), "");
  EXPECT_EQ(pagecheck::CompareInk(ink(kWidth - 1, kHeight - 1), ink(kWidth, kHeight), kDpi), "");
}

}  // namespace
