// Entry point of VORMEX_F.DLL: keeps the module handle the font list reads from.
#include <plat/kernel.h>
#include <vx/export.h>

#include "xl_font_list.h"

VX_EXPORT BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_ATTACH) vx::rindfnt::g_module = instance;
  return TRUE;
}
