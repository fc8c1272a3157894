// Entry point of VORMEX_S.DLL, a module of resources only: it keeps its handle.
#include <plat/kernel.h>
#include <vx/export.h>

namespace {
HINSTANCE g_module = nullptr;
}  // namespace

VX_EXPORT BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_ATTACH) g_module = instance;
  return TRUE;
}
