// The bytes of the stream: segment order and lengths, the frame and scan
// headers for grey and for each sampling, the quality-scaled tables, byte
// stuffing, and the absence of restart markers.
#include <gtest/gtest.h>

#include <algorithm>

#include "jpeg_module.h"
#include "libjpeg_oracle.h"
#include "test_raster.h"

namespace jpegtest {
namespace {

using Bytes = std::vector<BYTE>;

Bytes Slice(const Bytes& s, size_t from, size_t count) {
  return Bytes(s.begin() + from, s.begin() + std::min(s.size(), from + count));
}

// Marker and length of each segment up to SOS, in order.
std::vector<std::pair<BYTE, int>> SegmentList(const Bytes& s) {
  std::vector<std::pair<BYTE, int>> list;
  size_t i = 2;
  while (i + 4 <= s.size() && s[i] == 0xFF) {
    const int length = (s[i + 2] << 8) | s[i + 3];
    list.emplace_back(s[i + 1], length);
    if (s[i + 1] == 0xDA) break;
    i += 2 + length;
  }
  return list;
}

TEST(JpegLayout, OnePixelGreyStream) {
  const Picture grey = PhotoPicture(1, 1, 1);
  const Bytes raster = MakeRaster(grey, 8, false);
  const Bytes s = MeasureAndEncode(ParamsFor(grey, raster, 8, 50, 0, false));
  ASSERT_GT(s.size(), 4u);
  EXPECT_EQ(Slice(s, 0, 2), (Bytes{0xFF, 0xD8}));
  EXPECT_EQ(Slice(s, 2, 18), (Bytes{0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00, 0x01, 0x01,
                                    0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00}));
  EXPECT_EQ(SegmentList(s), (std::vector<std::pair<BYTE, int>>{
                                {0xE0, 16}, {0xC4, 210}, {0xDB, 67}, {0xC0, 11}, {0xDA, 8}}));
  EXPECT_EQ(Segments(s, 0xC0)[0].payload,
            (Bytes{0x08, 0x00, 0x01, 0x00, 0x01, 0x01, 0x01, 0x11, 0x00}));
  EXPECT_EQ(Segments(s, 0xDA)[0].payload, (Bytes{0x01, 0x01, 0x00, 0x00, 0x3F, 0x00}));
  EXPECT_EQ(Slice(s, s.size() - 2, 2), (Bytes{0xFF, 0xD9}));
  EXPECT_TRUE(DecodesClose(s, grey, 50));
}

// A uniform mid-grey block transforms to zeros: DC category 0 (luminance code
// 00) and end of block (1010), padded with 1-bits: 0010 1011.
TEST(JpegLayout, MidGreyBlockIsCategoryZeroAndEndOfBlock) {
  Picture grey{8, 8, 1, Bytes(64, 128)};
  const Bytes raster = MakeRaster(grey, 8, false);
  const Bytes s = MeasureAndEncode(ParamsFor(grey, raster, 8, 75, 0, false));
  EXPECT_EQ(EntropyData(s), (Bytes{0x2B}));
  EXPECT_TRUE(DecodesClose(s, grey, 75));
}

TEST(JpegLayout, ColourHeadersForEachSampling) {
  const Picture picture = PhotoPicture(40, 20, 3);
  const Bytes raster = MakeRaster(picture, 24, true);
  const BYTE y_sampling[3] = {0x22, 0x21, 0x11};
  for (int sampling = 0; sampling <= 2; ++sampling) {
    SCOPED_TRACE(sampling);
    const Bytes s = MeasureAndEncode(ParamsFor(picture, raster, 24, 80, sampling, true));
    EXPECT_EQ(SegmentList(s), (std::vector<std::pair<BYTE, int>>{
                                  {0xE0, 16}, {0xC4, 418}, {0xDB, 132}, {0xC0, 17}, {0xDA, 12}}));
    EXPECT_EQ(Segments(s, 0xC0)[0].payload,
              (Bytes{0x08, 0x00, 20, 0x00, 40, 0x03, 0x01, y_sampling[sampling], 0x00, 0x02, 0x11,
                     0x01, 0x03, 0x11, 0x01}));
    EXPECT_EQ(Segments(s, 0xDA)[0].payload,
              (Bytes{0x03, 0x01, 0x00, 0x02, 0x11, 0x03, 0x11, 0x00, 0x3F, 0x00}));
    EXPECT_TRUE(DecodesClose(s, picture, 80));
  }
}

// DQT values in zig-zag order: quality 50 is Table K.1 itself, 100 all ones,
// 1 all 255; at 75 the scale is 50 %, so 16 becomes 8 and 11 becomes 6.
TEST(JpegLayout, QuantisationTablesFollowTheQuality) {
  const Picture grey = PhotoPicture(1, 1, 1);
  const Bytes raster = MakeRaster(grey, 8, false);
  auto dqt = [&](int quality) {
    const Bytes s = MeasureAndEncode(ParamsFor(grey, raster, 8, quality, 0, false));
    EXPECT_TRUE(DecodesClose(s, grey, quality));
    return Segments(s, 0xDB)[0].payload;
  };
  const Bytes q50 = dqt(50);
  EXPECT_EQ(Slice(q50, 0, 6), (Bytes{0x00, 16, 11, 12, 14, 12}));
  EXPECT_EQ(q50[64], 99);
  const Bytes q100 = dqt(100), q1 = dqt(1), q75 = dqt(75);
  EXPECT_TRUE(std::all_of(q100.begin() + 1, q100.end(), [](BYTE v) { return v == 1; }));
  EXPECT_TRUE(std::all_of(q1.begin() + 1, q1.end(), [](BYTE v) { return v == 255; }));
  EXPECT_EQ(Slice(q75, 0, 3), (Bytes{0x00, 8, 6}));
}

// Every 0xFF of coded data is followed by a stuffed 0x00, the final padded byte
// too; no restart or DNL marker appears. Uniform grey blocks of every value
// cover every DC category; blocks of noise end in coded coefficients, and some
// of them in a padded 0xFF.
TEST(JpegLayout, StuffingAndNoRestartMarkers) {
  bool padded_ff_seen = false;
  auto check = [&](const Bytes& s) {
    const Bytes data = EntropyData(s);
    for (size_t i = 0; i < data.size(); ++i) {
      if (data[i] == 0xFF) {
        ASSERT_LT(i + 1, data.size());
        EXPECT_EQ(data[i + 1], 0x00);
        ++i;
      }
    }
    padded_ff_seen |= data.size() >= 2 && data[data.size() - 2] == 0xFF;
    for (size_t i = 0; i + 1 < s.size(); ++i) {
      if (s[i] == 0xFF) {
        EXPECT_FALSE(s[i + 1] == 0xDD || (s[i + 1] >= 0xD0 && s[i + 1] <= 0xD7));
      }
    }
  };
  for (int v = 0; v < 256; ++v) {
    Picture grey{8, 8, 1, Bytes(64, static_cast<BYTE>(v))};
    const Bytes raster = MakeRaster(grey, 8, false);
    const Bytes s = MeasureAndEncode(ParamsFor(grey, raster, 8, 100, 0, false));
    check(s);
    EXPECT_TRUE(DecodesClose(s, grey, 100));
  }
  unsigned state = 1;
  for (int seed = 0; seed < 300; ++seed) {
    Picture noise{8, 8, 1, Bytes(64)};
    for (BYTE& v : noise.pixels)
      v = static_cast<BYTE>((state = state * 1103515245u + 12345u) >> 16);
    const Bytes raster = MakeRaster(noise, 8, false);
    const Bytes s = MeasureAndEncode(ParamsFor(noise, raster, 8, 100, 0, false));
    check(s);
    EXPECT_TRUE(DecodesClose(s, noise, 100));
  }
  EXPECT_TRUE(padded_ff_seen);
  const Picture picture = PhotoPicture(17, 9, 3);
  const Bytes raster = MakeRaster(picture, 24, false);
  const Bytes s = MeasureAndEncode(ParamsFor(picture, raster, 24, 100, 0, false));
  check(s);
  EXPECT_TRUE(DecodesClose(s, picture, 100));
}

// Colour conversion, seen through a uniform 8 x 8 picture at quality 100 and
// 4:4:4, where the coded DC reproduces each component exactly.
struct ColourCase {
  const char* id;
  int bits;
  bool blue_first;
  BYTE bytes[3];  // the pixel as stored (16 bits: a little-endian word)
  BYTE y, cb, cr;
};
const ColourCase kColours[] = {
    {"white, red first", 24, false, {255, 255, 255}, 255, 128, 128},
    {"red, red first: Cr limited to 255", 24, false, {255, 0, 0}, 77, 85, 255},
    {"red, blue first", 32, true, {0, 0, 255}, 77, 85, 255},
    {"0x7C00 red first is blue", 16, false, {0x00, 0x7C}, 28, 252, 108},
    {"0x7C00 blue first is red", 16, true, {0x00, 0x7C}, 75, 86, 252},
    {"0x7C00 with bit 15 set", 16, true, {0x00, 0xFC}, 75, 86, 252},
};

TEST(JpegLayout, ColourConversion) {
  for (const ColourCase& c : kColours) {
    SCOPED_TRACE(c.id);
    const int bytes = c.bits / 8;
    Bytes raster(size_t(RasterStride(8, c.bits)) * 8);
    for (size_t i = 0; i < 64; ++i) std::copy(c.bytes, c.bytes + bytes, raster.begin() + i * bytes);
    JpegEncodeParams p{};
    p.pbPixels = raster.data();
    p.cbPixels = static_cast<DWORD>(raster.size());
    p.dwWidth = p.dwHeight = 8;
    p.wBitsPerPixel = static_cast<WORD>(c.bits);
    p.bQuality = 100;
    p.bSampling = JPEG_SAMPLING_444;
    p.bChannelOrder = c.blue_first ? JPEG_ORDER_BLUE_FIRST : 0;
    const Bytes s = MeasureAndEncode(p);
    const Decoded d = DecodeWithLibjpeg(s, true);
    ASSERT_TRUE(d.ok);
    ASSERT_EQ(d.pixels.size(), 64u * 3);
    for (size_t i = 0; i < 64; ++i) {
      EXPECT_EQ((Bytes{d.pixels[3 * i], d.pixels[3 * i + 1], d.pixels[3 * i + 2]}),
                (Bytes{c.y, c.cb, c.cr}));
    }
  }
}

}  // namespace
}  // namespace jpegtest
