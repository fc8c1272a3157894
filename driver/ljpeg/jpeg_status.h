// `JpegStatus`, the module's one status word. Every call of Jpeg_EncodeStart
// resets it to JPEG_STATUS_BASE; a failed parameter check stores its code; each
// failing step of the encoding ORs its bit (JPEG_FAIL_*) into it. It is shared
// by every caller in the process, as the interface promises; the word is atomic
// so that two callers at once only mix bits and never tear it.
#pragma once

#include <vx/jpeg_encode.h>

namespace vx::jpeg {

void ResetStatus();             // JPEG_STATUS_BASE
void SetStatus(WORD code);      // a parameter check's code
void AddStatusBits(WORD bits);  // a failing step's bit
WORD CurrentStatus();

}  // namespace vx::jpeg
