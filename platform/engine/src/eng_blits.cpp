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

// The part of the stretched image that falls in `visible`, on a new bitmap of
// that size in the source's format; null when it cannot be made.
HBITMAP StretchedPart(SURFOBJ* source, const RECTL& source_rect, const RECTL& target_rect, const RECTL& visible) {
  HBITMAP bitmap = EngCreateBitmap(SIZEL{visible.right - visible.left, visible.bottom - visible.top}, 0,
                                   source->iBitmapFormat, BMF_TOPDOWN, nullptr);
  if (!bitmap) return nullptr;
  // The whole target rectangle, moved so that `visible` starts at the origin;
  // given backwards it still mirrors the image.
  RECTL to{target_rect.left - visible.left, target_rect.top - visible.top, target_rect.right - visible.left,
           target_rect.bottom - visible.top};
  RECTL from = source_rect;
  EngStretchBlt(EngLockSurface(reinterpret_cast<HSURF>(bitmap)), source, nullptr, nullptr, nullptr, nullptr, nullptr,
                &to, &from, nullptr, COLORONCOLOR);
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
// to a bitmap the size of the target rectangle's part on the surface, then the ROP4 applied with the
// pattern and the mask as EngBitBlt does: the mask is read unstretched, from
// the mask point for the target rectangle's top-left pixel. There is no brush
// origin here: the pattern is aligned on the surface's origin.
BOOL EngStretchBltROP(SURFOBJ* target, SURFOBJ* source, SURFOBJ* mask, CLIPOBJ* clip, XLATEOBJ* xlate,
                      COLORADJUSTMENT*, POINTL*, RECTL* target_rect, RECTL* source_rect, POINTL* mask_point, ULONG,
                      BRUSHOBJ* brush, ROP4 rop) {
  if (!target || !target_rect) return FALSE;
  const RECTL r = Ordered(*target_rect);
  if (!HasPixels(source) || !source_rect) {  // EngBitBlt refuses a ROP that needs the source
    RECTL whole = r;
    return EngBitBlt(target, nullptr, mask, clip, nullptr, &whole, nullptr, mask_point, brush, nullptr, rop);
  }
  if (!HasPixels(target)) return TRUE;
  const RECTL visible{std::max<LONG>(r.left, 0), std::max<LONG>(r.top, 0), std::min(r.right, target->sizlBitmap.cx),
                      std::min(r.bottom, target->sizlBitmap.cy)};
  if (visible.left >= visible.right || visible.top >= visible.bottom) return TRUE;
  HBITMAP stretched = StretchedPart(source, *source_rect, *target_rect, visible);
  if (!stretched) return FALSE;
  POINTL at{0, 0}, mask_at{};
  if (mask_point) mask_at = POINTL{mask_point->x + visible.left - r.left, mask_point->y + visible.top - r.top};
  RECTL part = visible;
  const BOOL ok = EngBitBlt(target, EngLockSurface(reinterpret_cast<HSURF>(stretched)), mask, clip, xlate, &part,
                            &at, mask_point ? &mask_at : nullptr, brush, nullptr, rop);
  EngDeleteSurface(reinterpret_cast<HSURF>(stretched));
  return ok;
}
}
