// The scan: every MCU of the image, transformed, quantised and coded.
#pragma once

#include "jpeg_state.h"

namespace vx::jpeg {

// Codes all MCUs after the SOS header and flushes the pending bits. False when
// a fetch, a block or the flush fails (the caller adds the scan's status bit).
bool EncodeMcus(JpegEncoderState& state);

}  // namespace vx::jpeg
