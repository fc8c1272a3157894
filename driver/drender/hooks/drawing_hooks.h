// The drawing hooks of the hook table and the helpers they share. Each hook
// takes its PDEV from the destination surface: a surface of another driver
// gets the engine's own routine or FALSE and is never written; otherwise
// the hook marks the page as drawn on, draws nothing once the job is
// discarded, and hands the call to the PCL XL back ends (clip, brush, pen,
// ROP and fill mode, then the geometry or the image).
#pragma once

#include <plat/winddi.h>
#include <vx/pdev.h>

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

// The text output engine behind DrvTextOut, for the renderer's own
// surface of a job that is not discarded.
BOOL XLTextOut(PDEV* pdev, SURFOBJ* surface, STROBJ* text, FONTOBJ* font, CLIPOBJ* clip, RECTL* extra,
               RECTL* opaque, BRUSHOBJ* fore, BRUSHOBJ* back, POINTL* origin, MIX mix);

// The PDEV a drawing hook draws for: null for a foreign surface (the caller
// answers as its table row says). Otherwise the page counts as drawn on;
// *discarded tells that the job is discarded and nothing may be written.
PDEV* BeginDrawingCall(SURFOBJ* surface, bool* discarded);

// The ROP3 byte that paints as the foreground mix (low byte of `mix`) does.
BYTE RopOfMix(MIX mix);

// 1 when the brush paints as a plain colour, a hatch or a pattern bitmap
// the renderer sends itself (also when the engine cannot realise it); 0 for
// no brush, an invalid realisation or another kind. Realises a brush that
// has no realisation yet.
int IsSimpleBrush(PDEV* pdev, BRUSHOBJ* brush);

// Mirror image flags of MirrorBitmapBits.
inline constexpr ULONG MIRROR_TOP_BOTTOM = 1;
inline constexpr ULONG MIRROR_LEFT_RIGHT = 2;

// A mirrored copy of a bitmap's pixels: `bits` is its first row, `stride`
// the signed distance between rows, `format` BMF_1BPP to BMF_32BPP. The copy
// is a zero-filled GlobalAlloc block of |stride| x |height| bytes laid out
// bottom-up (it serves a surface whose stride is negative), pixel (x, y)
// holding the source pixel mirrored by `flags`; rows keep the source's
// padding bits zero. *spare_bits (when given) gets, for left-right
// mirroring, how many bits a row's stride holds beyond its pixels, else 0.
// Null for another format, no flag, or no memory.
BYTE* MirrorBitmapBits(const BYTE* bits, LONG width, LONG height, ULONG format, LONG stride, ULONG flags,
                       ULONG* spare_bits);

// A bitmap surface over a mirrored copy of `source` (see MirrorBitmapBits):
// the copy is owned and freed with the surface.
class MirroredSource {
 public:
  MirroredSource() = default;
  ~MirroredSource();
  MirroredSource(const MirroredSource&) = delete;
  MirroredSource& operator=(const MirroredSource&) = delete;
  // FALSE when the copy or its surface cannot be made.
  BOOL Make(SURFOBJ* source, ULONG flags);
  SURFOBJ* get() const { return surface_; }

 private:
  BYTE* bits_ = nullptr;
  SURFOBJ* surface_ = nullptr;
};

// The destination rectangle with left <= right and top <= bottom; the
// mirror flags that ordering took.
ULONG NormaliseRect(RECTL* rect);
