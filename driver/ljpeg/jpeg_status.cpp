// The module-wide status word (see jpeg_status.h).
#include "jpeg_status.h"

#include <atomic>

namespace vx::jpeg {
namespace {
// Keeps one process-wide word that callers replace outright or OR bits into; relaxed ordering
// suffices because no other data is published through the word.
std::atomic<WORD> JpegStatus{JPEG_STATUS_BASE};
}  // namespace

void ResetStatus() { JpegStatus.store(JPEG_STATUS_BASE, std::memory_order_relaxed); }
void SetStatus(WORD code) { JpegStatus.store(code, std::memory_order_relaxed); }
void AddStatusBits(WORD bits) { JpegStatus.fetch_or(bits, std::memory_order_relaxed); }
WORD CurrentStatus() { return JpegStatus.load(std::memory_order_relaxed); }

}  // namespace vx::jpeg
