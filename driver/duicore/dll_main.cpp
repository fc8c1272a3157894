// Entry point of VORMEX_C.DLL: attach keeps the module handle, reads the
// credential keys installed beside the module and the module-wide data of the
// device description; detach frees them and the cached VORMEX_U.
#include <plat/kernel.h>
#include <vx/export.h>

#include <duicore/module.h>

VX_EXPORT BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) vx::duicore::ProcessAttach(instance);
  if (reason == DLL_PROCESS_DETACH) vx::duicore::ProcessDetach();
  return TRUE;
}
