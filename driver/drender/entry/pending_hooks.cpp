// Hooks whose work is built with the escapes, the drawing, brush and font
// code; each of those replaces its own here.
#include <plat/wingdi.h>

#include "entry/pending_hooks.h"
#include "entry/renderer_entry.h"

namespace {

// A foreign PDEV: the error and the given answer.
template <typename T>
T Refused(T answer) {
  SetLastError(ERROR_INVALID_PARAMETER);
  return answer;
}

// A drawing hook on the renderer's own surface: the page has drawing.
bool Drawn(SURFOBJ* surface) {
  PDEV* pdev = PdevOfSurface(surface);
  if (pdev == nullptr) return false;
  pdev->bDrawingStarted = TRUE;
  return true;
}

}  // namespace

ULONG DrvEscape(SURFOBJ* surface, ULONG, ULONG, PVOID, ULONG, PVOID) {
  return PdevOfSurface(surface) ? 0 : Refused(0UL);
}

BOOL DrvStrokePath(SURFOBJ* surface, PATHOBJ*, CLIPOBJ*, XFORMOBJ*, BRUSHOBJ*, POINTL*, LINEATTRS*, MIX) {
  return Drawn(surface);
}

BOOL DrvFillPath(SURFOBJ* surface, PATHOBJ*, CLIPOBJ*, BRUSHOBJ*, POINTL*, MIX, FLONG) { return Drawn(surface); }

BOOL DrvStrokeAndFillPath(SURFOBJ* surface, PATHOBJ* path, CLIPOBJ* clip, XFORMOBJ* xform, BRUSHOBJ* stroke,
                          LINEATTRS* line, BRUSHOBJ* fill, POINTL* brush_origin, MIX fill_mix, FLONG options) {
  if (Drawn(surface)) return TRUE;
  return EngStrokeAndFillPath(surface, path, clip, xform, stroke, line, fill, brush_origin, fill_mix, options);
}

BOOL DrvLineTo(SURFOBJ* surface, CLIPOBJ*, BRUSHOBJ*, LONG, LONG, LONG, LONG, RECTL*, MIX) { return Drawn(surface); }

BOOL DrvPaint(SURFOBJ* surface, CLIPOBJ*, BRUSHOBJ*, POINTL*, MIX) { return Drawn(surface); }

BOOL DrvBitBlt(SURFOBJ* target, SURFOBJ* source, SURFOBJ* mask, CLIPOBJ* clip, XLATEOBJ* xlate, RECTL* target_rect,
               POINTL* source_point, POINTL* mask_point, BRUSHOBJ* brush, POINTL* brush_origin, ROP4 rop) {
  if (Drawn(target)) return TRUE;
  return EngBitBlt(target, source, mask, clip, xlate, target_rect, source_point, mask_point, brush, brush_origin, rop);
}

BOOL DrvCopyBits(SURFOBJ* target, SURFOBJ* source, CLIPOBJ* clip, XLATEOBJ* xlate, RECTL* target_rect,
                 POINTL* source_point) {
  if (Drawn(target)) return TRUE;
  return EngCopyBits(target, source, clip, xlate, target_rect, source_point);
}

BOOL DrvStretchBlt(SURFOBJ* target, SURFOBJ* source, SURFOBJ* mask, CLIPOBJ* clip, XLATEOBJ* xlate,
                   COLORADJUSTMENT* adjustment, POINTL* halftone_origin, RECTL* target_rect, RECTL* source_rect,
                   POINTL* mask_point, ULONG mode) {
  if (Drawn(target)) return TRUE;
  return EngStretchBlt(target, source, mask, clip, xlate, adjustment, halftone_origin, target_rect, source_rect,
                       mask_point, mode);
}

BOOL DrvStretchBltROP(SURFOBJ* target, SURFOBJ* source, SURFOBJ* mask, CLIPOBJ* clip, XLATEOBJ* xlate,
                      COLORADJUSTMENT* adjustment, POINTL* halftone_origin, RECTL* target_rect, RECTL* source_rect,
                      POINTL* mask_point, ULONG mode, BRUSHOBJ* brush, ROP4 rop) {
  if (Drawn(target)) return TRUE;
  return EngStretchBltROP(target, source, mask, clip, xlate, adjustment, halftone_origin, target_rect, source_rect,
                          mask_point, mode, brush, rop);
}

BOOL DrvGradientFill(SURFOBJ* surface, CLIPOBJ* clip, XLATEOBJ* xlate, TRIVERTEX* vertices, ULONG vertex_count,
                     PVOID mesh, ULONG mesh_count, RECTL* bounds, POINTL* dither_origin, ULONG mode) {
  if (Drawn(surface)) return TRUE;
  return EngGradientFill(surface, clip, xlate, vertices, vertex_count, mesh, mesh_count, bounds, dither_origin, mode);
}

BOOL DrvTextOut(SURFOBJ* surface, STROBJ* text, FONTOBJ* font, CLIPOBJ* clip, RECTL* extra, RECTL* opaque,
                BRUSHOBJ* fore, BRUSHOBJ* back, POINTL* origin, MIX mix) {
  if (Drawn(surface)) return TRUE;
  return EngTextOut(surface, text, font, clip, extra, opaque, fore, back, origin, mix);
}

void DrvDestroyFont(FONTOBJ*) {}
