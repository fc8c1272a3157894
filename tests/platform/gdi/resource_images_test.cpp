// Bitmaps and icons from a resource module drawn through the gdi area: a
// bitmap from LoadBitmapW is an HBITMAP like any other.
#include "gdi_fixture.h"

namespace {

// Opens the resource module for each test as a data file, which gives access to its resources
// without running its code, and releases it afterwards.
class ResourceImages : public ::testing::Test {
 protected:
  void SetUp() override {
    module_ = LoadLibraryExW(plat::FromUtf8(VX_RES_FIXTURE).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module_, nullptr);
  }
  void TearDown() override {
    // TearDown also runs when the assertion in SetUp has failed, and then there is no module to
    // free.
    if (module_) FreeLibrary(module_);
  }
  HMODULE module_ = nullptr;
};

TEST_F(ResourceImages, MonochromeResourceBitmapBlitsInTheDestinationColours) {
  const size_t before = plat::LiveGdiObjects();
  HBITMAP bitmap = LoadBitmapW(module_, MAKEINTRESOURCEW(200));
  ASSERT_NE(bitmap, nullptr);
  // Copied by value, because BitmapOf returns a pointer whose record ends with the bitmap.
  const plat::BitmapRecord record = *plat::BitmapOf(bitmap);
  BITMAP bm{};
  ASSERT_EQ(GetObjectW(bitmap, sizeof bm, &bm), static_cast<int>(sizeof bm));
  EXPECT_EQ(bm.bmWidth, 16);
  EXPECT_EQ(bm.bmHeight, 8);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  HDC memory = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(memory, bitmap);
  ASSERT_NE(old, nullptr);
  {
    // The inner scope ends this DC and its bitmap before the live objects are compared with the
    // starting count.
    DibDc dst(16, 8, 24);
    SetTextColor(dst.dc, RGB(200, 0, 0));
    SetBkColor(dst.dc, RGB(0, 0, 200));
    ASSERT_TRUE(BitBlt(dst.dc, 0, 0, 16, 8, memory, 0, 0, SRCCOPY));
    int ones = 0;
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 16; ++x) {
        // The expected colour comes from the resource's own bits: 1 takes the background colour of
        // the destination and 0 its text colour.
        const bool one = plat::BitmapPixel(record, x, y) != 0;
        ones += one;
        EXPECT_EQ(dst.At(x, y), one ? RGB(0, 0, 200) : RGB(200, 0, 0)) << x << "," << y;
      }
    }
    // Both bit values have to occur, or the loop would have checked only one of the two colours.
    EXPECT_GT(ones, 0);
    EXPECT_LT(ones, 16 * 8);
    const auto log = plat::DrawingLog(dst.dc);
    ASSERT_EQ(log.size(), 1u);
    // The id given to LoadBitmapW follows the bitmap through the memory DC into the log of the
    // destination.
    EXPECT_EQ(log[0].resourceId, 200);
  }
  SelectObject(memory, old);
  DeleteDC(memory);
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_EQ(plat::BitmapOf(bitmap), nullptr) << "the resource record is freed too";
  EXPECT_EQ(plat::LiveGdiObjects(), before);
}

TEST_F(ResourceImages, DrawIconExPaintsTheIconAndLogsItsGroup) {
  HICON icon = LoadIconW(module_, MAKEINTRESOURCEW(301));
  ASSERT_NE(icon, nullptr);
  DibDc dst(40, 40, 32, RGB(1, 2, 3));
  ASSERT_TRUE(DrawIconEx(dst.dc, 4, 4, icon, 32, 32, 0, nullptr, DI_NORMAL));
  int changed = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) {
      // An icon of 32 by 32 at (4, 4) covers 4 to 35 on both axes.
      const bool inside = x >= 4 && x < 36 && y >= 4 && y < 36;
      if (dst.At(x, y) != RGB(1, 2, 3)) {
        ++changed;
        EXPECT_TRUE(inside) << x << "," << y;
      }
    }
  }
  // Transparent parts of the icon leave the background as it was, so the test asks only that some
  // pixel changed.
  EXPECT_GT(changed, 0);
  const auto log = plat::DrawingLog(dst.dc);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].op, "DrawIconEx");
  EXPECT_EQ(log[0].resourceId, 301);
  // A handle that belongs to no icon makes the call return FALSE.
  EXPECT_FALSE(DrawIconEx(dst.dc, 0, 0, reinterpret_cast<HICON>(0x4444), 0, 0, 0, nullptr, DI_NORMAL));
}

}  // namespace
