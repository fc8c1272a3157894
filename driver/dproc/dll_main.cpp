// Entry point of VORMEX_U.DLL.
#include <plat/kernel.h>
#include <vx/export.h>

VX_EXPORT BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  return TRUE;
}
