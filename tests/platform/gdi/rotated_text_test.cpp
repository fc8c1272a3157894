// Text turned by the font's escapement: a line at 45 degrees lies along the
// diagonal of the bitmap, and is written as a PNG to look at.
#include <cmath>

#include "gdi_fixture.h"

namespace {

TEST(RotatedText, FortyFiveDegreesRunsAlongTheDiagonal) {
  DibDc dib(240, 240, 32, RGB(255, 255, 255));
  LOGFONTW lf{};
  lf.lfHeight = -24;
  lf.lfEscapement = 450;
  lf.lfOrientation = 450;
  lf.lfWeight = FW_BOLD;
  std::u16string face = u"Arial";
  std::copy(face.begin(), face.end(), lf.lfFaceName);
  HFONT font = CreateFontIndirectW(&lf);
  HGDIOBJ old = SelectObject(dib.dc, font);
  SetBkMode(dib.dc, TRANSPARENT);
  SetTextColor(dib.dc, RGB(0, 0, 0));
  SetTextAlign(dib.dc, TA_BASELINE | TA_LEFT);
  const std::u16string text = u"DIAGONAL TEXT";
  TEXTMETRICW tm{};
  GetTextMetricsW(dib.dc, &tm);
  SIZE extent{};
  GetTextExtentPoint32W(dib.dc, text.c_str(), static_cast<int>(text.size()), &extent);
  const double ox = 20, oy = 220;
  ASSERT_TRUE(TextOutW(dib.dc, static_cast<int>(ox), static_cast<int>(oy), text.c_str(), static_cast<int>(text.size())));
  const auto png = std::filesystem::path(VX_BINARY_DIR) / "gdi_rotated_text.png";
  ASSERT_TRUE(plat::WriteDcPng(dib.dc, png));
  // Along: distance along the baseline (up and to the right); across: distance
  // below the baseline (glyphs stand on the side towards the top left).
  int ink = 0;
  double along_min = 1e9, along_max = -1e9;
  for (int y = 0; y < dib.height; ++y) {
    for (int x = 0; x < dib.width; ++x) {
      if (GetGValue(dib.At(x, y)) >= 128) continue;
      ++ink;
      const double along = ((x - ox) - (y - oy)) / std::sqrt(2.0);
      const double across = ((x - ox) + (y - oy)) / std::sqrt(2.0);
      EXPECT_GE(across, -(tm.tmAscent + 2.0)) << x << "," << y;
      EXPECT_LE(across, tm.tmDescent + 2.0) << x << "," << y;
      EXPECT_GE(along, -2.0);
      EXPECT_LE(along, extent.cx + 2.0);
      along_min = std::min(along_min, along);
      along_max = std::max(along_max, along);
    }
  }
  EXPECT_GT(ink, 300);
  EXPECT_GT(along_max - along_min, 0.8 * extent.cx) << "the ink runs the length of the text";
  SelectObject(dib.dc, old);
  DeleteObject(font);
}

}  // namespace
