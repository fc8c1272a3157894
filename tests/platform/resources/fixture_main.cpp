// Entry point of the test resource module.
#include <plat/kernel.h>
#include <vx/export.h>

VX_EXPORT BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) { return TRUE; }
