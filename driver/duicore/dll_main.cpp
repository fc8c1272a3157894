// Entry point of VORMEX_C.DLL. Attach reads the credential keys installed
// beside the module, so that stored credentials can be enciphered; the rest of
// the printer interface's start-up comes with its entry points.
#include <plat/kernel.h>
#include <vx/credential_key_file.h>
#include <vx/export.h>

VX_EXPORT BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_ATTACH) vx::InitCredentialKeys(instance);
  return TRUE;
}
