// Fill rules, region fills and gradients on bitmaps.
#include <plat/winddi.h>

#include "gdi_fixture.h"

namespace {

const COLORREF kWhite = RGB(255, 255, 255), kBlack = 0;

// A five-pointed star drawn in one stroke: its centre is wound twice, so the
// alternate rule leaves it empty and the winding rule fills it.
TEST(Fills, PolygonFollowsTheFillMode) {
  const POINT star[5] = {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
  for (int mode : {ALTERNATE, WINDING}) {
    DibDc dib(100, 100, 24, kWhite);
    SelectObject(dib.dc, GetStockObject(NULL_PEN));
    SelectObject(dib.dc, GetStockObject(BLACK_BRUSH));
    SetPolyFillMode(dib.dc, mode);
    EXPECT_EQ(GetPolyFillMode(dib.dc), mode);
    ASSERT_TRUE(Polygon(dib.dc, star, 5));
    EXPECT_EQ(dib.At(50, 50), mode == WINDING ? kBlack : kWhite) << mode;
    EXPECT_EQ(dib.At(50, 15), kBlack) << "a point of the star";
    EXPECT_EQ(dib.At(5, 5), kWhite);
  }
  DibDc dib(4, 4, 24);
  EXPECT_EQ(SetPolyFillMode(dib.dc, 3), 0);
  EXPECT_EQ(GetPolyFillMode(dib.dc), ALTERNATE);
}

TEST(Fills, RegionIsFilledWithTheBrushOrPaintedThroughTheRop2) {
  DibDc dib(20, 20, 24, RGB(0x10, 0x20, 0x30));
  HRGN region = CreateRectRgn(0, 0, 4, 4);
  HRGN other = CreateRectRgn(10, 10, 12, 12);
  CombineRgn(region, region, other, RGN_OR);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  SetViewportOrgEx(dib.dc, 2, 0, nullptr);  // logical coordinates, moved by the mapping
  ASSERT_TRUE(FillRgn(dib.dc, region, red));
  SetViewportOrgEx(dib.dc, 0, 0, nullptr);
  EXPECT_EQ(dib.At(2, 0), RGB(255, 0, 0));
  EXPECT_EQ(dib.At(13, 11), RGB(255, 0, 0));
  EXPECT_EQ(dib.At(1, 0), RGB(0x10, 0x20, 0x30));
  EXPECT_EQ(dib.At(14, 11), RGB(0x10, 0x20, 0x30));
  SelectObject(dib.dc, red);
  SetROP2(dib.dc, R2_NOT);  // the brush does not matter: the destination is inverted
  ASSERT_TRUE(PaintRgn(dib.dc, region));
  EXPECT_EQ(dib.At(1, 1), RGB(0xEF, 0xDF, 0xCF));
  EXPECT_EQ(dib.At(2, 0), RGB(0, 255, 255));
  EXPECT_EQ(dib.At(4, 0), RGB(255, 0, 0)) << "outside the region";
  EXPECT_FALSE(FillRgn(dib.dc, nullptr, red));
  SelectObject(dib.dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(red);
  DeleteObject(other);
  DeleteObject(region);
}

// A DC's gradient has the colours the engine's EngGradientFill gives, moved by
// the mapping and cut by the clip region.
TEST(Fills, GradientOnABitmapIsTheEnginesThroughMappingAndClip) {
  const LONG size = 32;
  for (ULONG mode : {ULONG{GRADIENT_FILL_RECT_H}, ULONG{GRADIENT_FILL_RECT_V}, ULONG{GRADIENT_FILL_TRIANGLE}}) {
    TRIVERTEX v[3] = {{2, 3, 0xFF00, 0x8000, 0, 0}, {28, 29, 0, 0x1000, 0xFF00, 0}, {4, 27, 0x4000, 0xFF00, 0, 0}};
    GRADIENT_RECT rect{0, 1};
    GRADIENT_TRIANGLE triangle{0, 1, 2};
    void* mesh = mode == GRADIENT_FILL_TRIANGLE ? static_cast<void*>(&triangle) : static_cast<void*>(&rect);
    HBITMAP engine = EngCreateBitmap(SIZEL{size, size}, 0, BMF_24BPP, BMF_TOPDOWN, nullptr);
    SURFOBJ* so = EngLockSurface(reinterpret_cast<HSURF>(engine));
    RECTL all{0, 0, size, size};
    EngEraseSurface(so, &all, 0xFFFFFF);
    TRIVERTEX moved[3] = {v[0], v[1], v[2]};
    for (auto& p : moved) p.x += 1;
    ASSERT_TRUE(EngGradientFill(so, nullptr, nullptr, moved, 3, mesh, 1, nullptr, nullptr, mode));

    DibDc dib(size, size, 24, kWhite);
    SetViewportOrgEx(dib.dc, 1, 0, nullptr);
    IntersectClipRect(dib.dc, 0, 0, 15, size);  // device x below 16
    ASSERT_TRUE(GradientFill(dib.dc, v, 3, mesh, 1, mode)) << mode;
    SetViewportOrgEx(dib.dc, 0, 0, nullptr);
    SelectClipRgn(dib.dc, nullptr);
    for (LONG y = 0; y < size; ++y)
      for (LONG x = 0; x < size; ++x) {
        const BYTE* p = static_cast<const BYTE*>(so->pvScan0) + y * so->lDelta + x * 3;
        const COLORREF want = x < 16 ? RGB(p[2], p[1], p[0]) : kWhite;
        ASSERT_EQ(dib.At(x, y), want) << mode << " at " << x << "," << y;
      }
    EngUnlockSurface(so);
    EngDeleteSurface(reinterpret_cast<HSURF>(engine));
  }
}

// A rectangle given right to left still shades from its upper-left vertex;
// a vertex out of range is refused with nothing drawn.
TEST(Fills, GradientRectangleGivenBackwardsAndBadVertices) {
  DibDc dib(10, 2, 24, kWhite);
  TRIVERTEX v[2] = {{10, 0, 0xFF00, 0, 0, 0}, {0, 2, 0, 0, 0xFF00, 0}};
  GRADIENT_RECT rect{0, 1};
  ASSERT_TRUE(GradientFill(dib.dc, v, 2, &rect, 1, GRADIENT_FILL_RECT_H));
  EXPECT_EQ(dib.At(0, 0), RGB(0, 0, 255));
  EXPECT_EQ(dib.At(9, 1), RGB(229, 0, 25));
  GRADIENT_RECT bad{0, 2};
  DibDc clean(10, 2, 24, kWhite);
  EXPECT_FALSE(GradientFill(clean.dc, v, 2, &bad, 1, GRADIENT_FILL_RECT_H));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(clean.At(5, 1), kWhite);
}

}  // namespace
