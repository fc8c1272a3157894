// `Jpeg_EncodeStart`, the module's one export: resets the status word, checks
// the parameters in their fixed order, then measures (mode 0) or encodes
// (mode 1). Parameter errors leave the record's output length untouched;
// encoding failures set it to 0 and return the status word.
#include <vx/export.h>
#include <vx/jpeg_encode.h>

#include "jpeg_encoder.h"
#include "jpeg_status.h"

namespace vx::jpeg {
namespace {

// The parameter checks, in order; 0 when the record may be encoded. Width and
// height above 65,535 cannot be written in the 16-bit fields of SOF0, so they
// are refused with the dimension code rather than producing a corrupt stream.
WORD CheckParams(const JpegEncodeParams& p, BYTE mode) {
  if (p.dwWidth == 0 || p.dwHeight == 0 || p.dwWidth > JPEG_ENCODE_MAX_DIMENSION ||
      p.dwHeight > JPEG_ENCODE_MAX_DIMENSION) {
    return JPEG_STATUS_BAD_DIMENSION;
  }
  if (p.bQuality == 0 || p.bQuality > 100) return JPEG_STATUS_BAD_PARAMETER;
  if (p.bSampling > JPEG_SAMPLING_444) return JPEG_STATUS_BAD_PARAMETER;
  const WORD bits = p.wBitsPerPixel;
  if (bits != 8 && bits != 16 && bits != 24 && bits != 32) return JPEG_STATUS_BAD_DEPTH;
  if (mode != JPEG_MODE_MEASURE && mode != JPEG_MODE_ENCODE) return JPEG_STATUS_BAD_PARAMETER;
  return JPEG_STATUS_OK;
}

}  // namespace
}  // namespace vx::jpeg

VX_EXPORT WORD Jpeg_EncodeStart(JpegEncodeParams* params, BYTE mode) {
  using namespace vx::jpeg;
  ResetStatus();
  if (params == nullptr) {
    SetStatus(JPEG_STATUS_BAD_PARAMETER);
    return JPEG_STATUS_BAD_PARAMETER;
  }
  if (const WORD code = CheckParams(*params, mode); code != JPEG_STATUS_OK) {
    SetStatus(code);
    return code;
  }
  const DWORD length = mode == JPEG_MODE_MEASURE ? MeasureSize(*params) : EncodeImage(*params);
  params->cbOutput = length;
  return length != 0 ? JPEG_STATUS_OK : CurrentStatus();
}
