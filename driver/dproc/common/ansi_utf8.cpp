// ANSI code-page text to UTF-8 through UTF-16.
#include <vector>

#include <plat/codepage.h>

#include <dproc/ui_helpers.h>

namespace vx::dproc {

BOOL AnsiToUtf8(int length, LPSTR destination, int capacity, LPCSTR source) {
  if (destination == nullptr || capacity <= 0 || source == nullptr || length < 0) return FALSE;
  std::vector<WCHAR> wide;
  try {
    wide.resize(size_t(length) + 1);
  } catch (...) {
    return FALSE;
  }
  const int units = MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, source, length, wide.data(), length + 1);
  if (units <= 0) return TRUE;
  // Room for the NUL is kept; no room at all would turn the call into a size query.
  if (capacity - 1 <= 0) return FALSE;
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.data(), units, destination, capacity - 1, nullptr, nullptr);
  if (bytes <= 0) return FALSE;
  destination[bytes] = 0;
  return TRUE;
}

}  // namespace vx::dproc
