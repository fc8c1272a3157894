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
// modes and the ROP, each only when the cache holds another value. After
// WriteXLScreenTxModes in the same drawing call the transfer modes are left
// transparent (and the mark cleared), so the screen's own fill keeps them;
// the next drawing call makes them opaque again.
void UpdateXLRop(PDEV* pdev, DWORD rop3);
// The watermark screen's transparent paint and source transfer modes,
// written and recorded in the cache, with the current drawing call marked.
void WriteXLScreenTxModes(PDEV* pdev);

// Written when it differs from the cached width.
void WriteXLSetPenWidth(PDEV* pdev, WORD width);
// A dash array of `count` values, or a solid line for count -1; written on
// change only. No values with a count other than -1 writes nothing.
void WriteXLSetLineDash(PDEV* pdev, const SHORT* values, SHORT count);
// The dash of a GDI pen style (1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot) in
// 1/600 inch at the PDEV's resolution, the caller's values when it gives
// some, a solid line for any other style.
void WriteXLDashStyle(PDEV* pdev, LONG style, const SHORT* values, SHORT count);
// SetCursor; a coordinate below -32768 is reached with SetCursor to -32768
// and a SetCursorRel of the rest.
void WriteXLSetCursor(PDEV* pdev, LONG x, LONG y);
