// The banner's outlines against FreeType: the paths the separator page
// writes, filled by Cairo with the non-zero rule, and FreeType's own
// rendering of the same text from the same font file at the same pixel size
// and pen positions must cover nearly the same pixels.
#include <gtest/gtest.h>

#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <vector>

#include <plat/gdi_test.h>
#include <plat/winuser.h>
#include <vx/printer_names.h>

#include "glyph_paths.h"
#include "outline_fixture.h"
#include "separator/separator_page.h"

namespace {

// Draws one banner twice and compares the pixels. The page's glyph paths are read back from the
// written stream and filled by Cairo, while FreeType renders the same characters from the font
// file behind the device context. Both results are kWidth by kHeight bitmaps of yes-or-no ink, so
// they can be compared index by index. Pen positions and the font file must be taken while the
// font is still selected, since they fix where and how FreeType draws.
constexpr int kWidth = 4800, kHeight = 1000;
constexpr LONG kFontHeight = 400;  // 48 points at 600 dpi, the cell height
const char16_t kBanner[] = u"SeparatorPage(Start)";

using Ink = std::vector<bool>;

Ink FillWithCairo(const std::vector<GlyphPath>& glyphs) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  for (const GlyphPath& glyph : glyphs) {
    for (const auto& [kind, points] : glyph.steps) {
      if (kind == 'M') cairo_move_to(cr, points[0].x, points[0].y);
      if (kind == 'L')
        for (const PathPoint& p : points) cairo_line_to(cr, p.x, p.y);
      // Points come in threes: two controls and an end point. Six points give two curves, and an
      // incomplete last group is skipped.
      if (kind == 'C')
        for (size_t i = 0; i + 2 < points.size(); i += 3)
          cairo_curve_to(cr, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, points[i + 2].x,
                         points[i + 2].y);
      if (kind == 'Z') cairo_close_path(cr);
    }
    cairo_close_path(cr);
  }
  cairo_fill(cr);
  cairo_surface_flush(surface);
  Ink ink(size_t(kWidth) * kHeight);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  // Half coverage or more counts as ink, the same threshold as for FreeType; rows are found by
  // stride because Cairo may pad them.
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) ink[size_t(y) * kWidth + x] = data[y * stride + x] >= 128;
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return ink;
}

// FreeType's rendering, its em from the cell height by the font's own
// Windows ascent and descent; glyphs at the given pen positions.
Ink RenderWithFreeType(const std::string& font_file, const std::vector<LONG>& pen_x, LONG baseline) {
  FT_Library library;
  EXPECT_EQ(FT_Init_FreeType(&library), 0);
  FT_Face face;
  EXPECT_EQ(FT_New_Face(library, font_file.c_str(), 0, &face), 0);
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  EXPECT_NE(os2, nullptr);
  // Scales cell height to em height: with 2048 units per em and ascent plus descent of 2560, 400
  // pixels give an em of 320. Below, 72 dpi makes a point one pixel, and the factor 64 gives
  // FreeType's 26.6 units.
  const double em = double(kFontHeight) * face->units_per_EM / (os2->usWinAscent + os2->usWinDescent);
  EXPECT_EQ(FT_Set_Char_Size(face, 0, FT_F26Dot6(std::lround(em * 64)), 72, 72), 0);
  Ink ink(size_t(kWidth) * kHeight);
  for (size_t i = 0; kBanner[i] != 0; ++i) {
    EXPECT_EQ(FT_Load_Char(face, kBanner[i], FT_LOAD_RENDER | FT_LOAD_NO_HINTING), 0);
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    // bitmap_top counts upwards from the baseline and y runs down, so it is subtracted.
    const int left = int(pen_x[i]) + face->glyph->bitmap_left, top = int(baseline) - face->glyph->bitmap_top;
    for (unsigned row = 0; row < bitmap.rows; ++row)
      for (unsigned col = 0; col < bitmap.width; ++col) {
        const int x = left + int(col), y = top + int(row);
        if (x >= 0 && x < kWidth && y >= 0 && y < kHeight && bitmap.buffer[row * bitmap.pitch + col] >= 128)
          ink[size_t(y) * kWidth + x] = true;
      }
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return ink;
}

TEST_F(OutlineTest, TheBannerPathsCoverTheInkOfFreeTypesOwnRendering) {
  HDC dc = GetDC(nullptr);
  LOGFONTW font{};
  ASSERT_TRUE(vx::FindFontFace(dc, nullptr, u"Times New Roman", 0, &font));
  font.lfHeight = kFontHeight;
  HFONT handle = CreateFontIndirectW(&font);
  HGDIOBJ old = SelectObject(dc, handle);
  LONG width = 0;
  ASSERT_EQ(MeasureStringWidth(dc, kBanner, &width), 1);
  const LONG x = (kWidth - width) / 2;
  ASSERT_EQ(DrawStringOutlines(pdev_.get(), dc, kBanner, kFontHeight, x, kFontHeight), 1);
  // The pen positions the page used: the ABC widths added up.
  std::vector<LONG> pen_x;
  LONG advance = x;
  for (size_t i = 0; kBanner[i] != 0; ++i) {
    pen_x.push_back(advance);
    ABC abc{};
    ASSERT_TRUE(GetCharABCWidthsW(dc, kBanner[i], kBanner[i], &abc));
    // abcA and abcC can be negative, so the unsigned abcB is cast first: -2, 20 and 3 advance the
    // pen by 21.
    advance += abc.abcA + LONG(abc.abcB) + abc.abcC;
  }
  const std::string font_file = plat::FontFileOf(dc).string();
  SelectObject(dc, old);
  DeleteObject(handle);
  ReleaseDC(nullptr, dc);

  const Ink paths = FillWithCairo(GlyphPaths(PointLines()));
  const Ink freetype = RenderWithFreeType(font_file, pen_x, 2 * kFontHeight);
  size_t a = 0, b = 0, shared = 0;
  for (size_t i = 0; i < paths.size(); ++i) {
    a += paths[i];
    b += freetype[i];
    shared += paths[i] && freetype[i];
  }
  ASSERT_GT(b, 100000u) << "FreeType drew the banner";
  // Measuring against the larger count punishes missing and surplus ink alike: 180000 shared
  // pixels fail against 200000 path pixels, as 190000 are needed.
  EXPECT_GE(double(shared), 0.95 * double(std::max(a, b))) << a << " path pixels, " << b << " FreeType pixels";
}

}  // namespace
