// OutputBitmap and OutputBitBlt: the state of a bitmap call, then its
// source as an image (or, for ROPs without a source, a rectangle).
#include <algorithm>
#include <utility>

#include "brush/brush_select.h"
#include "brush/device_colour.h"
#include "brush/realized_brush.h"
#include "clip/clip_object.h"
#include "image/image_writer.h"
#include "image/pixel_rows.h"
#include "path/path_operators.h"
#include "state/state_operators.h"

namespace {

// A surface made for one call, deleted when it goes.
class TempSurface {
 public:
  TempSurface() = default;
  ~TempSurface() {
    if (surface_ != nullptr) EngDeleteSurface(surface_->hsurf);
  }
  // A copy would delete the same surface a second time.
  TempSurface(const TempSurface&) = delete;
  TempSurface& operator=(const TempSurface&) = delete;
  // Take does not delete a surface already held, so a holder is given one surface only.
  void Take(SURFOBJ* surface) { surface_ = surface; }
  SURFOBJ* get() const { return surface_; }

 private:
  SURFOBJ* surface_ = nullptr;
};

SURFOBJ* NewBitmap(SIZEL size, ULONG format, bool top_down) {
  HBITMAP bitmap = EngCreateBitmap(size, 0, format, top_down ? BMF_TOPDOWN : 0, nullptr);
  return bitmap == nullptr ? nullptr : EngLockSurface(reinterpret_cast<HSURF>(bitmap));
}

// Bits of a ROP3 two places apart differ only in the source input. If no such pair differs, the
// source has no effect: 0xCC gives 0x33 here, 0xF0 gives 0.
bool UsesSource(BYTE rop3) { return ((rop3 >> 2) ^ rop3) & 0x33; }
// The same test for the pattern, whose pairs lie four places apart: 0xF0 gives 0x0F, 0xCC gives 0.
bool UsesPattern(BYTE rop3) { return ((rop3 >> 4) ^ rop3) & 0x0F; }

// On a grey device a direct-colour source becomes an 8-bit grey copy:
// FALSE when the copy cannot be made, *nothing when the conversion found
// nothing to send.
BOOL GreySource(PDEV* pdev, SURFOBJ** source, SIZEL size, POINTL origin, XLATEOBJ** xlate, bool print_black,
                TempSurface& holder, bool* nothing) {
  *nothing = false;
  if (!IsGreyDevice(pdev) || BitsOfFormat((*source)->iBitmapFormat) < 16) return TRUE;
  LONG converted = 0;
  SURFOBJ* grey = GreyCopyOf(pdev, *source, size, origin, *xlate, print_black, &converted);
  if (grey == nullptr) return FALSE;
  // The caller's source now points at the holder's surface, so the holder must outlive the
  // WriteXLImage that reads it. The grey bytes are already translated, which is why xlate is
  // cleared below.
  holder.Take(grey);
  *nothing = converted == 0;
  *source = grey;
  *xlate = nullptr;
  return TRUE;
}

}  // namespace

