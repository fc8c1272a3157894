// The colour conversion of 24-bit rows, in the variant this processor gets,
// gives the plain fixed-point formula's Y, Cb and Cr for every colour, in both
// channel orders, including the clamped corners (pure blue's Cb, pure red's Cr).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "jpeg_convert.h"

namespace {

TEST(JpegConvertRows, EveryColourGivesThePlainFormula) {
  // For each red value, a bottom-up raster of 256 rows (green) of 253 pixels
  // (blue: whole vectors and a short tail), rows 772 bytes apart.
  constexpr int kRowBytes = 772, kPixels = 253;
  std::vector<BYTE> raster(256 * kRowBytes), y(256 * 256), cb(256 * 256), cr(256 * 256);
  for (const bool blue_first : {true, false}) {
    const vx::jpeg::ConvertRowsFn convert = vx::jpeg::SelectConvertRows(24, blue_first);
    for (int r = 0; r < 256; ++r) {
      for (int g = 0; g < 256; ++g) {
        for (int b = 0; b < kPixels; ++b) {
          BYTE* p = &raster[(255 - g) * kRowBytes + b * 3];
          p[0] = static_cast<BYTE>(blue_first ? b : r);
          p[1] = static_cast<BYTE>(g);
          p[2] = static_cast<BYTE>(blue_first ? r : b);
        }
      }
      convert(&raster[255 * kRowBytes], -kRowBytes, 256, kPixels, y.data(), cb.data(), cr.data(), 256);
      for (int g = 0; g < 256; ++g) {
        for (int b = 0; b < kPixels; ++b) {
          const int at = g * 256 + b;
          const int want_y = std::clamp((77 * r + 150 * g + 29 * b + 128) >> 8, 0, 255);
          const int want_cb = std::clamp(((128 * b - 43 * r - 85 * g + 128) >> 8) + 128, 0, 255);
          const int want_cr = std::clamp(((128 * r - 107 * g - 21 * b + 128) >> 8) + 128, 0, 255);
          if (y[at] != want_y || cb[at] != want_cb || cr[at] != want_cr) {
            FAIL() << "r " << r << " g " << g << " b " << b << " blue first " << blue_first << ": " << int(y[at])
                   << " " << int(cb[at]) << " " << int(cr[at]) << ", want " << want_y << " " << want_cb << " "
                   << want_cr;
          }
        }
      }
    }
  }
}

}  // namespace
