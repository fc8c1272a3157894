// Display texts of the device description, cut to their destination.
#include <vx/display_text.h>

namespace vx {

bool ReadDisplayText(VpdFile* file, DWORD offset, LPWSTR out, DWORD capacity) {
  if (file == nullptr || out == nullptr || capacity == 0 || offset == 0) return false;
  // Written to `out` only when the text has a unit; at most a text's length.
  return VpdCopyNonEmptyWideText(file, offset, out, capacity < kVpdTextCapacity ? capacity : kVpdTextCapacity) != 0;
}

}  // namespace vx
