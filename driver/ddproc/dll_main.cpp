// Entry point of VORMEX_D.DLL: process attach prepares the module state,
// process detach releases it; thread calls do nothing. Attach always succeeds.
#include <plat/kernel.h>
#include <vx/export.h>

#include <ddproc/module_state.h>

VX_EXPORT BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_ATTACH) vx::ddproc::ProcessAttach(instance);
  else if (reason == DLL_PROCESS_DETACH) vx::ddproc::ProcessDetach();
  return TRUE;
}
