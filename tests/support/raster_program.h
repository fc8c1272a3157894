// A gdi program for a printer DC: ROP blits (SRCAND, PATINVERT,
// MERGECOPY), a same-size copy, mirrored stretches (SRCCOPY and SRCAND), a
// palette image stretched with SRCINVERT, winding and alternate polygons, a
// region fill, rectangle and triangle gradients, and glyph-index text beside
// the same text in characters. Every call is expected to succeed; `glyphs`
// gets the glyph indices of "Hi" in the font used.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <plat/win.h>

namespace vx_test {

inline void DrawRasterProgram(HDC dc, std::vector<WORD>* glyphs) {
  HBRUSH brush = CreateSolidBrush(RGB(0x12, 0x34, 0x56));
  HGDIOBJ old_brush = SelectObject(dc, brush);
  HGDIOBJ old_pen = SelectObject(dc, GetStockObject(NULL_PEN));
  // A 2x2 source: red, green / blue, white.
  HDC memory = CreateCompatibleDC(dc);
  BITMAPINFO rgb{};
  rgb.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 2, -2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &rgb, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old_bitmap = SelectObject(memory, bitmap);
  SetPixel(memory, 0, 0, RGB(255, 0, 0));
  SetPixel(memory, 1, 0, RGB(0, 255, 0));
  SetPixel(memory, 0, 1, RGB(0, 0, 255));
  SetPixel(memory, 1, 1, RGB(255, 255, 255));
  EXPECT_TRUE(BitBlt(dc, 10, 10, 2, 2, memory, 0, 0, SRCAND));
  EXPECT_TRUE(PatBlt(dc, 20, 20, 30, 30, PATINVERT));
  EXPECT_TRUE(BitBlt(dc, 60, 10, 1, 2, memory, 1, 0, MERGECOPY));
  EXPECT_TRUE(BitBlt(dc, 70, 10, 2, 2, memory, 0, 0, SRCCOPY));
  EXPECT_TRUE(StretchBlt(dc, 300, 100, -200, 100, memory, 0, 0, 2, 2, SRCCOPY));
  EXPECT_TRUE(StretchBlt(dc, 300, 300, -200, 100, memory, 0, 0, 2, 2, SRCAND));
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colours[2];
  } info{{sizeof(BITMAPINFOHEADER), 2, 1, 1, 8, BI_RGB, 0, 0, 0, 2, 0}, {{0, 0, 255, 0}, {0, 255, 0, 0}}};
  const BYTE pixels[4] = {1, 0, 0, 0};
  EXPECT_EQ(StretchDIBits(dc, 0, 500, 40, 20, 0, 0, 2, 1, pixels, reinterpret_cast<BITMAPINFO*>(&info),
                          DIB_RGB_COLORS, SRCINVERT),
            1);
  SelectObject(memory, old_bitmap);
  DeleteObject(bitmap);
  DeleteDC(memory);

  const POINT star[5] = {{500, 0}, {790, 900}, {20, 350}, {980, 350}, {210, 900}};
  EXPECT_EQ(SetPolyFillMode(dc, WINDING), ALTERNATE);
  EXPECT_TRUE(Polygon(dc, star, 5));
  SetPolyFillMode(dc, ALTERNATE);
  EXPECT_TRUE(Polygon(dc, star, 5));

  HRGN region = CreateRectRgn(1000, 1000, 1100, 1050);
  HRGN other = CreateRectRgn(1200, 1000, 1300, 1050);
  CombineRgn(region, region, other, RGN_OR);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  EXPECT_TRUE(FillRgn(dc, region, red));
  DeleteObject(red);
  DeleteObject(other);
  DeleteObject(region);

  TRIVERTEX v[3] = {{2000, 100, 0xFF00, 0, 0, 0}, {2400, 300, 0, 0, 0xFF00, 0}, {2000, 500, 0, 0xFF00, 0, 0}};
  GRADIENT_RECT rect{0, 1};
  GRADIENT_TRIANGLE triangle{0, 1, 2};
  EXPECT_TRUE(GradientFill(dc, v, 3, &rect, 1, GRADIENT_FILL_RECT_H));
  EXPECT_TRUE(GradientFill(dc, v, 3, &triangle, 1, GRADIENT_FILL_TRIANGLE));

  LOGFONTW log{};
  log.lfHeight = -100;
  const std::u16string face = u"Arial";
  std::copy(face.begin(), face.end(), log.lfFaceName);
  HFONT font = CreateFontIndirectW(&log);
  HGDIOBJ old_font = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  WORD indices[2] = {};
  ASSERT_EQ(GetGlyphIndicesW(dc, u"Hi", 2, indices, 0), 2u);
  if (glyphs) *glyphs = {indices[0], indices[1]};
  const WCHAR text[2] = {indices[0], indices[1]};
  EXPECT_TRUE(ExtTextOutW(dc, 3000, 3000, ETO_GLYPH_INDEX, nullptr, text, 2, nullptr));
  EXPECT_TRUE(ExtTextOutW(dc, 3000, 3200, 0, nullptr, u"Hi", 2, nullptr));
  SelectObject(dc, old_font);
  DeleteObject(font);
  SelectObject(dc, old_pen);
  SelectObject(dc, old_brush);
  DeleteObject(brush);
}

}  // namespace vx_test
