// The colour conversion of 24-bit rows, in the variant this processor gets,
// gives the plain fixed-point formula's Y, Cb and Cr for every colour, in both
// channel orders, including the clamped corners (pure blue's Cb, pure red's Cr).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "jpeg_convert.h"

namespace {

TEST(JpegConvertRow, EveryColourGivesThePlainFormula) {
  for (const bool blue_first : {true, false}) {
    const vx::jpeg::ConvertRowFn convert = vx::jpeg::SelectConvertRow(24, blue_first);
    std::vector<BYTE> row(256 * 3 + 3), y(256), cb(256), cr(256);
    for (int r = 0; r < 256; ++r) {
      for (int g = 0; g < 256; ++g) {
        for (int b = 0; b < 256; ++b) {
          BYTE* p = &row[b * 3];
          p[0] = static_cast<BYTE>(blue_first ? b : r);
          p[1] = static_cast<BYTE>(g);
          p[2] = static_cast<BYTE>(blue_first ? r : b);
        }
        // 253 pixels: whole vectors and a short tail.
        convert(row.data(), 253, y.data(), cb.data(), cr.data());
        for (int b = 0; b < 253; ++b) {
          const int want_y = std::clamp((77 * r + 150 * g + 29 * b + 128) >> 8, 0, 255);
          const int want_cb = std::clamp(((128 * b - 43 * r - 85 * g + 128) >> 8) + 128, 0, 255);
          const int want_cr = std::clamp(((128 * r - 107 * g - 21 * b + 128) >> 8) + 128, 0, 255);
          if (y[b] != want_y || cb[b] != want_cb || cr[b] != want_cr) {
            FAIL() << "r " << r << " g " << g << " b " << b << " blue first " << blue_first << ": " << int(y[b])
                   << " " << int(cb[b]) << " " << int(cr[b]) << ", want " << want_y << " " << want_cb << " "
                   << want_cr;
          }
        }
      }
    }
  }
}

}  // namespace
