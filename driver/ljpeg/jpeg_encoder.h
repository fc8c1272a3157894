// One encoding of a checked parameter record.
#pragma once

#include <vx/jpeg_encode.h>

namespace vx::jpeg {

// Encodes into the record's output buffer within its capacity (`Jpeg_EncodeImage`);
// the bytes written, or 0 on failure.
DWORD EncodeImage(const JpegEncodeParams& params);
// Runs the same encoder against the counting stream (`Jpeg_MeasureSize`); the
// stream size, or 0 on failure.
DWORD MeasureSize(const JpegEncodeParams& params);

}  // namespace vx::jpeg