// Writes the state first, then adapts the source in steps: flipped view, reduced copy, grey copy.
// Each step that moves the pixels updates source, origin and size together, so the next one reads
// the right rectangle. The temporary surfaces live until the return, after the image has been
// written.
BOOL OutputBitmap(PDEV* pdev, CLIPOBJ* clip, SURFOBJ* source, SIZEL size, POINTL origin, const RECTL* destination,
                  XLATEOBJ* xlate, COLORADJUSTMENT* adjustment, POINTL* halftone_origin, BRUSHOBJ* brush, ROP4 rop,
                  BOOL clip_done, BOOL brush_print_black) {
  const OEMDEV& oem = pdev->DevMode.devmode.oem;
  const bool print_black = brush_print_black
                               ? oem.bPrintBlack && !oem.bCreateForm && !oem.bOverlay && !pdev->bWatermarkDrawing
                               : ImagePrintBlack(pdev);
  // An empty destination draws nothing.
  if (destination->left == destination->right || destination->top == destination->bottom) return TRUE;
  if (!clip_done && !WriteXLClip(pdev, clip)) return FALSE;
  SelectXLBrush(pdev, brush, 0);
  UpdateXLRop(pdev, rop & 0xFF);
  SelectXLPen(pdev, nullptr, nullptr, nullptr, 0);
  WriteXLSetFillMode(pdev, 0);

  RECTL d = *destination;
  // Recorded before the swaps below, as the reduction further down still has to know that the
  // destination was reversed.
  const bool reversed_x = d.left > d.right, reversed_y = d.top > d.bottom;
  if (reversed_x) std::swap(d.left, d.right);
  SURFOBJ mirrored;
  if (reversed_y) {
    std::swap(d.top, d.bottom);
    if (source->pvScan0 != nullptr) {
      mirrored = *source;
      // Flips the image without copying pixels: a copied SURFOBJ starts at the last row and steps
      // backwards. The caller's own SURFOBJ stays as it was.
      mirrored.pvScan0 = static_cast<BYTE*>(source->pvScan0) + ptrdiff_t(source->sizlBitmap.cy - 1) * source->lDelta;
      mirrored.lDelta = -source->lDelta;
      // Moves the rectangle to its place in the flipped view. With 100 rows, origin.y 10 and
      // height 30 the result is 60, and view rows 60 to 89 are source rows 39 to 10.
      origin.y = source->sizlBitmap.cy - origin.y - size.cy;
      source = &mirrored;
    }
  }

  TempSurface reduced, grey;
  const ULONG destination_area = ULONG(d.right - d.left) * ULONG(d.bottom - d.top);
  // The areas are compared, not the sides: 200 by 100 onto 100 by 150 is 15000 against 20000, so
  // it is reduced although its height grows. Reversed destinations get the source at its full
  // size.
  if (destination_area < ULONG(size.cx) * ULONG(size.cy) && !reversed_x && !reversed_y) {
    const SIZEL small{d.right - d.left, d.bottom - d.top};
    SURFOBJ* bitmap = NewBitmap(small, source->iBitmapFormat, source->lDelta > 0);
    if (bitmap == nullptr) return FALSE;
    reduced.Take(bitmap);
    RECTL to{0, 0, small.cx, small.cy}, from{origin.x, origin.y, origin.x + size.cx, origin.y + size.cy};
    // No translation is passed, since both bitmaps have the same format; the copy keeps source
    // colours and xlate is still applied afterwards.
    if (!EngStretchBlt(bitmap, source, nullptr, nullptr, nullptr, adjustment, halftone_origin, &to, &from, nullptr,
                       COLORONCOLOR))
      return FALSE;
    // The copy holds just the requested rectangle, so the origin returns to zero and the size
    // becomes the destination's.
    source = bitmap;
    origin = POINTL{0, 0};
    size = small;
  }
  bool nothing = false;
  if (!GreySource(pdev, &source, size, origin, &xlate, print_black, grey, &nothing)) return FALSE;
  if (nothing) return TRUE;
  return WriteXLImage(pdev, clip, source, size, origin, &d, xlate, FALSE, brush_print_black) ? TRUE : FALSE;
}

// Clip, brush, ROP and fill mode are written for each call, even one without a destination. Only
// then do the roads part: a ROP without a source paints a rectangle, the others send an image.
BOOL OutputBitBlt(PDEV* pdev, SURFOBJ* source, CLIPOBJ* clip, XLATEOBJ* xlate, const RECTL* destination,
                  const POINTL* origin, BRUSHOBJ* brush, ROP4 rop) {
  if (!WriteXLClip(pdev, clip)) return FALSE;
  RealizedOf(brush);
  const BYTE rop3 = BYTE(rop & 0xFF);
  const bool source_free = !UsesSource(rop3);
  // A ROP that reads neither source nor pattern (blackness, whiteness,
  // inverting the page) still needs a brush, or the printer paints nothing.
  BRUSHOBJ plain{};
  plain.iSolidColor = 0;
  if (brush == nullptr && source_free && !UsesPattern(rop3)) brush = &plain;
  SelectXLBrush(pdev, brush, source_free && destination != nullptr && ImagePrintBlack(pdev) ? 1 : 0);
  UpdateXLRop(pdev, rop3);
  WriteXLSetFillMode(pdev, 0);
  if (destination == nullptr) return TRUE;
  const RECTL& d = *destination;
  if (source_free) {
    SelectXLPen(pdev, nullptr, nullptr, nullptr, 0);
    WriteXLRectangle(pdev, SHORT(d.left), SHORT(d.top), SHORT(d.right), SHORT(d.bottom));
    return TRUE;
  }
  // This test comes after the state is written, so a missing source fails with the clip, brush and
  // ROP already sent.
  if (source == nullptr) return FALSE;
  // The image takes the destination's size, so its pixels map one to one and nothing is stretched.
  const SIZEL size{d.right - d.left, d.bottom - d.top};
  const POINTL from = origin != nullptr ? *origin : POINTL{0, 0};
  const OEMDEV& oem = pdev->DevMode.devmode.oem;
  TempSurface grey;
  bool nothing = false;
  if (!GreySource(pdev, &source, size, from, &xlate, oem.bPrintBlack && oem.nPrintBlack == 1, grey, &nothing))
    return FALSE;
  if (nothing) return TRUE;
  return WriteXLImage(pdev, clip, source, size, from, &d, xlate, TRUE, FALSE) ? TRUE : FALSE;
}
