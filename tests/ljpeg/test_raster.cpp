/*
 * Makes repeatable test pictures and turns them into encoder input and into reference data.
 * PhotoPicture feeds MakeRaster, whose raster ParamsFor wraps in a parameter record. On the other
 * side, SeenAt reduces the picture to what the raster's depth can carry, and ReferencePlanes
 * converts, pads and subsamples that. Both sides must use the same depth and sampling, or the
 * coded data cannot match.
 */
#include "test_raster.h"

#include <algorithm>
#include <cmath>

namespace jpegtest {
namespace {

BYTE Clamp(double v) {
  return static_cast<BYTE>(std::clamp(static_cast<int>(std::lround(v)), 0, 255));
}

// A small generator of its own gives the same noise on each platform for a given seed. The state
// wraps as unsigned arithmetic, and the result is in 0 to 32767.
struct Lcg {
  unsigned state;
  int Next() {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) & 0x7FFF);
  }
};

}  // namespace

Picture PhotoPicture(int width, int height, int channels, unsigned seed) {
  Picture p{width, height, channels, std::vector<BYTE>(size_t(width) * height * channels)};
  Lcg noise{seed};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const double shade = 110 + 70 * std::sin(x * 0.031 + y * 0.017) + 40 * std::cos(y * 0.045);
      const double texture = 18 * std::sin(x * 0.9) * std::cos(y * 0.7);
      // Integer division cuts the picture into 23x19 tiles and brightens each fifth one along a
      // row or column: x 0 to 22 is inside on the top row, x 23 to 114 is not. The edges mostly
      // fall inside 8x8 blocks.
      const bool in_box = (x / 23 + y / 19) % 5 == 0;
      double c[3] = {shade + texture + (in_box ? 60 : 0), shade * 0.8 + 30 - texture,
                     200 - shade * 0.6 + (in_box ? -50 : 0)};
      BYTE* out = &p.pixels[(size_t(y) * width + x) * channels];
      if (channels == 1) {
        // Noise of -4 to 4 is added before clamping. Grey draws one value per pixel and colour
        // draws three.
        out[0] = Clamp((c[0] + 2 * c[1] + c[2]) / 4 + noise.Next() % 9 - 4);
      } else {
        for (int i = 0; i < 3; ++i) out[i] = Clamp(c[i] + noise.Next() % 9 - 4);
      }
    }
  }
  return p;
}

Picture UniformPicture(int width, int height, BYTE r, BYTE g, BYTE b) {
  Picture p{width, height, 3, {}};
  for (int i = 0; i < width * height; ++i) p.pixels.insert(p.pixels.end(), {r, g, b});
  return p;
}

DWORD RasterStride(int width, int bits_per_pixel) {
  // Rounds a row up to whole 32-bit words: 7 pixels at 24 bits are 168 bits, which take 6 words or
  // 24 bytes.
  return static_cast<DWORD>((width * bits_per_pixel + 31) / 32 * 4);
}

std::vector<BYTE> MakeRaster(const Picture& picture, int bits, bool blue_first) {
  const DWORD stride = RasterStride(picture.width, bits);
  // Row padding keeps the value 0x5A, so an encoder that took padding for pixels would code
  // something different.
  std::vector<BYTE> raster(size_t(stride) * picture.height, 0x5A);
  Lcg noise{7};
  for (int y = 0; y < picture.height; ++y) {
    // The raster is bottom-up, so picture row 0 goes into the last raster row.
    BYTE* row = &raster[size_t(stride) * (picture.height - 1 - y)];
    for (int x = 0; x < picture.width; ++x) {
      const BYTE* px = &picture.pixels[(size_t(y) * picture.width + x) * picture.channels];
      if (bits == 8) {
        row[x] = px[0];
        continue;
      }
      const BYTE r = px[0], g = px[1], b = px[2];
      const BYTE first = blue_first ? b : r, last = blue_first ? r : b;
      if (bits == 16) {
        const unsigned word =
            (first >> 3) | ((g >> 3) << 5) | ((last >> 3) << 10) | ((x & 1) << 15);
        row[2 * x] = static_cast<BYTE>(word);
        row[2 * x + 1] = static_cast<BYTE>(word >> 8);
      } else {
        BYTE* out = row + x * (bits / 8);
        out[0] = first;
        out[1] = g;
        out[2] = last;
        if (bits == 32) out[3] = static_cast<BYTE>(noise.Next());
      }
    }
  }
  return raster;
}

