// Graphics-state operators that go through the PDEV's state cache
// (PdevXLState): a value is written only when it differs from what was last
// sent, and the cache's unknown values never equal a request.
#pragma once

#include <vx/pdev.h>

// Written every time.
void WriteXLSetPaintTxMode(PDEV* pdev, BYTE mode);
void WriteXLSetSourceTxMode(PDEV* pdev, BYTE mode);
void WriteXLSetROP(PDEV* pdev, BYTE rop);
// Written when it differs from the cached fill mode.
void WriteXLSetFillMode(PDEV* pdev, BYTE mode);
// The state every drawing call needs before it paints: opaque transfer
// modes and the ROP, each only when the cache holds another value.
void UpdateXLRop(PDEV* pdev, DWORD rop3);
