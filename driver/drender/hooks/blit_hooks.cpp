// DrvBitBlt and DrvCopyBits: bit-block transfers onto the page, through
// OutputBitBlt (any ROP) and OutputBitmap (plain copies).
#include <plat/text.h>

#include "entry/renderer_entry.h"
#include "hooks/drawing_hooks.h"
#include "image/image_writer.h"

namespace {

// The host program whose first fill of a page is a white background that
// would cover what the printer prints beneath it (overlays, forms).
constexpr char16_t kWhiteBackgroundHost[] = u"POWERPNT.EXE";
constexpr DWORD kWhiteBackgroundBefore = 12;  // major versions below this

bool SameHostName(const WCHAR (&name)[16]) {
  for (size_t i = 0; i < 15; ++i) {
    const char16_t a = name[i], b = kWhiteBackgroundHost[i];
    const auto upper = [](char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c; };
    if (upper(a) != upper(b)) return false;
    if (a == 0) return true;
  }
  return true;
}

// A white (or black-inverted) background fill of the page's first drawing
// call from that host, which the job's settings ask to leave out.
bool IsDroppedWhiteFill(const PDEV* pdev, BRUSHOBJ* brush, ROP4 rop) {
  const OEMDEV& oem = pdev->DevMode.devmode.oem;
  if (!oem.bPPTRmvWhiteBkg || oem.dwHostVersion >= kWhiteBackgroundBefore || !SameHostName(oem.szHostExeName))
    return false;
  if (brush == nullptr || brush->iSolidColor == 0xFFFFFFFF) return false;
  const BYTE rop3 = BYTE(rop & 0xFF);
  const ULONG colour = brush->iSolidColor;
  return (rop3 == 0x0F && colour == 0) || (rop3 == 0xF0 && colour == 0xFFFFFF) || rop3 == 0xFF;
}

}  // namespace

BOOL DrvBitBlt(SURFOBJ* target, SURFOBJ* source, SURFOBJ* mask, CLIPOBJ* clip, XLATEOBJ* xlate, RECTL* target_rect,
               POINTL* source_point, POINTL* mask_point, BRUSHOBJ* brush, POINTL* brush_origin, ROP4 rop) {
  const PDEV* own = PdevOfSurface(target);
  const bool first_call = own != nullptr && !own->bDrawingStarted;
  bool discarded = false;
  PDEV* pdev = BeginDrawingCall(target, &discarded);
  if (pdev == nullptr)
    return EngBitBlt(target, source, mask, clip, xlate, target_rect, source_point, mask_point, brush, brush_origin,
                     rop);
  if (discarded) return TRUE;
  if (first_call && IsDroppedWhiteFill(pdev, brush, rop)) return TRUE;
  return OutputBitBlt(pdev, source, clip, xlate, target_rect, source_point, brush, rop);
}

BOOL DrvCopyBits(SURFOBJ* target, SURFOBJ* source, CLIPOBJ* clip, XLATEOBJ* xlate, RECTL* target_rect,
                 POINTL* source_point) {
  if (source == nullptr || source->iType != STYPE_BITMAP) {
    // The device surface holds no pixels to copy from: the area becomes white.
    const ULONG white = xlate != nullptr ? XLATEOBJ_iXlate(xlate, 0xFFFFFF) : 0xFFFFFF;
    return EngEraseSurface(target, target_rect, white);
  }
  if (target == nullptr || target->iType != STYPE_DEVICE) return FALSE;
  bool discarded = false;
  PDEV* pdev = BeginDrawingCall(target, &discarded);
  if (pdev == nullptr) return EngCopyBits(target, source, clip, xlate, target_rect, source_point);
  if (discarded || target_rect == nullptr || source_point == nullptr) return TRUE;
  const RECTL& d = *target_rect;
  const SIZEL rect_size{d.right - d.left, d.bottom - d.top};
  const SIZEL whole = source->sizlBitmap;
  // A source of the rectangle's area is sent whole; from an inner point
  // only the rectangle's size lies inside it.
  const bool at_origin = source_point->x == 0 && source_point->y == 0;
  const bool same_area = at_origin && LONGLONG(whole.cx) * whole.cy == LONGLONG(rect_size.cx) * rect_size.cy;
  return OutputBitmap(pdev, clip, source, same_area ? whole : rect_size, *source_point, target_rect, xlate, nullptr,
                      nullptr, nullptr, 0xCCCC, FALSE, FALSE);
}
