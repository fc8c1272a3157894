// Entry points of VORMEX_X.DLL. Attach keeps the module handle (its folder
// holds the data files), reads the credential keys installed beside it and
// takes the module's reference on the device model, whose build loads the
// VORMEX_U beside it and keeps it for the renderer's later uses; without a
// model the module refuses to load. Detach frees that VORMEX_U and gives the
// reference back. The host reads the graphics hooks through
// QueryFunctionTblPtr.
#include <plat/kernel.h>
#include <vx/credential_key_file.h>
#include <vx/export.h>

#include "entry/renderer_entry.h"
#include "model/renderer_model.h"
#include "model/settings_core_module.h"

VX_EXPORT BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    SetRendererModule(instance);
    vx::InitCredentialKeys(instance);
    return LoadModelDatabase();
  }
  if (reason == DLL_PROCESS_DETACH) {
    ReleaseSettingsCoreModule();
    ReleaseModelDatabase();
  }
  return TRUE;
}

VX_EXPORT ULONG QueryFunctionTblPtr(DRVFN* table, ULONG count) { return CopyHookTable(table, count); }
