// The stream as a whole: markers and segments around the scan.
#pragma once

#include "jpeg_state.h"

namespace vx::jpeg {

// Writes SOI, APP0, DHT, DQT, SOF0, SOS with the scan, and EOI into the
// state's output stream. A failing step stops the stream and adds its status
// bit; false then.
bool WriteJpegStream(JpegEncoderState& state);

}  // namespace vx::jpeg
