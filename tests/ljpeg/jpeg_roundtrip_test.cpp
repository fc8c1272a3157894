// Mode 0 and mode 1 agree on the length over a table of sizes, depths, channel
// orders, samplings and qualities; each stream decodes with libjpeg to the
// source's size and close to its pixels; a buffer one byte short of the
// measured size fails at the EOI marker alone.
#include <gtest/gtest.h>

#include "jpeg_module.h"
#include "libjpeg_oracle.h"
#include "test_raster.h"

namespace jpegtest {
namespace {

struct Size {
  int width, height;
};
constexpr Size kSizes[] = {{1, 1}, {7, 5}, {8, 8}, {9, 17}, {17, 9}, {31, 33}, {64, 16}, {40, 3}};
constexpr int kDepths[] = {8, 16, 24, 32};
constexpr int kQualities[] = {1, 20, 50, 75, 100};

TEST(JpegRoundTrip, ModesAgreeAndStreamsDecodeCloseToTheSource) {
  for (const Size size : kSizes) {
    for (const int bits : kDepths) {
      const Picture picture = PhotoPicture(size.width, size.height, bits == 8 ? 1 : 3);
      const Picture seen = SeenAt(picture, bits);
      for (const bool blue_first : {false, true}) {
        const std::vector<BYTE> raster = MakeRaster(picture, bits, blue_first);
        for (int sampling = 0; sampling <= 2; ++sampling) {
          for (const int quality : kQualities) {
            SCOPED_TRACE(testing::Message()
                         << size.width << "x" << size.height << " bits " << bits << " blue-first "
                         << blue_first << " sampling " << sampling << " quality " << quality);
            const JpegEncodeParams params =
                ParamsFor(picture, raster, bits, quality, sampling, blue_first);
            const std::vector<BYTE> stream = MeasureAndEncode(params);
            ASSERT_FALSE(stream.empty());
            EXPECT_TRUE(DecodesClose(stream, seen, quality));
            const EncodeResult short_one =
                EncodeInto(params, static_cast<DWORD>(stream.size() - 1));
            EXPECT_EQ(short_one.status, 0x2005);
            EXPECT_EQ(short_one.length, 0u);
          }
        }
      }
    }
  }
}

// A picture larger than one block row in every direction, at the qualities the
// renderer uses, keeps a PSNR that tracks the quality.
TEST(JpegRoundTrip, PsnrRisesWithQuality) {
  const Picture picture = PhotoPicture(96, 80, 3);
  const std::vector<BYTE> raster = MakeRaster(picture, 24, true);
  double previous = 0;
  for (const int quality : {5, 25, 50, 75, 90, 100}) {
    const std::vector<BYTE> stream =
        MeasureAndEncode(ParamsFor(picture, raster, 24, quality, JPEG_SAMPLING_444, true));
    const Decoded d = DecodeWithLibjpeg(stream);
    ASSERT_TRUE(d.ok);
    const double psnr = Psnr(picture, d);
    EXPECT_GE(psnr, MinPsnr(quality)) << "quality " << quality;
    EXPECT_GT(psnr, previous) << "quality " << quality;
    previous = psnr;
  }
}

}  // namespace
}  // namespace jpegtest
