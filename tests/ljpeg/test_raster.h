// Test pictures and the rasters the encoder reads, plus a reference of the
// encoder's colour conversion and subsampling written from the published
// formulas, for comparing coded data with libjpeg fed the same planes.
#pragma once

#include <vx/jpeg_encode.h>

#include <vector>

namespace jpegtest {

// A picture, top row first: 3 bytes (R, G, B) or 1 byte (grey) per pixel.
struct Picture {
  int width = 0;
  int height = 0;
  int channels = 3;
  std::vector<BYTE> pixels;
};

// A deterministic photograph-like picture: smooth shading, texture, noise and
// a few hard edges.
Picture PhotoPicture(int width, int height, int channels, unsigned seed = 1);
// A picture of one colour.
Picture UniformPicture(int width, int height, BYTE r, BYTE g, BYTE b);

// The bottom-up raster of `picture` at a depth (8 needs a grey picture; 16 keeps
// the top five bits of each channel and sets the unused bit 15 on odd pixels;
// 32 fills the unused byte with noise), in the channel order chosen.
std::vector<BYTE> MakeRaster(const Picture& picture, int bits_per_pixel, bool blue_first);
// The picture as the encoder sees it at that depth (16 bits: channels & 0xF8).
Picture SeenAt(const Picture& picture, int bits_per_pixel);
// Rows of (width * bits + 31) / 32 * 4 bytes.
DWORD RasterStride(int width, int bits_per_pixel);

// A parameter record over `raster`.
JpegEncodeParams ParamsFor(const Picture& picture, const std::vector<BYTE>& raster,
                           int bits_per_pixel, int quality, int sampling, bool blue_first);

// The encoder's planes for a colour picture, padded to whole MCUs by edge
// replication: Y at full size, Cb and Cr subsampled.
struct Planes {
  int width[3];
  int height[3];
  std::vector<BYTE> plane[3];
};
Planes ReferencePlanes(const Picture& seen, int sampling);

}  // namespace jpegtest
