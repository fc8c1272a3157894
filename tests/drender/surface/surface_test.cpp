// The surface over a PDEV prepared in the test: size and stride from the
// saved printable area in both orientations, one active band, the work area
// and what the disable gives back.
#include <plat/winddi.h>

#include "surface/surface_hooks.h"
#include "test_pdev.h"
#include "surface/drawing_surface.h"

namespace {

class SurfaceTest : public ::testing::Test {
 protected:
  // DrvEnableSurface takes its sizes from these fields, so this must run before it. The 512 given
  // here comes back as Work.dwOutputCapacity.
  void Prepare(LONG width, LONG height, LONG band_order) {
    pdev_->SavedGeometry.lPrintableWidthPx = width;
    pdev_->SavedGeometry.lPrintableHeightPx = height;
    pdev_->lBandPlan[4] = band_order;
    pdev_->DevParams.nOutputBufferSize = 512;
    pdev_->DevParams.nPaletteOrder = 2;
  }
  DHPDEV handle() { return reinterpret_cast<DHPDEV>(pdev_.get()); }

  TestPdev pdev_;
};

TEST_F(SurfaceTest, SizeAndStrideFollowThePrintableArea) {
  // The stride is three bytes a pixel rounded up to a multiple of four: 4961 * 3 = 14883 becomes
  // 14884. In landscape the surface is as wide as the stride allows: 7015 * 3 = 21045 becomes
  // 21048, which holds 7016 pixels.
  struct Case {
    LONG width, height, order;
    LONG surface_width, stride;
  };
  const Case cases[] = {
      {4961, 7016, 17, 4961, 14884},  // portrait: the printable width
      {7015, 4961, 34, 7016, 21048},  // landscape: the width the stride holds
      {7016, 4961, 18, 7016, 21048},
  };
  for (const Case& c : cases) {
    Prepare(c.width, c.height, c.order);
    HSURF surface = DrvEnableSurface(handle());
    ASSERT_NE(surface, nullptr);
    SURFOBJ* so = EngLockSurface(surface);
    EXPECT_EQ(so->sizlBitmap.cx, c.surface_width) << c.width;
    EXPECT_EQ(so->sizlBitmap.cy, c.height);
    EXPECT_EQ(so->iBitmapFormat, ULONG(BMF_24BPP));
    // The surface carries the PDEV pointer as its device handle, so a drawing call can get from
    // its SURFOBJ back to the PDEV.
    EXPECT_EQ(so->dhsurf, reinterpret_cast<DHSURF>(pdev_.get()));
    EngUnlockSurface(so);
    EXPECT_EQ(pdev_->Surface.lSurfaceStride, c.stride);
    EXPECT_EQ(pdev_->Surface.nBandCount, 1);
    EXPECT_EQ(pdev_->Bands[0].lFlags, 1);
    EXPECT_EQ(pdev_->Bands[0].lStride, c.stride);
    EXPECT_EQ(pdev_->bBandingSurface, 0);
    // Needed in each round: enabling again while a surface exists returns the existing one, which
    // would still have the previous case's size.
    DrvDisableSurface(handle());
  }
}

TEST_F(SurfaceTest, TheWorkAreaHoldsTheSpoolBufferAndGoesWithTheSurface) {
  Prepare(100, 100, 17);
  HSURF first = DrvEnableSurface(handle());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(DrvEnableSurface(handle()), first);  // the first surface stays
  EXPECT_EQ(pdev_->Work.dwWorkAreaSize, 65536u);
  // The spool buffer lies inside the work area, 1024 bytes in, and is no allocation of its own.
  // Once the work area is freed the pointer would dangle, so the disable has to clear both.
  EXPECT_EQ(pdev_->Work.pOutputBuffer, pdev_->Work.pWorkArea + 1024);
  EXPECT_EQ(pdev_->Work.dwOutputCapacity, 512u);
  EXPECT_EQ(pdev_->Work.dwOutputFill, 0u);
  DrvDisableSurface(handle());
  EXPECT_EQ(pdev_->hSurface, nullptr);
  EXPECT_EQ(pdev_->Work.pWorkArea, nullptr);
  EXPECT_EQ(pdev_->Work.pOutputBuffer, nullptr);
  EXPECT_EQ(pdev_->Work.dwOutputCapacity, 0u);
}

TEST_F(SurfaceTest, OptionalWorkBuffersAreTakenAndGivenBack) {
  Prepare(100, 100, 17);
  // Only entry 2 gets a size. The others stay 0 from the zero-filled PDEV, and a size of 0 means
  // that no buffer is taken and the pointer stays null.
  pdev_->DevParams.dwWorkBufferSize[2] = 4096;
  ASSERT_NE(DrvEnableSurface(handle()), nullptr);
  ASSERT_NE(pdev_->Work.pWorkBuffers[2], nullptr);
  EXPECT_EQ(pdev_->Work.pWorkBuffers[0], nullptr);
  EXPECT_EQ(pdev_->Work.dwWorkBufferSizes[2], 4096u);
  DrvDisableSurface(handle());
  EXPECT_EQ(pdev_->Work.pWorkBuffers[2], nullptr);
}

}  // namespace
