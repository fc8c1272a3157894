// Entry point of VORMEX_X.DLL. Attach keeps the module handle (its folder
// holds the data files), reads the credential keys installed beside it and
// takes the module's reference on the device model; detach gives it back.
// A missing data file leaves the model unloaded: a device state created later
// tries again, and attach itself always succeeds.
#include <plat/kernel.h>
#include <vx/credential_key_file.h>
#include <vx/export.h>

#include "model/renderer_model.h"

namespace {
bool g_model_held = false;
}

VX_EXPORT BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_ATTACH) {
    SetRendererModule(instance);
    vx::InitCredentialKeys(instance);
    g_model_held = LoadModelDatabase() != FALSE;
  } else if (reason == DLL_PROCESS_DETACH && g_model_held) {
    ReleaseModelDatabase();
    g_model_held = false;
  }
  return TRUE;
}
