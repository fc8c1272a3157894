// Failures while encoding: every output capacity short of the stream and every
// pixel buffer short of the raster fails cleanly, with the status bits of the
// step that ran out and an output length of 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "jpeg_module.h"
#include "libjpeg_oracle.h"
#include "test_raster.h"

namespace jpegtest {
namespace {

using Bytes = std::vector<BYTE>;

// The status expected when the first byte that does not fit is byte `k` of
// the complete stream `s`; 0 for "the coded data's flush may be the one".
WORD StatusWhenByteMissing(const Bytes& s, size_t k) {
  if (k < 2 || k >= s.size() - 2) return 0x2005;  // SOI or EOI marker
  struct Step {
    BYTE marker;
    WORD status;
  };
  const Step steps[] = {
      {0xE0, 0x2095}, {0xC4, 0x2045}, {0xDB, 0x2055}, {0xC0, 0x2075}, {0xDA, 0x2085}};
  for (const Step& step : steps) {
    const Segment seg = Segments(s, step.marker).at(0);
    if (k >= seg.offset && k < seg.offset + 4 + seg.payload.size()) return step.status;
  }
  // Coded data: a block that does not fit sets the scan's bit alone; the last
  // two bytes may come from the flush, whose byte writes add 0x05.
  return k + 4 >= s.size() ? 0 : 0x2080;
}

void SweepCapacities(const JpegEncodeParams& params) {
  const Bytes full = MeasureAndEncode(params);
  ASSERT_FALSE(full.empty());
  for (size_t k = 0; k < full.size(); ++k) {
    SCOPED_TRACE(testing::Message() << "capacity " << k << " of " << full.size());
    const EncodeResult r = EncodeInto(params, static_cast<DWORD>(k));
    const WORD expected = StatusWhenByteMissing(full, k);
    if (expected != 0) {
      EXPECT_EQ(r.status, expected);
    } else {
      EXPECT_TRUE(r.status == 0x2080 || r.status == 0x2085) << std::hex << r.status;
    }
    EXPECT_EQ(r.length, 0u);
  }
}

TEST(JpegFailure, EveryShortCapacityFailsInItsStep) {
  const Picture grey = PhotoPicture(10, 10, 1);
  const Bytes grey_raster = MakeRaster(grey, 8, false);
  {
    SCOPED_TRACE("grey 10x10");
    const JpegEncodeParams params = ParamsFor(grey, grey_raster, 8, 90, 0, false);
    SweepCapacities(params);
    EXPECT_TRUE(DecodesClose(MeasureAndEncode(params), grey, 90));
  }
  const Picture colour = PhotoPicture(17, 9, 3);
  const Bytes colour_raster = MakeRaster(colour, 24, true);
  {
    SCOPED_TRACE("colour 17x9 4:2:0");
    const JpegEncodeParams params = ParamsFor(colour, colour_raster, 24, 90, 0, true);
    SweepCapacities(params);
    EXPECT_TRUE(DecodesClose(MeasureAndEncode(params), colour, 90));
  }
}

TEST(JpegFailure, NoOutputBufferFailsAtTheFirstByte) {
  const Picture grey = PhotoPicture(8, 8, 1);
  const Bytes raster = MakeRaster(grey, 8, false);
  JpegEncodeParams p = ParamsFor(grey, raster, 8, 50, 0, false);
  p.pbOutput = nullptr;
  p.cbOutput = 1000;
  EXPECT_EQ(EncodeStart()(&p, JPEG_MODE_ENCODE), 0x2005);
  EXPECT_EQ(p.cbOutput, 0u);
}

// The raster needs stride x (height - 1) bytes plus the top row's pixels (its
// padding is never read). Any shorter buffer fails in both modes: a colour
// row must lie inside the buffer (0x05 with the scan's bit); a grey row that
// starts past the end fails the scan alone, one that starts inside fails at
// its first missing byte.
// The top row is read first and lies last in the buffer; each grey MCU reads
// its 8 (or fewer) pixels of it in turn.
WORD GreyStatus(int width, size_t top_row, size_t size) {
  for (int x = 0; x < width; x += 8) {
    const size_t start = top_row + x, end = start + std::min(8, width - x);
    if (start >= size) return 0x2080;
    if (end > size) return 0x2085;
  }
  return 0;
}

void SweepPixelSizes(const Picture& picture, int bits) {
  const Bytes raster = MakeRaster(picture, bits, false);
  const DWORD stride = RasterStride(picture.width, bits);
  const size_t needed = size_t(stride) * (picture.height - 1) + size_t(picture.width) * bits / 8;
  const size_t top_row = size_t(stride) * (picture.height - 1);
  for (size_t size = 0; size <= needed; ++size) {
    SCOPED_TRACE(testing::Message() << "pixel buffer " << size << " of " << needed);
    std::unique_ptr<BYTE[]> exact(new BYTE[size + 1]);  // +1: never zero-sized
    std::memcpy(exact.get(), raster.data(), size);
    JpegEncodeParams p = ParamsFor(picture, raster, bits, 75, 0, false);
    p.pbPixels = exact.get();
    p.cbPixels = static_cast<DWORD>(size);
    const EncodeResult measured = Measure(p);
    if (size == needed) {
      ASSERT_EQ(measured.status, 0);
      const EncodeResult encoded = EncodeInto(p, measured.length);
      ASSERT_EQ(encoded.status, 0);
      EXPECT_TRUE(DecodesClose(encoded.stream, SeenAt(picture, bits), 75));
      continue;
    }
    const WORD expected = bits == 8 ? GreyStatus(picture.width, top_row, size) : 0x2085;
    EXPECT_EQ(measured.status, expected);
    EXPECT_EQ(measured.length, 0u);
    const EncodeResult encoded = EncodeInto(p, 4096);
    EXPECT_EQ(encoded.status, expected);
    EXPECT_EQ(encoded.length, 0u);
  }
}

TEST(JpegFailure, EveryShortPixelBufferFailsInBothModes) {
  {
    SCOPED_TRACE("grey 10x10");
    SweepPixelSizes(PhotoPicture(10, 10, 1), 8);
  }
  {
    SCOPED_TRACE("colour 17x9");
    SweepPixelSizes(PhotoPicture(17, 9, 3), 24);
  }
}

}  // namespace
}  // namespace jpegtest
