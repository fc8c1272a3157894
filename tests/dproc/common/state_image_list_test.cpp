// The state image list: strips cut into bands pixel for pixel, the three
// images of the image resource module, and the empty list without them.
#include <gtest/gtest.h>

#include <vector>

#include <plat/commctrl.h>
#include <plat/kernel.h>
#include <plat/text.h>
#include <plat/wingdi.h>

#include <dproc/common_helpers.h>

namespace {

using namespace vx::dproc;

// Loaded as a data file, a module gives access to its resources without its code being run. The
// caller must check for null and free the module.
HMODULE LoadDist(const char* name) {
  const std::u16string path = plat::FromUtf8(std::string(VX_DIST_DIR "/") + name);
  return LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
}

// Each band shows the rows of its third of the source, in order.
void ExpectBands(HBITMAP source, int width, int band_height) {
  HBITMAP bands[3] = {};
  // A failed ASSERT leaves only this helper, and the calling test goes on. The three bands belong
  // to the caller after the cut and are deleted one by one below.
  ASSERT_TRUE(CutBitmapBands(source, 3, bands));
  HDC from = CreateCompatibleDC(nullptr);
  HDC to = CreateCompatibleDC(nullptr);
  SelectObject(from, source);
  for (int i = 0; i < 3; ++i) {
    BITMAP info{};
    ASSERT_EQ(GetObjectW(bands[i], sizeof(info), &info), int(sizeof(info)));
    EXPECT_EQ(info.bmWidth, width);
    EXPECT_EQ(info.bmHeight, band_height);
    HGDIOBJ old = SelectObject(to, bands[i]);
    // Row y of band i is row i * band_height + y of the source. With bands 15 high, the last one
    // starts at source row 30.
    for (int y = 0; y < band_height; ++y)
      for (int x = 0; x < width; ++x)
        ASSERT_EQ(GetPixel(to, x, y), GetPixel(from, x, i * band_height + y)) << i << ' ' << x << ' ' << y;
    // A bitmap cannot be deleted while it is selected into a device context, so the old one is put
    // back first.
    SelectObject(to, old);
    DeleteObject(bands[i]);
  }
  DeleteDC(from);
  DeleteDC(to);
}

TEST(StateImageList, BandsOfADrawnStrip) {
  const int width = 4, height = 6;
  std::vector<DWORD> bits(width * height);
  // The colour of each pixel tells its position: red is the band number times 80, green the row
  // times 10 and blue the column. A shifted or swapped band would therefore show.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) bits[y * width + x] = DWORD((y / 2) * 80) << 16 | DWORD(y * 10) << 8 | DWORD(x);
  HBITMAP strip = CreateBitmap(width, height, 1, 32, bits.data());
  ASSERT_NE(strip, nullptr);
  ExpectBands(strip, width, 2);
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bands[3] = {};
  ASSERT_TRUE(CutBitmapBands(strip, 3, bands));
  SelectObject(dc, bands[2]);
  // Row 1 of the last band is row 5 of the strip, which gives red 160, green 50 and blue 3.
  EXPECT_EQ(GetPixel(dc, 3, 1), RGB(160, 50, 3));  // the last band starts at row 4
  // The context goes first, because it still has the last band selected and that band could not be
  // deleted otherwise.
  DeleteDC(dc);
  for (HBITMAP band : bands) DeleteObject(band);
  // Six rows divided by seven bands gives a height of 0, which is refused.
  EXPECT_FALSE(CutBitmapBands(strip, 7, bands));  // bands less than a row high
  EXPECT_FALSE(CutBitmapBands(nullptr, 3, bands));
  DeleteObject(strip);
}

TEST(StateImageList, ThreeImagesFromTheImageModule) {
  HMODULE images = LoadDist("VORMEX_R.DLL");
  ASSERT_NE(images, nullptr);
  // Both strips must have the same layout, three bands of 15 by 15 pixels.
  for (WORD id : {10034, 10035}) {
    HBITMAP strip = LoadBitmapW(images, MAKEINTRESOURCEW(id));
    ASSERT_NE(strip, nullptr) << id;
    ExpectBands(strip, 15, 15);
    DeleteObject(strip);
  }
  HIMAGELIST list = CreateStateImageListFrom(images);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(ImageList_GetImageCount(list), 3);
  int cx = 0, cy = 0;
  ASSERT_TRUE(ImageList_GetIconSize(list, &cx, &cy));
  EXPECT_EQ(cx, 15);
  EXPECT_EQ(cy, 15);
  ImageList_Destroy(list);
  FreeLibrary(images);
}

// The missing bitmaps, or a missing module, still give a valid list with no images, not null. The
// caller has to destroy it like any other.
TEST(StateImageList, EmptyWithoutTheBitmaps) {
  HMODULE dialogs = LoadDist("VORMEX_S.DLL");  // a module without the strips
  ASSERT_NE(dialogs, nullptr);
  for (HMODULE module : {dialogs, HMODULE(nullptr)}) {
    HIMAGELIST list = CreateStateImageListFrom(module);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ImageList_GetImageCount(list), 0);
    ImageList_Destroy(list);
  }
  FreeLibrary(dialogs);
}

}  // namespace
