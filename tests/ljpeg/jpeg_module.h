// VORMEX_J.DLL loaded from the driver directory with its export bound by name,
// and small helpers that run it the way the renderer does.
#pragma once

#include <vx/jpeg_encode.h>

#include <vector>

namespace jpegtest {

// The bound export (loaded once for the test program).
PFN_Jpeg_EncodeStart EncodeStart();

struct EncodeResult {
  WORD status;
  DWORD length;              // the record's output length after the call
  std::vector<BYTE> stream;  // the first `length` bytes of the output
};

// Mode 0 on `params` (cbOutput is overwritten).
EncodeResult Measure(JpegEncodeParams params);
// Mode 1 into a heap buffer of exactly `capacity` bytes, so that the sanitizer
// sees any write past it.
EncodeResult EncodeInto(JpegEncodeParams params, DWORD capacity);
// Mode 0, then mode 1 with a buffer of the measured size; fails the test when
// either fails or the lengths differ.
std::vector<BYTE> MeasureAndEncode(const JpegEncodeParams& params);

}  // namespace jpegtest
