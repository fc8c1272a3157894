// DrvStretchBlt and DrvStretchBltROP: a source rectangle stretched onto a
// destination rectangle through OutputBitmap. A destination given right to
// left or bottom to top mirrors the image: the source is mirrored first.
// A masked DrvStretchBltROP is drawn by the engine into a bitmap of the
// destination's size, which is then sent as the image.
#include "entry/renderer_entry.h"
#include "hooks/drawing_hooks.h"
#include "image/image_writer.h"

namespace {

constexpr ROP4 kSourceCopy = 0xCCCC;

// The stretch of a normalised destination: a source mirrored by `flags`
// replaces `source`, and the source rectangle moves to where its pixels lie
// in the mirrored copy.
struct Stretch {
  SURFOBJ* source;
  RECTL from;
  RECTL to;
  MirroredSource mirrored;

  BOOL Prepare(SURFOBJ* s, const RECTL& source_rect, const RECTL& target_rect) {
    source = s;
    from = source_rect;
    to = target_rect;
    const ULONG flags = NormaliseRect(&to);
    if (flags == 0) return TRUE;
    if (!mirrored.Make(s, flags)) return FALSE;
    source = mirrored.get();
    const SIZEL size = s->sizlBitmap;
    if (flags & MIRROR_LEFT_RIGHT) from = RECTL{size.cx - from.right, from.top, size.cx - from.left, from.bottom};
    if (flags & MIRROR_TOP_BOTTOM) from = RECTL{from.left, size.cy - from.bottom, from.right, size.cy - from.top};
    return TRUE;
  }
  SIZEL Size() const { return SIZEL{from.right - from.left, from.bottom - from.top}; }
  POINTL Origin() const { return POINTL{from.left, from.top}; }
};

// A top-down 24-bit bitmap of the destination's size on the engine device,
// deleted when it goes.
class MaskCanvas {
 public:
  ~MaskCanvas() {
    if (surface_ != nullptr) EngDeleteSurface(surface_->hsurf);
  }
  SURFOBJ* Make(PDEV* pdev, SIZEL size) {
    const LONG stride = (size.cx * 3 + 3) / 4 * 4;
    HBITMAP bitmap = EngCreateBitmap(size, stride, BMF_24BPP, BMF_TOPDOWN, nullptr);
    if (bitmap == nullptr) return nullptr;
    surface_ = EngLockSurface(reinterpret_cast<HSURF>(bitmap));
    if (surface_ == nullptr || !EngAssociateSurface(surface_->hsurf, static_cast<HDEV>(pdev->hEngineDevice), 0))
      return nullptr;
    return surface_;
  }

 private:
  SURFOBJ* surface_ = nullptr;
};

}  // namespace

BOOL DrvStretchBlt(SURFOBJ* target, SURFOBJ* source, SURFOBJ* mask, CLIPOBJ* clip, XLATEOBJ* xlate,
                   COLORADJUSTMENT* adjustment, POINTL* halftone_origin, RECTL* target_rect, RECTL* source_rect,
                   POINTL* mask_point, ULONG mode) {
  bool discarded = false;
  PDEV* pdev = BeginDrawingCall(target, &discarded);
  if (pdev == nullptr)
    return EngStretchBlt(target, source, mask, clip, xlate, adjustment, halftone_origin, target_rect, source_rect,
                         mask_point, mode);
  if (discarded) return TRUE;
  if (source == nullptr || target_rect == nullptr || source_rect == nullptr) return FALSE;
  Stretch s;
  if (!s.Prepare(source, *source_rect, *target_rect)) return FALSE;
  return OutputBitmap(pdev, clip, s.source, s.Size(), s.Origin(), &s.to, xlate, adjustment, halftone_origin, nullptr,
                      kSourceCopy, FALSE, FALSE);
}

BOOL DrvStretchBltROP(SURFOBJ* target, SURFOBJ* source, SURFOBJ* mask, CLIPOBJ* clip, XLATEOBJ* xlate,
                      COLORADJUSTMENT* adjustment, POINTL* halftone_origin, RECTL* target_rect, RECTL* source_rect,
                      POINTL* mask_point, ULONG mode, BRUSHOBJ* brush, ROP4 rop) {
  bool discarded = false;
  PDEV* pdev = BeginDrawingCall(target, &discarded);
  if (pdev == nullptr)
    return EngStretchBltROP(target, source, mask, clip, xlate, adjustment, halftone_origin, target_rect, source_rect,
                            mask_point, mode, brush, rop);
  if (discarded) return TRUE;
  if (source == nullptr || target_rect == nullptr || source_rect == nullptr) return FALSE;
  if (mask != nullptr) {
    RECTL to = *target_rect;
    NormaliseRect(&to);
    const SIZEL size{to.right - to.left, to.bottom - to.top};
    MaskCanvas canvas;
    if (SURFOBJ* bitmap = size.cx > 0 && size.cy > 0 ? canvas.Make(pdev, size) : nullptr) {
      // The engine draws at the canvas's origin what the call draws at the
      // destination; the call's clip is applied when the canvas is sent.
      RECTL local{target_rect->left - to.left, target_rect->top - to.top, target_rect->right - to.left,
                  target_rect->bottom - to.top};
      POINTL origin{0, 0};
      if (halftone_origin != nullptr) origin = POINTL{halftone_origin->x - to.left, halftone_origin->y - to.top};
      const BOOL drawn = EngStretchBltROP(bitmap, source, mask, nullptr, xlate, adjustment, &origin, &local,
                                          source_rect, mask_point, HALFTONE, brush, rop);
      if (drawn && !OutputBitmap(pdev, clip, bitmap, size, POINTL{0, 0}, &to, nullptr, nullptr, nullptr, nullptr,
                                 kSourceCopy, FALSE, FALSE))
        return FALSE;
      return drawn;
    }
    // Without a canvas the source is drawn as if it had no mask.
  }
  Stretch s;
  if (!s.Prepare(source, *source_rect, *target_rect)) return FALSE;
  return OutputBitmap(pdev, clip, s.source, s.Size(), s.Origin(), &s.to, xlate, adjustment, halftone_origin, brush,
                      rop, FALSE, FALSE);
}
