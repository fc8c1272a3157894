// Hooks of the table whose work comes with the escapes. Until then the
// escape refuses a foreign PDEV as its own work will and otherwise answers 0.
#pragma once

#include <plat/winddi.h>
#include <vx/pdev.h>

ULONG DrvEscape(SURFOBJ* surface, ULONG escape, ULONG in_size, PVOID in, ULONG out_size, PVOID out);
