// Chroma subsampling of a fetched colour MCU (`Jpeg_SubsampleMcu`).
#pragma once

#include "jpeg_state.h"

namespace vx::jpeg {

// The step for a sampling code (JPEG_SAMPLING_*).
JpegSubsampleFn SelectSubsample(int sampling);

}  // namespace vx::jpeg
