// Display texts of the device description, cut to their destination.
#include <cstring>

#include <vx/display_text.h>

namespace vx {

bool ReadDisplayText(VpdFile* file, DWORD offset, LPWSTR out, DWORD capacity) {
  if (file == nullptr || out == nullptr || capacity == 0 || offset == 0) return false;
  WCHAR text[kVpdTextCapacity];  // the reader zeroes what it does not fill
  VpdReadShortWideText(file, offset, text, capacity < kVpdTextCapacity ? capacity : kVpdTextCapacity);
  if (text[0] == 0) return false;
  DWORD length = 0;
  while (text[length] != 0) ++length;
  std::memcpy(out, text, (length + 1) * sizeof(WCHAR));
  return true;
}

}  // namespace vx
