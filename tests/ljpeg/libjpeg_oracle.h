// libjpeg as the independent reference: decoding our streams, writing streams
// of its own for the same data, and reading a stream's segments.
#pragma once

#include <vector>

#include "test_raster.h"

namespace jpegtest {

struct Decoded {
  bool ok = false;
  int width = 0;
  int height = 0;
  int channels = 0;
  std::vector<BYTE> pixels;  // top row first
};
// Decodes with libjpeg: grey stays grey; colour as RGB, or as the coded Y, Cb,
// Cr samples when `keep_ycbcr`.
Decoded DecodeWithLibjpeg(const std::vector<BYTE>& stream, bool keep_ycbcr = false);

// libjpeg's own stream for a grey picture: quality scaling of its standard
// tables, standard Huffman tables, slow integer DCT.
std::vector<BYTE> LibjpegGrey(const Picture& grey, int quality);
// libjpeg's own stream from ready Y, Cb, Cr planes (raw data input), padded
// image size, same tables and DCT.
std::vector<BYTE> LibjpegRawPlanes(const Planes& planes, int sampling, int quality);

// The entropy-coded data: from after the SOS segment to the EOI marker.
std::vector<BYTE> EntropyData(const std::vector<BYTE>& stream);
// The payload of the first segment with `marker` (0xC4, 0xDB ...) and its
// offset (of the FF byte), or empty.
struct Segment {
  size_t offset = 0;
  std::vector<BYTE> payload;  // after the two length bytes
};
std::vector<Segment> Segments(const std::vector<BYTE>& stream, BYTE marker);

// Peak signal-to-noise ratio of `decoded` against `source` (same size).
double Psnr(const Picture& source, const Decoded& decoded);

}  // namespace jpegtest

#include <gtest/gtest.h>

namespace jpegtest {
// The lowest PSNR accepted for a stream of this quality.
double MinPsnr(int quality);
// Decodes `stream` with libjpeg and compares it with the picture the encoder saw:
// exact size and channel count, PSNR of at least MinPsnr(quality).
::testing::AssertionResult DecodesClose(const std::vector<BYTE>& stream, const Picture& seen,
                                        int quality);
}  // namespace jpegtest
