// Hooks of the table whose work comes with the escapes, the drawing, brush
// and font code. Until then each refuses a foreign PDEV as its own work
// will; otherwise drawing hooks note that the page has drawing and succeed
// and the escape answers 0.
#pragma once

#include <plat/winddi.h>
#include <vx/pdev.h>

ULONG DrvEscape(SURFOBJ* surface, ULONG escape, ULONG in_size, PVOID in, ULONG out_size, PVOID out);
BOOL DrvStrokePath(SURFOBJ* surface, PATHOBJ* path, CLIPOBJ* clip, XFORMOBJ* xform, BRUSHOBJ* brush,
                   POINTL* brush_origin, LINEATTRS* line, MIX mix);
BOOL DrvFillPath(SURFOBJ* surface, PATHOBJ* path, CLIPOBJ* clip, BRUSHOBJ* brush, POINTL* brush_origin, MIX mix,
                 FLONG options);
BOOL DrvStrokeAndFillPath(SURFOBJ* surface, PATHOBJ* path, CLIPOBJ* clip, XFORMOBJ* xform, BRUSHOBJ* stroke,
                          LINEATTRS* line, BRUSHOBJ* fill, POINTL* brush_origin, MIX fill_mix, FLONG options);
BOOL DrvLineTo(SURFOBJ* surface, CLIPOBJ* clip, BRUSHOBJ* brush, LONG x1, LONG y1, LONG x2, LONG y2, RECTL* bounds,
               MIX mix);
BOOL DrvPaint(SURFOBJ* surface, CLIPOBJ* clip, BRUSHOBJ* brush, POINTL* brush_origin, MIX mix);
BOOL DrvBitBlt(SURFOBJ* target, SURFOBJ* source, SURFOBJ* mask, CLIPOBJ* clip, XLATEOBJ* xlate, RECTL* target_rect,
               POINTL* source_point, POINTL* mask_point, BRUSHOBJ* brush, POINTL* brush_origin, ROP4 rop);
BOOL DrvCopyBits(SURFOBJ* target, SURFOBJ* source, CLIPOBJ* clip, XLATEOBJ* xlate, RECTL* target_rect,
                 POINTL* source_point);
BOOL DrvStretchBlt(SURFOBJ* target, SURFOBJ* source, SURFOBJ* mask, CLIPOBJ* clip, XLATEOBJ* xlate,
                   COLORADJUSTMENT* adjustment, POINTL* halftone_origin, RECTL* target_rect, RECTL* source_rect,
                   POINTL* mask_point, ULONG mode);
BOOL DrvStretchBltROP(SURFOBJ* target, SURFOBJ* source, SURFOBJ* mask, CLIPOBJ* clip, XLATEOBJ* xlate,
                      COLORADJUSTMENT* adjustment, POINTL* halftone_origin, RECTL* target_rect, RECTL* source_rect,
                      POINTL* mask_point, ULONG mode, BRUSHOBJ* brush, ROP4 rop);
BOOL DrvGradientFill(SURFOBJ* surface, CLIPOBJ* clip, XLATEOBJ* xlate, TRIVERTEX* vertices, ULONG vertex_count,
                     PVOID mesh, ULONG mesh_count, RECTL* bounds, POINTL* dither_origin, ULONG mode);
BOOL DrvTextOut(SURFOBJ* surface, STROBJ* text, FONTOBJ* font, CLIPOBJ* clip, RECTL* extra, RECTL* opaque,
                BRUSHOBJ* fore, BRUSHOBJ* back, POINTL* origin, MIX mix);
void DrvDestroyFont(FONTOBJ* font);
