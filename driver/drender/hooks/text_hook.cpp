// DrvTextOut: text drawn by the text output engine.
#include "hooks/drawing_hooks.h"

// Passes text for one of the driver's own surfaces to XLTextOut, reports success without drawing
// when BeginDrawingCall marks the call discarded, and gives a surface without a PDEV to
// EngTextOut.
BOOL DrvTextOut(SURFOBJ* surface, STROBJ* text, FONTOBJ* font, CLIPOBJ* clip, RECTL* extra, RECTL* opaque,
                BRUSHOBJ* fore, BRUSHOBJ* back, POINTL* origin, MIX mix) {
  bool discarded = false;
  PDEV* pdev = BeginDrawingCall(surface, &discarded);
  if (pdev == nullptr) return EngTextOut(surface, text, font, clip, extra, opaque, fore, back, origin, mix);
  if (discarded) return TRUE;
  return XLTextOut(pdev, surface, text, font, clip, extra, opaque, fore, back, origin, mix);
}
