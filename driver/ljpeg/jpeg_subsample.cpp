// Chroma subsampling (`Jpeg_SubsampleMcu`): turns the Y, Cb and Cr planes of one
// MCU into its blocks in coding order: the Y blocks left to right and top to
// bottom, then one Cb and one Cr block.
//
//   4:2:0 (16 x 16): four Y quarters; each chroma sample is the sum of a 2 x 2
//                    square divided by 4;
//   4:2:2 (16 x 8):  two Y halves; each chroma sample is the sum of a
//                    horizontal pair divided by 2;
//   4:4:4 (8 x 8):   the planes as they are.
// Variant: plain box averages truncated toward zero, no rounding bias and no
// smoothing, so every sample follows from its own square alone.
//
// Overflow budget: a sum of four 8-bit samples fits easily in an int.
#include "jpeg_subsample.h"

#include <cstring>

namespace vx::jpeg {
namespace {

// Copies the 8 x 8 block at (x, y) of a plane `width` samples wide.
void CopyBlock(const BYTE* plane, int width, int x, int y, BYTE* block) {
  for (int r = 0; r < 8; ++r) std::memcpy(block + 8 * r, plane + (y + r) * width + x, 8);
}

void Subsample420(JpegMcuBuffer* mcu) {
  for (int i = 0; i < 4; ++i)
    CopyBlock(mcu->planes[0], 16, (i & 1) * 8, (i >> 1) * 8, mcu->blocks[i]);
  for (int c = 1; c <= 2; ++c) {
    const BYTE* p = mcu->planes[c];
    BYTE* block = mcu->blocks[3 + c];
    for (int r = 0; r < 8; ++r) {
      const BYTE* top = p + 2 * r * 16;
      const BYTE* bottom = top + 16;
      for (int x = 0; x < 8; ++x) {
        block[8 * r + x] = static_cast<BYTE>(
            (top[2 * x] + top[2 * x + 1] + bottom[2 * x] + bottom[2 * x + 1]) / 4);
      }
    }
  }
}

void Subsample422(JpegMcuBuffer* mcu) {
  CopyBlock(mcu->planes[0], 16, 0, 0, mcu->blocks[0]);
  CopyBlock(mcu->planes[0], 16, 8, 0, mcu->blocks[1]);
  for (int c = 1; c <= 2; ++c) {
    const BYTE* p = mcu->planes[c];
    BYTE* block = mcu->blocks[1 + c];
    for (int r = 0; r < 8; ++r) {
      for (int x = 0; x < 8; ++x) {
        block[8 * r + x] = static_cast<BYTE>((p[16 * r + 2 * x] + p[16 * r + 2 * x + 1]) / 2);
      }
    }
  }
}

void Subsample444(JpegMcuBuffer* mcu) {
  for (int c = 0; c < 3; ++c) std::memcpy(mcu->blocks[c], mcu->planes[c], 64);
}

}  // namespace

JpegSubsampleFn SelectSubsample(int sampling) {
  switch (sampling) {
    case JPEG_SAMPLING_420:
      return Subsample420;
    case JPEG_SAMPLING_422:
      return Subsample422;
    default:
      return Subsample444;
  }
}

}  // namespace vx::jpeg
