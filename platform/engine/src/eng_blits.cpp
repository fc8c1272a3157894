// The engine's stretching blits on bitmap surfaces the renderer punts to it:
// nearest-neighbour stretching with colour translation, and stretching
// followed by a raster operation. Device surfaces have no pixels here: these
// report success and leave them alone, as the renderer draws on them itself.
#include "eng_pixels.h"

namespace plat::engine {
namespace {

LONG FloorDiv(long long a, long long b) {
  const long long q = a / b;
  return static_cast<LONG>(q * b != a && (a < 0) != (b < 0) ? q - 1 : q);
}

// The source column (or row) whose span holds the centre of target pixel
// `i`; a target or source range given backwards mirrors the image.
LONG Nearest(LONG i, LONG target_start, LONG target_span, LONG source_start, LONG source_span) {
  return source_start + FloorDiv((2LL * (i - target_start) + 1) * source_span, 2LL * target_span);
}

// `source_rect` of `source` stretched to a new bitmap of `size` in the
// source's format, mirrored across as asked; null when it cannot be made.
HBITMAP StretchedCopy(SURFOBJ* source, const RECTL& source_rect, SIZEL size, bool mirror_x, bool mirror_y) {
  HBITMAP bitmap = EngCreateBitmap(size, 0, source->iBitmapFormat, BMF_TOPDOWN, nullptr);
  if (!bitmap) return nullptr;
  SURFOBJ* copy = EngLockSurface(reinterpret_cast<HSURF>(bitmap));
  RECTL to{0, 0, size.cx, size.cy};
  if (mirror_x) std::swap(to.left, to.right);
  if (mirror_y) std::swap(to.top, to.bottom);
  RECTL from = source_rect;
  EngStretchBlt(copy, source, nullptr, nullptr, nullptr, nullptr, nullptr, &to, &from, nullptr, COLORONCOLOR);
  return bitmap;
}

}  // namespace
}  // namespace plat::engine

using namespace plat::engine;

extern "C" {

// Nearest-neighbour stretching; a target rectangle given right-to-left or
// bottom-to-top mirrors the image.
BOOL EngStretchBlt(SURFOBJ* target, SURFOBJ* source, SURFOBJ*, CLIPOBJ* clip, XLATEOBJ* xlate, COLORADJUSTMENT*,
                   POINTL*, RECTL* target_rect, RECTL* source_rect, POINTL*, ULONG) {
  if (!target || !target_rect || !source_rect) return FALSE;
  if (!HasPixels(target)) return TRUE;
  if (!HasPixels(source)) return FALSE;
  const RECTL d = *target_rect, s = *source_rect;
  const LONG dw = d.right - d.left, dh = d.bottom - d.top, sw = s.right - s.left, sh = s.bottom - s.top;
  if (!dw || !dh) return TRUE;
  ForEachPixel(target, clip, d, [&](LONG x, LONG y) {
    const LONG sx = Nearest(x, d.left, dw, s.left, sw), sy = Nearest(y, d.top, dh, s.top, sh);
    if (Inside(*source, sx, sy)) WritePixel(*target, x, y, XLATEOBJ_iXlate(xlate, ReadPixel(*source, sx, sy)));
  });
  return TRUE;
}

// The source stretched as EngStretchBlt does (HALFTONE taken as COLORONCOLOR)
// to a bitmap of the target rectangle's size, then the ROP4 applied with the
// pattern and the mask as EngBitBlt does: the mask is read unstretched, from
// the mask point for the target rectangle's top-left pixel. There is no brush
// origin here: the pattern is aligned on the surface's origin.
BOOL EngStretchBltROP(SURFOBJ* target, SURFOBJ* source, SURFOBJ* mask, CLIPOBJ* clip, XLATEOBJ* xlate,
                      COLORADJUSTMENT*, POINTL*, RECTL* target_rect, RECTL* source_rect, POINTL* mask_point, ULONG,
                      BRUSHOBJ* brush, ROP4 rop) {
  if (!target || !target_rect) return FALSE;
  RECTL r = Ordered(*target_rect);
  if (!HasPixels(source) || !source_rect)  // EngBitBlt refuses a ROP that needs the source
    return EngBitBlt(target, nullptr, mask, clip, nullptr, &r, nullptr, mask_point, brush, nullptr, rop);
  if (!HasPixels(target)) return TRUE;
  if (r.left == r.right || r.top == r.bottom) return TRUE;
  const RECTL& d = *target_rect;
  HBITMAP stretched =
      StretchedCopy(source, *source_rect, SIZEL{r.right - r.left, r.bottom - r.top}, d.left > d.right, d.top > d.bottom);
  if (!stretched) return FALSE;
  POINTL at{0, 0};
  const BOOL ok = EngBitBlt(target, EngLockSurface(reinterpret_cast<HSURF>(stretched)), mask, clip, xlate, &r, &at,
                            mask_point, brush, nullptr, rop);
  EngDeleteSurface(reinterpret_cast<HSURF>(stretched));
  return ok;
}
}
