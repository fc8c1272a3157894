// Mapping modes, clipping, SaveDC/RestoreDC and the drawing log.
#include "gdi_fixture.h"

namespace {

// One row of the mapping table: the window and viewport set-up, a logical point and the device
// point expected for it. Per axis the result is (logical - winOrg) * vpExt / winExt + vpOrg,
// rounded. For y in the third row that is 500 * 100 / -1000 + 200 = 150.
struct MapCase {
  POINT winOrg;
  SIZE winExt;
  POINT vpOrg;
  SIZE vpExt;
  POINT logical;
  POINT device;
};

TEST(Mapping, AnisotropicMapsThroughOriginsAndExtents) {
  const MapCase cases[] = {
      {{0, 0}, {100, 100}, {0, 0}, {50, 50}, {10, 20}, {5, 10}},
      {{10, 10}, {1, 1}, {5, 5}, {1, 1}, {10, 10}, {5, 5}},
      {{0, 0}, {1000, -1000}, {0, 200}, {100, 100}, {500, 500}, {50, 150}},  // y up
      {{0, 0}, {3, 3}, {0, 0}, {1, 1}, {1, 2}, {0, 1}},  // rounded: 1/3 -> 0, 2/3 -> 1
      {{0, 0}, {2, 2}, {0, 0}, {1, 1}, {-1, 1}, {-1, 1}},  // halves round away from zero
  };
  // Nothing is drawn here, so the bitmap only gives the DC something to live on. Mapped points
  // such as (50, 150) may lie far outside its 4x4 pixels.
  DibDc dib(4, 4, 24);
  for (const MapCase& c : cases) {
    // The mode comes before the extents, because extents set under MM_TEXT have no effect. The DC
    // is shared by the rows, so each row sets all four values again.
    SetMapMode(dib.dc, MM_ANISOTROPIC);
    ASSERT_TRUE(SetWindowExtEx(dib.dc, c.winExt.cx, c.winExt.cy, nullptr));
    ASSERT_TRUE(SetViewportExtEx(dib.dc, c.vpExt.cx, c.vpExt.cy, nullptr));
    SetWindowOrgEx(dib.dc, c.winOrg.x, c.winOrg.y, nullptr);
    SetViewportOrgEx(dib.dc, c.vpOrg.x, c.vpOrg.y, nullptr);
    POINT p = c.logical;
    ASSERT_TRUE(LPtoDP(dib.dc, &p, 1));
    EXPECT_EQ(p.x, c.device.x);
    EXPECT_EQ(p.y, c.device.y);
  }
  // Back from device to logical.
  POINT d{50, 150};
  DPtoLP(dib.dc, &d, 1);
  SetMapMode(dib.dc, MM_ANISOTROPIC);
  SetWindowExtEx(dib.dc, 1000, -1000, nullptr);
  SetViewportExtEx(dib.dc, 100, 100, nullptr);
  SetWindowOrgEx(dib.dc, 0, 0, nullptr);
  SetViewportOrgEx(dib.dc, 0, 200, nullptr);
  d = POINT{50, 150};
  // The inverse of the third row: x is 50 * 1000 / 100 = 500 and y is (150 - 200) * -1000 / 100 =
  // 500.
  DPtoLP(dib.dc, &d, 1);
  EXPECT_EQ(d.x, 500);
  EXPECT_EQ(d.y, 500);
  // MM_TEXT ignores extents; a zero extent is refused.
  SetMapMode(dib.dc, MM_TEXT);
  // Origins still count in MM_TEXT, so the viewport y of 200 left by the step above has to be
  // cleared.
  SetWindowOrgEx(dib.dc, 0, 0, nullptr);
  SetViewportOrgEx(dib.dc, 0, 0, nullptr);
  SetWindowExtEx(dib.dc, 7, 7, nullptr);
  POINT q{3, 3};
  LPtoDP(dib.dc, &q, 1);
  EXPECT_EQ(q.x, 3);
  SetMapMode(dib.dc, MM_ANISOTROPIC);
  // One zero axis is enough for the refusal; the other extent here is a valid 5.
  EXPECT_FALSE(SetWindowExtEx(dib.dc, 0, 5, nullptr));
}

// The window extent is set first because the viewport extent is adjusted against it. A 200x50
// viewport over a 100x100 window would give scales of 2 and 0.5, so the larger is cut to the
// smaller and both sides become 0.5 * 100 = 50.
TEST(Mapping, IsotropicKeepsUnitsSquare) {
  DibDc dib(4, 4, 24);
  SetMapMode(dib.dc, MM_ISOTROPIC);
  SetWindowExtEx(dib.dc, 100, 100, nullptr);
  SetViewportExtEx(dib.dc, 200, 50, nullptr);
  SIZE vp{};
  GetViewportExtEx(dib.dc, &vp);
  EXPECT_EQ(vp.cx, 50);
  EXPECT_EQ(vp.cy, 50);
}

// Shrinking to keep units square can leave a viewport extent of 0; device
// points then map to the window origin on that axis instead of dividing by 0.
TEST(Mapping, ShrunkToZeroViewportAxisMapsToTheWindowOrigin) {
  DibDc dib(4, 4, 24);
  SetMapMode(dib.dc, MM_ISOTROPIC);
  // The x axis allows only 1/1000 device unit per logical unit. Applied to a window height of 1,
  // that shrinks the viewport height to 0.001, which becomes 0 as an integer.
  SetWindowExtEx(dib.dc, 1000, 1, nullptr);
  SetViewportExtEx(dib.dc, 1, 1000, nullptr);
  SetWindowOrgEx(dib.dc, 7, 9, nullptr);
  SIZE vp{};
  GetViewportExtEx(dib.dc, &vp);
  ASSERT_EQ(vp.cy, 0);
  POINT p{3, 5};
  ASSERT_TRUE(DPtoLP(dib.dc, &p, 1));
  // The x axis still scales normally: 3 * 1000 / 1 + 7 = 3007. The y result is the window origin
  // 9, whatever the device y was.
  EXPECT_EQ(p.x, 3007);
  EXPECT_EQ(p.y, 9);
}

TEST(Mapping, DrawingLandsOnTheMappedPixels) {
  DibDc dib(10, 10, 24, RGB(255, 255, 255));
  SetMapMode(dib.dc, MM_ANISOTROPIC);
  SetWindowExtEx(dib.dc, 100, 100, nullptr);
  SetViewportExtEx(dib.dc, 10, 10, nullptr);
  // At ten logical units to the pixel this covers device x 2 to 4 and y 2 to 5, with the right and
  // bottom edges left out, so (3, 4) is the last pixel painted.
  RECT r{20, 20, 40, 50};
  FillRect(dib.dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // Pixels are read through the DC in logical coordinates, so the mapping returns to one unit per
  // pixel first. Under the old mapping (2, 2) would read pixel (0, 0).
  SetMapMode(dib.dc, MM_TEXT);
  EXPECT_EQ(dib.At(1, 1), RGB(255, 255, 255));
  EXPECT_EQ(dib.At(2, 2), RGB(0, 0, 0));
  EXPECT_EQ(dib.At(3, 4), RGB(0, 0, 0));
  EXPECT_EQ(dib.At(4, 5), RGB(255, 255, 255));
  const auto log = plat::DrawingLog(dib.dc);
  // An entry holds the points both as passed and as mapped, with index 1 the far corner. The mode
  // changes and pixel reads around the fill add no entries.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].op, "FillRect");
  EXPECT_EQ(log[0].logical[1].x, 40);
  EXPECT_EQ(log[0].device[1].x, 4);
  EXPECT_EQ(log[0].device[1].y, 5);
  EXPECT_EQ(log[0].colour, RGB(0, 0, 0));
  EXPECT_EQ(log[0].rop, PATCOPY);
}

TEST(Clipping, OnlyTheClipRegionIsPainted) {
  DibDc dib(8, 8, 24, RGB(255, 255, 255));
  EXPECT_EQ(IntersectClipRect(dib.dc, 2, 2, 6, 6), SIMPLEREGION);
  RECT box{};
  EXPECT_EQ(GetClipBox(dib.dc, &box), SIMPLEREGION);
  EXPECT_EQ(box.left, 2);
  EXPECT_EQ(box.bottom, 6);
  // Cutting a 2x2 hole out of the 4x4 clip leaves a ring, which no single rectangle can describe,
  // hence the complex result.
  EXPECT_EQ(ExcludeClipRect(dib.dc, 3, 3, 5, 5), COMPLEXREGION);
  RECT all{0, 0, 8, 8};
  FillRect(dib.dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // The clip has to go before the checks, since reading a pixel outside it gives CLR_INVALID
  // instead of a colour.
  SelectClipRgn(dib.dc, nullptr);
  EXPECT_EQ(dib.At(1, 1), RGB(255, 255, 255));
  EXPECT_EQ(dib.At(2, 2), RGB(0, 0, 0));
  EXPECT_EQ(dib.At(3, 3), RGB(255, 255, 255)) << "excluded";
  // The hole ends before 5 and the clip before 6, so this is the far corner of the painted ring.
  EXPECT_EQ(dib.At(5, 5), RGB(0, 0, 0));
  EXPECT_EQ(dib.At(6, 6), RGB(255, 255, 255));
  EXPECT_EQ(GetClipBox(dib.dc, &box), SIMPLEREGION);
  EXPECT_EQ(box.right, 8) << "no clip region: the whole bitmap";
}

TEST(Clipping, SelectClipRgnCopiesTheRegionAndRestoreDcBringsBackTheOldClip) {
  DibDc dib(8, 8, 24, RGB(255, 255, 255));
  HRGN a = CreateRectRgn(0, 0, 4, 4);
  HRGN b = CreateRectRgn(2, 2, 8, 8);
  // The region is both a source and the destination of the union. Two overlapping squares set
  // diagonally do not form a rectangle.
  EXPECT_EQ(CombineRgn(a, a, b, RGN_OR), COMPLEXREGION);
  RECT bounds{};
  GetRgnBox(a, &bounds);
  EXPECT_EQ(bounds.right, 8);
  EXPECT_TRUE(PtInRegion(a, 7, 7));
  // The bounding box reaches from 0 to 8 and includes this corner, but neither square does.
  EXPECT_FALSE(PtInRegion(a, 7, 0));
  // Saved while the DC has no clip region, so restoring this level removes the clip selected
  // below.
  const int saved = SaveDC(dib.dc);
  EXPECT_EQ(SelectClipRgn(dib.dc, b), SIMPLEREGION);
  DeleteObject(b);  // the DC keeps its own copy
  RECT all{0, 0, 8, 8};
  FillRect(dib.dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(dib.At(0, 0), CLR_INVALID) << "GetPixel outside the clip region";
  ASSERT_TRUE(RestoreDC(dib.dc, saved));
  // White shows that the fill never reached this pixel; it can be read again only because the
  // restore lifted the clip.
  EXPECT_EQ(dib.At(0, 0), RGB(255, 255, 255));
  EXPECT_EQ(dib.At(7, 7), RGB(0, 0, 0));
  // A second fill with the same rectangle now reaches (0, 0), so the restored clip governs drawing
  // as well as reading.
  FillRect(dib.dc, &all, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
  EXPECT_EQ(dib.At(0, 0), RGB(128, 128, 128));
  EXPECT_FALSE(RestoreDC(dib.dc, saved)) << "that level is gone";
  DeleteObject(a);
}

TEST(DrawingLog, RecordsOperationsWithColoursRopsAndText) {
  // The handle is just a number that names a surface; the test creates no window for it.
  HWND window = reinterpret_cast<HWND>(0x1234);
  HDC dc = plat::CreateWindowDC(window, 20, 10);
  ASSERT_NE(dc, nullptr);
  SetTextColor(dc, RGB(1, 2, 3));
  SetBkColor(dc, RGB(4, 5, 6));
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(7, 8, 9));
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, 1, 1, nullptr);
  LineTo(dc, 5, 1);
  PatBlt(dc, 0, 0, 2, 2, DSTINVERT);
  TextOutW(dc, 0, 0, u"Hi", 2);
  SelectObject(dc, old);
  DeleteObject(pen);
  const auto log = plat::DrawingLog(dc);
  // Only the three drawing calls are logged. Selecting objects, setting colours and MoveToEx leave
  // no entry, though the moved position appears as the start point of the line.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].op, "LineTo");
  EXPECT_EQ(log[0].colour, RGB(7, 8, 9));
  // The meaning of this field depends on the operation: a line stores its ROP2 mode, while PatBlt
  // stores a ternary raster operation.
  EXPECT_EQ(log[0].rop, static_cast<DWORD>(R2_COPYPEN));
  EXPECT_EQ(log[0].logical[0].x, 1);
  EXPECT_EQ(log[0].logical[1].x, 5);
  EXPECT_EQ(log[1].op, "PatBlt");
  EXPECT_EQ(log[1].rop, DSTINVERT);
  EXPECT_EQ(log[2].op, "TextOutW");
  EXPECT_EQ(log[2].text, u"Hi");
  // For text the colour is the DC's text colour, where the line above stored that of its pen.
  EXPECT_EQ(log[2].colour, RGB(1, 2, 3));
  EXPECT_EQ(log[2].background, RGB(4, 5, 6));
  DeleteDC(dc);
  // The window keeps its log and pixels after its DC is gone.
  EXPECT_EQ(plat::WindowDrawingLog(window).size(), 3u);
  const auto png = std::filesystem::path(VX_BINARY_DIR) / "gdi_window_test.png";
  EXPECT_TRUE(plat::WriteWindowPng(window, png));
  EXPECT_GT(std::filesystem::file_size(png), 0u);
  // The surface outlives its DCs, so it has to be dropped explicitly or its log would still be
  // there for the next user of the same handle value.
  plat::ForgetWindowSurface(window);
  EXPECT_TRUE(plat::WindowDrawingLog(window).empty());
}

}  // namespace
