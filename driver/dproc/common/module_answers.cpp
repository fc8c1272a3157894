// The default input paper keyword and the registry vendor name, as the
// printer interface and the rendering core ask for them.
#include <cstring>

#include <vx/colour_lists.h>
#include <vx/default_paper.h>
#include <dproc/module_answers.h>

namespace vx::dproc {

DWORD GetDefaultInPaperKey(LPSTR buffer, DWORD capacity) {
  CHAR keyword[kPaperKeywordCapacity];
  GetDefaultPaperKeyword(ModuleDeviceModel(), keyword);
  const DWORD length = DWORD(std::strlen(keyword));
  if (buffer != nullptr && capacity != 0) {
    const DWORD n = length < capacity - 1 ? length : capacity - 1;
    std::memcpy(buffer, keyword, n);
    buffer[n] = 0;
    buffer[capacity - 1] = 0;
  }
  return length + 1;
}

void GetCompanyName(LPWSTR buffer, DWORD capacity) {
  if (buffer == nullptr || capacity == 0) return;
  std::memset(buffer, 0, capacity * sizeof(WCHAR));
  const WCHAR* vendor = ModuleDeviceSettings().vendorName;
  for (DWORD i = 0; i + 1 < capacity && i < 255 && vendor[i] != 0; ++i) buffer[i] = vendor[i];
}

}  // namespace vx::dproc
