// The engine's raster operations on its bitmap surfaces. A ROP4's low byte is
// the ROP3 (foreground) applied where the mask has 1 bits, its high byte the
// ROP3 (background) applied where the mask has 0 bits; equal bytes need no
// mask. A ROP3 code's bit i is the result for pattern, source and destination
// bits forming i = P<<2 | S<<1 | D, applied bit by bit on the pixel values of
// the target's format after the source is translated to it.
#include "eng_pixels.h"

namespace plat::engine {
namespace {

bool UsesSource(BYTE rop3) { return ((rop3 >> 2) ^ rop3) & 0x33; }
bool UsesPattern(BYTE rop3) { return ((rop3 >> 4) ^ rop3) & 0x0F; }

ULONG ApplyRop3(BYTE rop3, ULONG p, ULONG s, ULONG d) {
  ULONG r = 0;
  for (int i = 0; i < 8; ++i)
    if (rop3 >> i & 1) r |= (i & 4 ? p : ~p) & (i & 2 ? s : ~s) & (i & 1 ? d : ~d);
  return r;
}

LONG Wrap(LONG v, LONG n) { return ((v % n) + n) % n; }

// What one blit reads besides the target, in target coordinates.
struct Blit {
  SURFOBJ* target;
  SURFOBJ* source = nullptr;
  XLATEOBJ* xlate = nullptr;
  POINTL sourceShift{};  // source point minus target point
  SURFOBJ* mask = nullptr;
  POINTL maskShift{};
  EnginePattern pattern;
  POINTL origin{};  // where the pattern's top-left pixel falls
  BYTE fore = 0, back = 0;
  bool needsSource = false, needsPattern = false;

  // A pixel the source or mask does not reach is left alone.
  void Pixel(LONG x, LONG y) const {
    BYTE rop3 = fore;
    if (mask) {
      const LONG mx = x + maskShift.x, my = y + maskShift.y;
      if (!Inside(*mask, mx, my)) return;
      if (!ReadPixel(*mask, mx, my)) rop3 = back;
    }
    ULONG s = 0, p = 0;
    if (needsSource) {
      const LONG sx = x + sourceShift.x, sy = y + sourceShift.y;
      if (!Inside(*source, sx, sy)) return;
      s = XLATEOBJ_iXlate(xlate, ReadPixel(*source, sx, sy));
    }
    if (needsPattern) p = pattern.At(Wrap(x - origin.x, pattern.width), Wrap(y - origin.y, pattern.height));
    const ULONG d = ReadPixel(*target, x, y);
    WritePixel(*target, x, y, ApplyRop3(rop3, p, s, d) & PixelBits(target->iBitmapFormat));
  }
};

// Fills in the source, mask and pattern the ROP4 needs; false when one is missing.
bool Prepare(Blit& b, SURFOBJ* source, SURFOBJ* mask, const RECTL& r, POINTL* source_point, POINTL* mask_point,
             BRUSHOBJ* brush, POINTL* brush_origin) {
  const bool masked = b.fore != b.back;
  b.needsSource = UsesSource(b.fore) || (masked && UsesSource(b.back));
  b.needsPattern = UsesPattern(b.fore) || (masked && UsesPattern(b.back));
  if (masked) {
    if (!HasPixels(mask) || mask->iBitmapFormat != BMF_1BPP || !mask_point) return false;
    b.mask = mask;
    b.maskShift = POINTL{mask_point->x - r.left, mask_point->y - r.top};
  }
  if (b.needsSource) {
    if (!HasPixels(source) || !source_point) return false;
    b.source = source;
    b.sourceShift = POINTL{source_point->x - r.left, source_point->y - r.top};
  }
  if (b.needsPattern) {
    if (!RealizeForEngine(brush, b.target->iBitmapFormat, b.pattern)) return false;
    if (brush_origin) b.origin = *brush_origin;
  }
  return true;
}

// Source and target are the same pixels: the walk then goes against the
// shift, so that every source pixel is read before it is written over.
bool SharesPixels(const Blit& b) {
  return b.needsSource && b.source->pvScan0 == b.target->pvScan0;
}

}  // namespace
}  // namespace plat::engine

using namespace plat::engine;

extern "C" {

// Any ROP4 on a bitmap target; FALSE when the ROP needs a source, a pattern
// or a mask that is not given, or the target's format is not one the engine
// draws on. Device targets are the renderer's own: TRUE, left alone.
BOOL EngBitBlt(SURFOBJ* target, SURFOBJ* source, SURFOBJ* mask, CLIPOBJ* clip, XLATEOBJ* xlate, RECTL* target_rect,
               POINTL* source_point, POINTL* mask_point, BRUSHOBJ* brush, POINTL* brush_origin, ROP4 rop) {
  if (!target || !target_rect) return FALSE;
  if (!HasPixels(target)) return TRUE;
  if (!PixelBits(target->iBitmapFormat)) return FALSE;
  const RECTL r = Ordered(*target_rect);
  Blit b{target};
  b.xlate = xlate;
  b.fore = BYTE(rop);
  b.back = BYTE(rop >> 8);
  if (!Prepare(b, source, mask, r, source_point, mask_point, brush, brush_origin)) return FALSE;
  const bool shared = SharesPixels(b);
  ForEachPixel(target, clip, r, [&](LONG x, LONG y) { b.Pixel(x, y); }, shared && b.sourceShift.y < 0,
               shared && b.sourceShift.x < 0);
  return TRUE;
}

BOOL EngCopyBits(SURFOBJ* target, SURFOBJ* source, CLIPOBJ* clip, XLATEOBJ* xlate, RECTL* target_rect,
                 POINTL* source_point) {
  return EngBitBlt(target, source, nullptr, clip, xlate, target_rect, source_point, nullptr, nullptr, nullptr,
                   0xCCCC);
}
}
