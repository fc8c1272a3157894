// Opening a web address or file through the shell.
#include <plat/shellapi.h>

#include <dproc/ui_helpers.h>

namespace vx::dproc {

BOOL OpenUrl(HWND window, LPCWSTR address) {
  if (address == nullptr) return FALSE;
  // No directory: the shell starts in the process's current directory.
  const HINSTANCE result = ShellExecuteW(window, u"open", address, nullptr, nullptr, SW_SHOWNORMAL);
  return reinterpret_cast<INT_PTR>(result) > 32 ? TRUE : FALSE;
}

}  // namespace vx::dproc
