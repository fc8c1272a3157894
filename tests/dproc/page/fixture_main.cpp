// Entry point of the dialog-template fixture module.
#include <plat/kernel.h>
#include <vx/export.h>

VX_EXPORT BOOL DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
