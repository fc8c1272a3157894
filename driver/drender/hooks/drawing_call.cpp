// What every drawing hook does first, and the small helpers they share.
#include <utility>

#include "brush/realized_brush.h"
#include "entry/renderer_entry.h"
#include "hooks/drawing_hooks.h"
#include "support/mix_rop3.h"

PDEV* BeginDrawingCall(SURFOBJ* surface, bool* discarded) {
  PDEV* pdev = PdevOfSurface(surface);
  if (pdev == nullptr) return nullptr;
  // Set for a discarded job too. DrvBitBlt reads this flag before calling here, since afterwards
  // it could not tell a page's first drawing call.
  pdev->bDrawingStarted = TRUE;
  *discarded = pdev->dwDiscardJob != 0;
  return pdev;
}

// The ROP byte sits in bits 16 to 23 of a ROP3 code: 0x00F00021 gives 0xF0.
BYTE RopOfMix(MIX mix) { return BYTE(MixToRop3(mix & 0xFF) >> 16); }

int IsSimpleBrush(PDEV*, BRUSHOBJ* brush) {
  if (brush == nullptr) return 0;
  if (brush->iSolidColor != 0xFFFFFFFF && brush->pvRbrush == nullptr) return 1;
  const RealizedBrush* realized = RealizedOf(brush);
  if (realized == nullptr) return 1;
  if (realized->bValid == 0) return 0;
  return realized->nKind == RBRUSH_SOLID || realized->nKind == RBRUSH_HATCH || realized->nKind == RBRUSH_PATTERN;
}

// Edges from 10 to 4 become 4 to 10 and set the axis's flag; equal edges set none.
ULONG NormaliseRect(RECTL* rect) {
  ULONG flags = 0;
  if (rect->left > rect->right) {
    std::swap(rect->left, rect->right);
    flags |= MIRROR_LEFT_RIGHT;
  }
  if (rect->top > rect->bottom) {
    std::swap(rect->top, rect->bottom);
    flags |= MIRROR_TOP_BOTTOM;
  }
  return flags;
}