Picture SeenAt(const Picture& picture, int bits) {
  Picture seen = picture;
  if (bits == 16) {
    // The low three bits become zero and are not filled from the top ones, so 0xFF is seen as
    // 0xF8.
    for (BYTE& v : seen.pixels) v &= 0xF8;
  }
  return seen;
}

// The record points into `raster`, which must outlive it. `picture` supplies only the size.
JpegEncodeParams ParamsFor(const Picture& picture, const std::vector<BYTE>& raster, int bits,
                           int quality, int sampling, bool blue_first) {
  JpegEncodeParams p{};
  p.pbPixels = raster.data();
  p.cbPixels = static_cast<DWORD>(raster.size());
  p.dwWidth = static_cast<DWORD>(picture.width);
  p.dwHeight = static_cast<DWORD>(picture.height);
  p.lStride = -1;  // not read
  p.wBitsPerPixel = static_cast<WORD>(bits);
  p.bQuality = static_cast<BYTE>(quality);
  p.bSampling = static_cast<BYTE>(sampling);
  p.bChannelOrder = blue_first ? JPEG_ORDER_BLUE_FIRST : 0;
  return p;
}

Planes ReferencePlanes(const Picture& seen, int sampling) {
  const int mcu_w = sampling == JPEG_SAMPLING_444 ? 8 : 16;
  const int mcu_h = sampling == JPEG_SAMPLING_420 ? 16 : 8;
  const int w = (seen.width + mcu_w - 1) / mcu_w * mcu_w;
  const int h = (seen.height + mcu_h - 1) / mcu_h * mcu_h;
  std::vector<BYTE> full[3];
  for (auto& f : full) f.resize(size_t(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Coordinates past the edge repeat the last column or row, which fills the padding: 17x9
      // grows to 32x16 with 16x16 MCUs.
      const int sx = std::min(x, seen.width - 1), sy = std::min(y, seen.height - 1);
      const BYTE* px = &seen.pixels[(size_t(sy) * seen.width + sx) * 3];
      const int r = px[0], g = px[1], b = px[2];
      const size_t i = size_t(y) * w + x;
      // The weights add up to 256 and 128 rounds the shift, so white stays 255. The chroma weights
      // add up to 0, so greys give 128. Pure blue reaches 256 in Cb, which is why the clamp is
      // needed.
      full[0][i] = static_cast<BYTE>(std::clamp((77 * r + 150 * g + 29 * b + 128) >> 8, 0, 255));
      full[1][i] =
          static_cast<BYTE>(std::clamp(((128 * b - 43 * r - 85 * g + 128) >> 8) + 128, 0, 255));
      full[2][i] =
          static_cast<BYTE>(std::clamp(((128 * r - 107 * g - 21 * b + 128) >> 8) + 128, 0, 255));
    }
  }
  const int fx = mcu_w / 8, fy = mcu_h / 8;
  Planes planes{{w, w / fx, w / fx}, {h, h / fy, h / fy}, {full[0], {}, {}}};
  for (int c = 1; c <= 2; ++c) {
    const int cw = planes.width[c], ch = planes.height[c];
    planes.plane[c].resize(size_t(cw) * ch);
    for (int y = 0; y < ch; ++y) {
      for (int x = 0; x < cw; ++x) {
        int sum = 0;
        for (int dy = 0; dy < fy; ++dy) {
          for (int dx = 0; dx < fx; ++dx) sum += full[c][size_t(y * fy + dy) * w + x * fx + dx];
        }
        // The mean is cut down, not rounded: 100, 101, 101 and 101 add up to 403 and give 100. The
        // padded size is a multiple of the box, so each box is full.
        planes.plane[c][size_t(y) * cw + x] = static_cast<BYTE>(sum / (fx * fy));
      }
    }
  }
  return planes;
}

}  // namespace jpegtest
