// Encoder set-up (`Jpeg_EncodeImage`, `Jpeg_MeasureSize`): the state of one call
// from the checked parameters: components and MCU size by depth and sampling,
// the source stride, the fetch and subsampling steps, the streams. The state
// and every table live on this call's stack.
#include "jpeg_encoder.h"

#include "jpeg_fetch.h"
#include "jpeg_segments.h"
#include "jpeg_state.h"
#include "jpeg_subsample.h"

namespace vx::jpeg {
namespace {

void SetUpComponents(JpegEncoderState& s, int sampling) {
  if (s.component_count == 1) {
    s.mcu_width = s.mcu_height = 8;
    s.components[0] = JpegComponent{1, 1, 1, 0, 0};
    return;
  }
  s.mcu_width = sampling == JPEG_SAMPLING_444 ? 8 : 16;
  s.mcu_height = sampling == JPEG_SAMPLING_420 ? 16 : 8;
  s.components[0] = JpegComponent{1, static_cast<BYTE>(s.mcu_width / 8),
                                  static_cast<BYTE>(s.mcu_height / 8), 0, 0};
  s.components[1] = JpegComponent{2, 1, 1, 1, 0};
  s.components[2] = JpegComponent{3, 1, 1, 1, 0};
}

DWORD Encode(const JpegEncodeParams& p, int mode, const JpegByteStream& out) {
  JpegEncoderState s{};
  const int bits = p.wBitsPerPixel;
  s.quality = p.bQuality;
  s.mode = mode;
  s.fetch = SelectFetch(bits);
  s.convert = bits == 8 ? nullptr : SelectConvertRows(bits, p.bChannelOrder == JPEG_ORDER_BLUE_FIRST);
  s.in = JpegInputStream{p.pbPixels, p.cbPixels};
  s.out = out;
  s.out.big_endian = true;
  s.width = p.dwWidth;
  s.height = p.dwHeight;
  s.bytes_per_pixel = bits / 8;
  s.stride = (p.dwWidth * bits + 31) / 8 & ~3u;
  s.component_count = bits == 8 ? 1 : 3;
  SetUpComponents(s, p.bSampling);
  s.subsample = s.component_count == 1 ? nullptr : SelectSubsample(p.bSampling);
  s.mcus_per_row = (s.width + s.mcu_width - 1) / s.mcu_width;
  s.mcu_rows = (s.height + s.mcu_height - 1) / s.mcu_height;
  s.total_mcus = static_cast<ULONGLONG>(s.mcus_per_row) * s.mcu_rows;
  return WriteJpegStream(s) ? s.out.position : 0;
}

}  // namespace

DWORD EncodeImage(const JpegEncodeParams& p) {
  return Encode(p, JPEG_MODE_ENCODE, WritingStream(p.pbOutput, p.cbOutput));
}

DWORD MeasureSize(const JpegEncodeParams& p) {
  return Encode(p, JPEG_MODE_MEASURE, CountingStream());
}

}  // namespace vx::jpeg
