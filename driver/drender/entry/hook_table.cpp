// The hook table in the order the host reads it.
#include <cstring>

#include "brush/realized_brush.h"
#include "entry/pending_hooks.h"
#include "hooks/drawing_hooks.h"
#include "entry/renderer_entry.h"
#include "escape/escapes.h"
#include "job/job_hooks.h"
#include "surface/surface_hooks.h"
#include "text/font_hooks.h"

namespace {

// Pairs each hook's index with its function and hands the table to the host through CopyHookTable,
// which copies the whole array or nothing. Fn casts the differently typed hooks to the one PFN
// type the table holds, so the compiler no longer checks their signatures: each function must
// match what its index promises.
template <typename Hook>
PFN Fn(Hook hook) {
  return reinterpret_cast<PFN>(hook);
}

// A row too many fails to compile, but a missing one leaves a zeroed entry at the end, so change
// kHookCount in step with the rows.
const DRVFN kDdiFunctionTable[kHookCount] = {
    {INDEX_DrvDisableDriver, Fn(DrvDisableDriver)},
    {INDEX_DrvEnablePDEV, Fn(DrvEnablePDEV)},
    {INDEX_DrvResetPDEV, Fn(DrvResetPDEV)},
    {INDEX_DrvCompletePDEV, Fn(DrvCompletePDEV)},
    {INDEX_DrvDisablePDEV, Fn(DrvDisablePDEV)},
    {INDEX_DrvEnableSurface, Fn(DrvEnableSurface)},
    {INDEX_DrvDisableSurface, Fn(DrvDisableSurface)},
    {INDEX_DrvBitBlt, Fn(DrvBitBlt)},
    {INDEX_DrvStretchBlt, Fn(DrvStretchBlt)},
    {INDEX_DrvCopyBits, Fn(DrvCopyBits)},
    {INDEX_DrvGradientFill, Fn(DrvGradientFill)},
    {INDEX_DrvStretchBltROP, Fn(DrvStretchBltROP)},
    {INDEX_DrvTextOut, Fn(DrvTextOut)},
    {INDEX_DrvGetGlyphMode, Fn(DrvGetGlyphMode)},
    {INDEX_DrvRealizeBrush, Fn(DrvRealizeBrush)},
    {INDEX_DrvPaint, Fn(DrvPaint)},
    {INDEX_DrvFillPath, Fn(DrvFillPath)},
    {INDEX_DrvStrokeAndFillPath, Fn(DrvStrokeAndFillPath)},
    {INDEX_DrvLineTo, Fn(DrvLineTo)},
    {INDEX_DrvStrokePath, Fn(DrvStrokePath)},
    {INDEX_DrvStartDoc, Fn(DrvStartDoc)},
    {INDEX_DrvStartPage, Fn(DrvStartPage)},
    {INDEX_DrvSendPage, Fn(DrvSendPage)},
    {INDEX_DrvEndDoc, Fn(DrvEndDoc)},
    {INDEX_DrvStartBanding, Fn(DrvStartBanding)},
    {INDEX_DrvNextBand, Fn(DrvNextBand)},
    {INDEX_DrvQueryFont, Fn(DrvQueryFont)},
    {INDEX_DrvQueryFontTree, Fn(DrvQueryFontTree)},
    {INDEX_DrvQueryFontData, Fn(DrvQueryFontData)},
    {INDEX_DrvDestroyFont, Fn(DrvDestroyFont)},
    {INDEX_DrvQueryTrueTypeOutline, Fn(DrvQueryTrueTypeOutline)},
    {INDEX_DrvEscape, Fn(DrvEscape)},
};
// 32 entries of 16 bytes: an index padded to 8 and an 8-byte pointer. A build with 4-byte pointers
// stops here.
static_assert(sizeof(kDdiFunctionTable) == 512);

}  // namespace

// The count is in entries, not bytes. The null test comes first, so a call that only asks for the
// size may pass 0.
ULONG CopyHookTable(DRVFN* table, ULONG count) {
  if (table == nullptr) return kHookCount;
  if (count < kHookCount) {
    SetLastError(ERROR_BAD_DRIVER_LEVEL);
    return 0;
  }
  std::memcpy(table, kDdiFunctionTable, sizeof kDdiFunctionTable);
  return kHookCount;
}
