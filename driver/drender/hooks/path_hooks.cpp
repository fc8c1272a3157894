// The hooks that draw lines and paths: DrvLineTo, DrvStrokePath,
// DrvFillPath, DrvStrokeAndFillPath. Each writes its clip, brush, ROP, pen
// and fill mode, then NewPath, the geometry and PaintPath.
#include <plat/wingdi.h>
#include <vx/device_model.h>
#include <vx/pclxl_vocabulary.h>

#include "brush/brush_select.h"
#include "clip/clip_object.h"
#include "hooks/drawing_hooks.h"
#include "path/path_object.h"
#include "path/path_operators.h"
#include "state/state_operators.h"

namespace {

// The ROP a watermark drawn as a background screen paints with on models
// that draw it as a solid fill: the screen's pattern ANDed into the page.
constexpr BYTE kWatermarkScreenRop = 0xA8;

// A surface of another driver: FALSE, as the engine has no such routine.
BOOL Refused() { return FALSE; }

BYTE FillRop(const PDEV* pdev, MIX mix) {
  const DeviceModel* model = ModuleDeviceModel();
  if (model != nullptr && model->nWatermarkDrawType == 2 && pdev->bWatermarkDrawing &&
      pdev->DevMode.devmode.oem.WmkInfo.bBkGrnd)
    return kWatermarkScreenRop;
  return RopOfMix(mix);
}

BYTE FillMode(FLONG options) { return options & FP_ALTERNATEMODE ? xlenum::eEvenOdd : xlenum::eNonZeroWinding; }

void PaintPath(PDEV* pdev, PATHOBJ* path) {
  WriteXLNewPath(pdev);
  WriteXLPath(pdev, path, FALSE);
  WriteXLPaintPath(pdev);
}

}  // namespace

BOOL DrvLineTo(SURFOBJ* surface, CLIPOBJ* clip, BRUSHOBJ* brush, LONG x1, LONG y1, LONG x2, LONG y2, RECTL*,
               MIX mix) {
  bool discarded = false;
  PDEV* pdev = BeginDrawingCall(surface, &discarded);
  if (pdev == nullptr) return Refused();
  if (discarded) return TRUE;
  if (!WriteXLClip(pdev, clip)) return FALSE;
  SelectXLBrush(pdev, nullptr, 0);
  UpdateXLRop(pdev, RopOfMix(mix));
  LINEATTRS line{};
  line.fl = LA_ALTERNATE;
  line.iJoin = JOIN_BEVEL;
  line.iEndCap = ENDCAP_BUTT;
  line.elWidth.l = 1;
  SelectXLPen(pdev, &line, brush, nullptr, 0);
  WriteXLSetFillMode(pdev, xlenum::eNonZeroWinding);
  WriteXLNewPath(pdev);
  WriteXLSetCursor(pdev, x1, y1);
  const POINTS end{SHORT(x2), SHORT(y2)};
  WriteXLLinePath(pdev, 1, &end);
  WriteXLPaintPath(pdev);
  return TRUE;
}

BOOL DrvStrokePath(SURFOBJ* surface, PATHOBJ* path, CLIPOBJ* clip, XFORMOBJ* xform, BRUSHOBJ* brush, POINTL*,
                   LINEATTRS* line, MIX mix) {
  bool discarded = false;
  PDEV* pdev = BeginDrawingCall(surface, &discarded);
  if (pdev == nullptr) return Refused();
  if (discarded) return TRUE;
  if (!WriteXLClip(pdev, clip)) return FALSE;
  IsSimpleBrush(pdev, brush);
  SelectXLBrush(pdev, nullptr, 0);
  UpdateXLRop(pdev, RopOfMix(mix));
  SelectXLPen(pdev, line, brush, xform, 0);
  WriteXLSetFillMode(pdev, xlenum::eNonZeroWinding);
  PaintPath(pdev, path);
  return TRUE;
}

BOOL DrvFillPath(SURFOBJ* surface, PATHOBJ* path, CLIPOBJ* clip, BRUSHOBJ* brush, POINTL*, MIX mix,
                 FLONG options) {
  bool discarded = false;
  PDEV* pdev = BeginDrawingCall(surface, &discarded);
  if (pdev == nullptr) return Refused();
  if (discarded) return TRUE;
  if (!WriteXLClip(pdev, clip)) return FALSE;
  IsSimpleBrush(pdev, brush);
  SelectXLBrush(pdev, brush, 0);
  UpdateXLRop(pdev, FillRop(pdev, mix));
  SelectXLPen(pdev, nullptr, nullptr, nullptr, 0);
  WriteXLSetFillMode(pdev, FillMode(options));
  PaintPath(pdev, path);
  return TRUE;
}

BOOL DrvStrokeAndFillPath(SURFOBJ* surface, PATHOBJ* path, CLIPOBJ* clip, XFORMOBJ* xform, BRUSHOBJ* stroke,
                          LINEATTRS* line, BRUSHOBJ* fill, POINTL* brush_origin, MIX fill_mix, FLONG options) {
  bool discarded = false;
  PDEV* pdev = BeginDrawingCall(surface, &discarded);
  if (pdev == nullptr)
    return EngStrokeAndFillPath(surface, path, clip, xform, stroke, line, fill, brush_origin, fill_mix, options);
  if (discarded) return TRUE;
  if (!WriteXLClip(pdev, clip)) return FALSE;
  IsSimpleBrush(pdev, stroke);
  IsSimpleBrush(pdev, fill);
  SelectXLBrush(pdev, fill, 0);
  // The watermark screen's ROP is DrvFillPath's alone: an outlined shape
  // keeps the ROP of its mix.
  UpdateXLRop(pdev, RopOfMix(fill_mix));
  SelectXLPen(pdev, line, stroke, xform, 0);
  WriteXLSetFillMode(pdev, FillMode(options));
  PaintPath(pdev, path);
  return TRUE;
}
