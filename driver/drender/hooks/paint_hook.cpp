// DrvPaint: the area of the clip filled with the brush, as one Rectangle
// for a trivial or rectangular clip, or one per rectangle of a complex clip.
#include <vx/pclxl_vocabulary.h>

#include "brush/brush_select.h"
#include "clip/clip_object.h"
#include "hooks/drawing_hooks.h"
#include "path/path_operators.h"
#include "state/state_operators.h"

namespace {

// Rectangles taken from the clip per enumeration.
constexpr ULONG kPaintBatch = 20;

struct RectBatch {
  ULONG c;
  RECTL arcl[kPaintBatch];
};

void PaintRect(PDEV* pdev, const RECTL& r) {
  WriteXLRectangle(pdev, SHORT(r.left), SHORT(r.top), SHORT(r.right), SHORT(r.bottom));
}

}  // namespace

BOOL DrvPaint(SURFOBJ* surface, CLIPOBJ* clip, BRUSHOBJ* brush, POINTL*, MIX mix) {
  bool discarded = false;
  PDEV* pdev = BeginDrawingCall(surface, &discarded);
  if (pdev == nullptr) return FALSE;
  if (discarded) return TRUE;
  if (!WriteXLClip(pdev, clip)) return FALSE;
  IsSimpleBrush(pdev, brush);
  SelectXLBrush(pdev, brush, 0);
  UpdateXLRop(pdev, RopOfMix(mix));
  SelectXLPen(pdev, nullptr, nullptr, nullptr, 0);
  WriteXLSetFillMode(pdev, xlenum::eNonZeroWinding);
  if (clip == nullptr) return TRUE;
  if (clip->iDComplexity != DC_COMPLEX) {
    PaintRect(pdev, clip->rclBounds);
    return TRUE;
  }
  CLIPOBJ_cEnumStart(clip, FALSE, CT_RECTANGLES, CD_ANY, 0);
  BOOL more = TRUE;
  while (more) {
    RectBatch batch{};
    more = CLIPOBJ_bEnum(clip, sizeof batch, reinterpret_cast<ULONG*>(&batch));
    for (ULONG i = 0; i < batch.c && i < kPaintBatch; ++i) PaintRect(pdev, batch.arcl[i]);
  }
  return TRUE;
}
