// The coded data is exactly what libjpeg writes for the same samples with the
// same quality, the standard tables and its slow integer DCT: for grey from the
// same pixels, for colour from the Y, Cb and Cr planes of this encoder's
// conversion and subsampling (padded to whole MCUs), fed as raw data.
#include <gtest/gtest.h>

#include "jpeg_module.h"
#include "libjpeg_oracle.h"
#include "test_raster.h"

namespace jpegtest {
namespace {

// Concatenates the payloads in stream order and leaves out markers and lengths, so tables compare
// equal whether an encoder packs them into one segment or writes a segment for each.
std::vector<BYTE> Joined(const std::vector<Segment>& segments) {
  std::vector<BYTE> all;
  for (const Segment& s : segments) all.insert(all.end(), s.payload.begin(), s.payload.end());
  return all;
}

// Quantisation and Huffman tables equal libjpeg's for every quality.
TEST(JpegLibjpegIdentity, TablesMatchLibjpegAtEveryQuality) {
  // One pixel is enough here, because with the standard Huffman tables the table segments depend
  // on the quality and the number of components, not on the picture.
  const Picture grey = PhotoPicture(1, 1, 1);
  const Picture colour = PhotoPicture(1, 1, 3);
  const std::vector<BYTE> grey_raster = MakeRaster(grey, 8, false);
  const std::vector<BYTE> colour_raster = MakeRaster(colour, 24, false);
  for (int quality = 1; quality <= 100; ++quality) {
    SCOPED_TRACE(quality);
    const std::vector<BYTE> ours_grey =
        MeasureAndEncode(ParamsFor(grey, grey_raster, 8, quality, 2, false));
    const std::vector<BYTE> theirs_grey = LibjpegGrey(grey, quality);
    // 0xDB marks the quantisation tables (DQT) and 0xC4 the Huffman tables (DHT).
    EXPECT_EQ(Joined(Segments(ours_grey, 0xDB)), Joined(Segments(theirs_grey, 0xDB)));
    EXPECT_EQ(Joined(Segments(ours_grey, 0xC4)), Joined(Segments(theirs_grey, 0xC4)));
    EXPECT_TRUE(DecodesClose(ours_grey, grey, quality));

    const std::vector<BYTE> ours_colour =
        MeasureAndEncode(ParamsFor(colour, colour_raster, 24, quality, 2, false));
    const std::vector<BYTE> theirs_colour =
        LibjpegRawPlanes(ReferencePlanes(colour, 2), 2, quality);
    EXPECT_EQ(Joined(Segments(ours_colour, 0xDB)), Joined(Segments(theirs_colour, 0xDB)));
    EXPECT_EQ(Joined(Segments(ours_colour, 0xC4)), Joined(Segments(theirs_colour, 0xC4)));
    EXPECT_TRUE(DecodesClose(ours_colour, colour, quality));
  }
}

struct Case {
  int width, height, quality;
};
// Sizes off the 8-pixel grid make both encoders pad the last blocks: 37x29 takes 5x4 blocks and
// 203x7 takes 26x1, so the padding has to match too.
constexpr Case kGreyCases[] = {
    {1, 1, 50},   {10, 10, 75},  {64, 48, 1},  {64, 48, 20}, {64, 48, 50},
    {64, 48, 90}, {64, 48, 100}, {37, 29, 85}, {203, 7, 60},
};

TEST(JpegLibjpegIdentity, GreyCodedDataEqualsLibjpegForTheSamePixels) {
  for (const Case c : kGreyCases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " quality " << c.quality);
    const Picture grey = PhotoPicture(c.width, c.height, 1, 3);
    const std::vector<BYTE> raster = MakeRaster(grey, 8, false);
    const std::vector<BYTE> ours =
        MeasureAndEncode(ParamsFor(grey, raster, 8, c.quality, 0, false));
    EXPECT_TRUE(DecodesClose(ours, grey, c.quality));
    const std::vector<BYTE> theirs = LibjpegGrey(grey, c.quality);
    // EntropyData returns an empty vector when it finds no scan, and two empty vectors would
    // compare equal, so the reference must hold data before the comparison means anything.
    ASSERT_FALSE(EntropyData(theirs).empty());
    EXPECT_EQ(EntropyData(ours), EntropyData(theirs));
  }
}

constexpr Case kColourCases[] = {
    {1, 1, 50}, {17, 9, 75}, {48, 32, 1}, {48, 32, 50}, {48, 32, 100}, {45, 37, 85}, {130, 20, 30},
};

// Runs each of the 7 cases at three depths, two channel orders and three samplings, 126 streams in
// all.
TEST(JpegLibjpegIdentity, ColourCodedDataEqualsLibjpegFedTheSamePlanes) {
  for (const Case c : kColourCases) {
    for (const int bits : {16, 24, 32}) {
      for (const bool blue_first : {false, true}) {
        for (int sampling = 0; sampling <= 2; ++sampling) {
          SCOPED_TRACE(testing::Message()
                       << c.width << "x" << c.height << " quality " << c.quality << " bits " << bits
                       << " blue-first " << blue_first << " sampling " << sampling);
          const Picture picture = PhotoPicture(c.width, c.height, 3, 5);
          // A 16-bit raster carries only the top five bits of a channel, so 0x5B reaches the
          // encoder as 0x58. The reference planes must start from these reduced values or the
          // coefficients would differ.
          const Picture seen = SeenAt(picture, bits);
          const std::vector<BYTE> raster = MakeRaster(picture, bits, blue_first);
          const std::vector<BYTE> ours =
              MeasureAndEncode(ParamsFor(picture, raster, bits, c.quality, sampling, blue_first));
          EXPECT_TRUE(DecodesClose(ours, seen, c.quality));
          const std::vector<BYTE> theirs =
              LibjpegRawPlanes(ReferencePlanes(seen, sampling), sampling, c.quality);
          ASSERT_FALSE(EntropyData(theirs).empty());
          // Only the scan is compared, since the headers can differ: the reference stream states
          // the padded size, for example 32x16 for a 17x9 picture with 16x16 MCUs.
          EXPECT_EQ(EntropyData(ours), EntropyData(theirs));
        }
      }
    }
  }
}

}  // namespace
}  // namespace jpegtest
