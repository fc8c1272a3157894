// Display texts of the device description, cut to their destination.
#include <vx/display_text.h>

namespace vx {

bool ReadDisplayText(VpdFile* file, DWORD offset, LPWSTR out, DWORD capacity) {
  if (file == nullptr || out == nullptr || capacity == 0 || offset == 0) return false;
  // An empty text writes nothing; any other writes only its units and the NUL.
  return VpdCopyNonEmptyWideText(file, offset, out, capacity < kVpdTextCapacity ? capacity : kVpdTextCapacity) != 0;
}

}  // namespace vx
