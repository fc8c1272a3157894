// The matching pane's sample pictures: the level map of contrast and
// brightness, the saturation through shlwapi or the module's own
// conversion, a malformed bitmap drawing nothing, and the brightness sample
// as the pane paints it, read back with libpng.
#include <array>
#include <cstring>
#include <filesystem>
#include <vector>

#include <plat/gdi_test.h>
#include <plat/kernel.h>
#include <plat/muldiv.h>
#include <plat/resources.h>
#include <plat/shlwapi.h>

#include <dproc/adjusted_sample.h>

#include "colour_adjust_fixture.h"
#include "keep_picture.h"
#include "png_pixels.h"

namespace {

using namespace catest;

struct Levels {
  LONG contrast, brightness;
  std::vector<std::pair<int, int>> maps;  // level -> level
};

// Without a picture the median lightness is 128.
TEST(ToneTable, MapsLevelsByContrastAndBrightness) {
  const Levels cases[] = {
      {100, 0, {{0, 0}, {127, 0}, {128, 255}, {255, 255}}},        // lo = hi = M
      {-100, 0, {{0, 128}, {100, 128}, {255, 128}}},              // every level M
      {33, 0, {{0, 0}, {42, 0}, {100, 86}, {128, 128}, {213, 255}}},  // lo 42, hi 213
      {0, 100, {{0, 100}, {100, 200}, {155, 255}, {255, 255}}},
      {0, -100, {{0, 0}, {100, 0}, {200, 100}, {255, 155}}},
      {0, 0, {{0, 0}, {77, 77}, {255, 255}}},
  };
  for (const Levels& c : cases) {
    const std::array<BYTE, 256> table = BuildToneTable(c.contrast, c.brightness, nullptr);
    for (const auto& [from, to] : c.maps)
      EXPECT_EQ(table[size_t(from)], to) << "contrast " << c.contrast << " brightness " << c.brightness << " at " << from;
  }
  EXPECT_EQ(SamplePercent(9), 100);
  EXPECT_EQ(SamplePercent(-5), -56);
  EXPECT_EQ(SamplePercent(1), 11);
}

// A packed 8-bit DIB of `width` x `height` whose pixels take their entry
// from `index`.
std::vector<BYTE> PackedDib(LONG width, LONG height, const std::vector<RGBQUAD>& table, BYTE (*index)(LONG, LONG)) {
  const LONG stride = (width * 8 + 31) / 32 * 4;
  std::vector<BYTE> bytes(40 + table.size() * 4 + size_t(stride) * std::abs(height));
  BITMAPINFOHEADER h{};
  h.biSize = 40, h.biWidth = width, h.biHeight = height, h.biPlanes = 1, h.biBitCount = 8;
  h.biClrUsed = DWORD(table.size());
  std::memcpy(bytes.data(), &h, 40);
  std::memcpy(bytes.data() + 40, table.data(), table.size() * 4);
  BYTE* rows = bytes.data() + 40 + table.size() * 4;
  for (LONG y = 0; y < std::abs(height); ++y)
    for (LONG x = 0; x < width; ++x) rows[y * stride + x] = index(x, y);
  return bytes;
}

const BITMAPINFOHEADER* Header(const std::vector<BYTE>& bytes) {
  return reinterpret_cast<const BITMAPINFOHEADER*>(bytes.data());
}

// Three quarters of the pixels at lightness 64: the median is 64, so the
// strongest contrast cuts there.
TEST(ToneTable, TheMedianComesFromTheHistogram) {
  const std::vector<RGBQUAD> table = {{64, 64, 64, 0}, {200, 100, 0, 0}};  // lightness 64 and 100
  const auto bytes = PackedDib(8, 4, table, [](LONG x, LONG) { return BYTE(x < 6 ? 0 : 1); });
  std::array<DWORD, 256> bins{};
  ASSERT_TRUE(Dib_LightnessHistogram(Header(bytes), bins));
  EXPECT_EQ(bins[64], 24u);
  EXPECT_EQ(bins[100], 8u);
  const std::array<BYTE, 256> map = BuildToneTable(100, 0, Header(bytes));
  EXPECT_EQ(map[63], 0);
  EXPECT_EQ(map[64], 255);
}

// The header, table and rows must lie inside the resource; anything else is
// not drawn.
TEST(PackedDib, OnlyAWholeSoundPictureHasASize) {
  const std::vector<RGBQUAD> table(21);
  const auto good = PackedDib(48, 48, table, [](LONG, LONG) { return BYTE(0); });
  EXPECT_EQ(Dib_PackedSize(Header(good), good.size()), good.size());
  EXPECT_EQ(Dib_ColorCount(Header(good)), 21u);
  struct Broken {
    const char* what;
    void (*edit)(BITMAPINFOHEADER&);
    size_t cut;
  };
  const Broken cases[] = {
      {"a row short", [](BITMAPINFOHEADER&) {}, 1},
      {"taller than its rows", [](BITMAPINFOHEADER& h) { h.biHeight = 49; }, 0},
      {"a table past the end", [](BITMAPINFOHEADER& h) { h.biClrUsed = 0x40000000; h.biBitCount = 24; }, 0},
      {"a huge width", [](BITMAPINFOHEADER& h) { h.biWidth = 0x7FFFFFFF; }, 0},
      {"no width", [](BITMAPINFOHEADER& h) { h.biWidth = 0; }, 0},
      {"another header", [](BITMAPINFOHEADER& h) { h.biSize = 108; }, 0},
      {"compressed", [](BITMAPINFOHEADER& h) { h.biCompression = 1; }, 0},
  };
  for (const Broken& c : cases) {
    std::vector<BYTE> bytes = good;
    BITMAPINFOHEADER h{};
    std::memcpy(&h, bytes.data(), 40);
    c.edit(h);
    std::memcpy(bytes.data(), &h, 40);
    EXPECT_EQ(Dib_PackedSize(Header(bytes), bytes.size() - c.cut), 0u) << c.what;
  }
  EXPECT_EQ(Dib_PackedSize(Header(good), 39), 0u) << "not even a header";
}

// Without shlwapi's pair a grey entry turns toward red at positive
// saturation (hue 0); with it the pair decides.
TEST(Saturation, TheModulesOwnConversionTurnsGreyTowardRed) {
  RGBQUAD grey[] = {{128, 128, 128, 0}};
  AdjustSaturationOwn(grey, 1, 50);
  EXPECT_EQ(grey[0].rgbRed, 128);
  EXPECT_EQ(grey[0].rgbGreen, 64);
  EXPECT_EQ(grey[0].rgbBlue, 64);

  const std::vector<RGBQUAD> table = {{128, 128, 128, 0}, {0, 0, 200, 0}};
  auto bytes = PackedDib(2, 1, table, [](LONG x, LONG) { return BYTE(x); });
  auto* header = reinterpret_cast<BITMAPINFOHEADER*>(bytes.data());
  const auto* entries = reinterpret_cast<const RGBQUAD*>(bytes.data() + 40);
  plat::WithholdSystemExport("ColorHLSToRGB", true);
  AdjustSaturation(header, 50);
  plat::WithholdSystemExport("ColorHLSToRGB", false);
  EXPECT_EQ(entries[0].rgbRed, 128);
  EXPECT_EQ(entries[0].rgbGreen, 64);

  bytes = PackedDib(2, 1, table, [](LONG x, LONG) { return BYTE(x); });
  header = reinterpret_cast<BITMAPINFOHEADER*>(bytes.data());
  entries = reinterpret_cast<const RGBQUAD*>(bytes.data() + 40);
  AdjustSaturation(header, 50);
  WORD h = 0, l = 0, s = 0;
  ColorRGBToHLS(RGB(128, 128, 128), &h, &l, &s);
  const COLORREF through_shell = ColorHLSToRGB(h, l, WORD(s + MulDiv(240 - s, 50, 100)));
  EXPECT_EQ(RGB(entries[0].rgbRed, entries[0].rgbGreen, entries[0].rgbBlue), through_shell);
}

// The brightness sample at +5 as the pane paints it: where mask 486 is black
// the entry of picture 485 mapped by +56, elsewhere the background; no GDI
// object left behind.
TEST_F(ColourAdjustTest, TheBrightnessSampleShowsTheMappedPictureThroughItsMask) {
  Attach();
  Adjust().MatchAll.nBrightness = 5;
  Adjust().MatchAll.nContrast = 6;
  Adjust().MatchAll.nSaturation = -6;
  SIZE_T picture_bytes = 0, mask_bytes = 0;
  const auto load = [](WORD id, SIZE_T* size) {
    HRSRC found = FindResourceW(Module().hImageResources, MAKEINTRESOURCEW(id), RT_BITMAP);
    *size = found != nullptr ? SizeofResource(Module().hImageResources, found) : 0;
    return found != nullptr
               ? static_cast<const BYTE*>(LockResource(LoadResource(Module().hImageResources, found)))
               : nullptr;
  };
  const BYTE* picture = load(485, &picture_bytes);
  const BYTE* mask = load(486, &mask_bytes);
  ASSERT_TRUE(picture != nullptr && mask != nullptr);
  const auto file = std::filesystem::path(VX_BINARY_DIR) / "colour_adjust_brightness_sample.png";
  RECT item{};
  RunColorAdjust({[&](HWND dialog) {
    HWND sample = GetDlgItem(plat::ui::FindItem(dialog, kMatchPaneId), 2024);
    GetClientRect(sample, &item);
    plat::ui::Paint(sample);
    const size_t objects = plat::LiveGdiObjects();
    ASSERT_TRUE(plat::WriteWindowPng(sample, file));
    plat::ui::Paint(sample);
    EXPECT_EQ(plat::LiveGdiObjects(), objects);
    vxtest::KeepPicture(dialog, "adjusted_samples");
  }});
  const vxtest::PngPixels png = vxtest::ReadPngPixels(file);
  ASSERT_FALSE(png.Empty());
  const auto* ph = reinterpret_cast<const BITMAPINFOHEADER*>(picture);
  ASSERT_EQ(ph->biWidth, 48);
  const auto* table = reinterpret_cast<const RGBQUAD*>(picture + 40);
  const BYTE* pixels = picture + 40 + 4 * ph->biClrUsed;
  const BYTE* mask_rows = mask + 40 + 8;  // two table entries
  const LONG left = (item.right - item.left) / 2 - 24, top = (item.bottom - item.top) / 2 - 24;
  const COLORREF background = png.At(0, 0);
  int shown = 0, wrong = 0;
  for (LONG y = 0; y < 48; ++y)
    for (LONG x = 0; x < 48; ++x) {
      const LONG row = 47 - y;  // bottom-up
      const bool black = (mask_rows[row * 8 + x / 8] & (0x80 >> (x % 8))) == 0;
      const RGBQUAD& e = table[pixels[row * 48 + x]];
      const auto up = [](BYTE v) { return BYTE(std::min(255, v + 56)); };
      const COLORREF expected = black ? RGB(up(e.rgbRed), up(e.rgbGreen), up(e.rgbBlue)) : background;
      shown += black;
      wrong += png.At(left + x, top + y) != expected;
    }
  EXPECT_GT(shown, 48 * 48 / 3);
  EXPECT_EQ(wrong, 0);
}

}  // namespace
