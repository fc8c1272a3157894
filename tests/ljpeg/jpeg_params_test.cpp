// The parameter checks: their order, their codes, and that a refused record
// reads no pixel, writes no byte and keeps its output length.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <functional>

#include "jpeg_module.h"
#include "libjpeg_oracle.h"
#include "test_raster.h"

namespace jpegtest {
namespace {

// A page that faults on any access: pixels and output placed there prove that a
// refused call touched neither.
struct NoAccessPage {
  void* page = mmap(nullptr, size_t(getpagesize()), PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ~NoAccessPage() { munmap(page, size_t(getpagesize())); }
};

struct Case {
  const char* id;
  std::function<void(JpegEncodeParams&)> change;
  BYTE mode;
  WORD expected;
};

const Case kRefused[] = {
    {"width 0 with every later check failing too",
     [](JpegEncodeParams& p) {
       p.dwWidth = 0;
       p.bQuality = 0;
       p.bSampling = 9;
       p.wBitsPerPixel = 12;
     },
     7, 0x2030},
    {"height 0", [](JpegEncodeParams& p) { p.dwHeight = 0; }, 1, 0x2030},
    {"width 65,536 does not fit SOF0", [](JpegEncodeParams& p) { p.dwWidth = 65536; }, 1, 0x2030},
    {"height 65,536 is refused before the quality",
     [](JpegEncodeParams& p) {
       p.dwHeight = 65536;
       p.bQuality = 0;
     },
     0, 0x2030},
    {"height 0xFFFFFFFF", [](JpegEncodeParams& p) { p.dwHeight = 0xFFFFFFFF; }, 0, 0x2030},
    {"quality 0 before the depth",
     [](JpegEncodeParams& p) {
       p.bQuality = 0;
       p.wBitsPerPixel = 12;
     },
     1, 0x2F00},
    {"quality 101", [](JpegEncodeParams& p) { p.bQuality = 101; }, 1, 0x2F00},
    {"sampling 3 before the depth",
     [](JpegEncodeParams& p) {
       p.bSampling = 3;
       p.wBitsPerPixel = 12;
     },
     1, 0x2F00},
    {"sampling 3 on a grey image", [](JpegEncodeParams& p) { p.bSampling = 3; }, 1, 0x2F00},
    {"depth 12 before the mode", [](JpegEncodeParams& p) { p.wBitsPerPixel = 12; }, 7, 0x21A0},
    {"depth 0", [](JpegEncodeParams& p) { p.wBitsPerPixel = 0; }, 0, 0x21A0},
    {"mode 2", [](JpegEncodeParams&) {}, 2, 0x2F00},
};

TEST(JpegParams, RefusedInOrderWithoutTouchingTheBuffers) {
  NoAccessPage pixels, output;
  for (const Case& c : kRefused) {
    SCOPED_TRACE(c.id);
    JpegEncodeParams p{};
    p.pbPixels = static_cast<const BYTE*>(pixels.page);
    p.cbPixels = 64;
    p.pbOutput = static_cast<BYTE*>(output.page);
    p.cbOutput = 12345;
    p.dwWidth = p.dwHeight = 8;
    p.wBitsPerPixel = 8;
    p.bQuality = 50;
    p.bSampling = 2;
    c.change(p);
    EXPECT_EQ(EncodeStart()(&p, c.mode), c.expected);
    EXPECT_EQ(p.cbOutput, 12345u);
  }
}

TEST(JpegParams, NoRecordIsAParameterError) {
  EXPECT_EQ(EncodeStart()(nullptr, JPEG_MODE_MEASURE), 0x2F00);
}

// The limits themselves are accepted: quality 1 and 100, every sampling code,
// and a 65,535-pixel side, which SOF0 carries as FF FF. (libjpeg stops at
// 65,500 pixels a side, so that one stream is checked by its header and its
// agreement of the two modes only.)
TEST(JpegParams, LimitsAreAccepted) {
  const Picture grey = PhotoPicture(8, 8, 1);
  const std::vector<BYTE> raster = MakeRaster(grey, 8, false);
  for (const int quality : {1, 100}) {
    for (int sampling = 0; sampling <= 2; ++sampling) {
      const std::vector<BYTE> stream =
          MeasureAndEncode(ParamsFor(grey, raster, 8, quality, sampling, false));
      EXPECT_TRUE(DecodesClose(stream, grey, quality));
    }
  }
  const Picture wide = PhotoPicture(65535, 1, 1);
  const std::vector<BYTE> wide_raster = MakeRaster(wide, 8, false);
  const std::vector<BYTE> stream = MeasureAndEncode(ParamsFor(wide, wide_raster, 8, 75, 0, false));
  const auto sof = Segments(stream, 0xC0);
  ASSERT_EQ(sof.size(), 1u);
  EXPECT_EQ(sof[0].payload[1], 0x00);  // height 1
  EXPECT_EQ(sof[0].payload[2], 0x01);
  EXPECT_EQ(sof[0].payload[3], 0xFF);  // width 65,535
  EXPECT_EQ(sof[0].payload[4], 0xFF);
}

}  // namespace
}  // namespace jpegtest
