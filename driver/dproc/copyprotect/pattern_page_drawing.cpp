// The pattern page's pictures: the composition of the chosen pattern, the
// effect and placement strips and the colour swatches of the lists.
#include <plat/wingdi.h>
#include <plat/winuser.h>
#include <vx/page_services.h>

#include <dproc/media_type_list.h>
#include <dproc/module_state.h>
#include <dproc/page_helpers.h>
#include <dproc/stamp_item_drawing.h>

#include "pattern_page_parts.h"

namespace vx::dproc {
namespace {

constexpr UINT kUnjustCopyPicture = 11110, kSecondPicture = 11108;  // each with its mask at id + 1
constexpr UINT kEffectStrip = 11106, kEffectMask = 11107;
constexpr UINT kPlacementStrip = 11104, kPlacementMask = 11105;

// Effect and placement rows: 0 or 1, any other value row 0.
LONG StripRow(LONG value) { return value == 1 ? 1 : 0; }

// The swatch of the page's colour rows: black, magenta and cyan only.
UINT PatternSwatch(LONG value) {
  switch (value) {
    case 1: return 1068;
    case 6: return 1071;
    case 7: return 1069;
    default: return 0;
  }
}

LONG BitmapWidth(UINT id) {
  HBITMAP bitmap = LoadBitmapW(Module().hImageResources, MAKEINTRESOURCEW(id));
  if (bitmap == nullptr) return 0;
  BITMAP info{};
  GetObjectW(bitmap, sizeof info, &info);
  DeleteObject(bitmap);
  return info.bmWidth;
}

// The picture of the chosen pattern over the control's background, centred
// horizontally at its top.
void DrawComposition(HWND page, const DRAWITEMSTRUCT* item) {
  const OEMDEV* s = GetPageSettings(GetPageContext(page));
  const UINT image = s != nullptr && s->bCompositeMethod != 0 ? kUnjustCopyPicture : kSecondPicture;
  FillRect(item->hDC, &item->rcItem, GetSysColorBrush(COLOR_BTNFACE));
  DRAWITEMSTRUCT at = *item;
  at.rcItem.left += (item->rcItem.right - item->rcItem.left - BitmapWidth(image)) / 2;
  DrawMaskedBitmap(&at, image, image + 1);
}

}  // namespace

void PatternInvalidatePicture(HWND page) { InvalidateRect(GetDlgItem(page, kPatternPicture), nullptr, TRUE); }

BOOL PatternMeasureItem(MEASUREITEMSTRUCT* item) {
  if (item == nullptr) return FALSE;
  switch (item->CtlID) {
    case kPatternEffect:
    case kPatternPlacement:
    case kPatternSecondPlacement: item->itemHeight = kPatternPictureItemHeight; return TRUE;
    case kPatternColour:
    case kPatternSecondColour: item->itemHeight = kPatternSwatchItemHeight; return TRUE;
    default: return FALSE;
  }
}

BOOL PatternDrawItem(HWND page, const DRAWITEMSTRUCT* item) {
  if (item == nullptr) return FALSE;
  switch (item->CtlID) {
    case kPatternPicture: DrawComposition(page, item); return TRUE;
    case kPatternEffect: DrawStampStripItem(item, kEffectStrip, kEffectMask, StripRow); return TRUE;
    case kPatternPlacement:
    case kPatternSecondPlacement: DrawStampStripItem(item, kPlacementStrip, kPlacementMask, StripRow); return TRUE;
    case kPatternColour:
    case kPatternSecondColour: DrawStampColourItem(item, PatternSwatch); return TRUE;
    default: return FALSE;
  }
}

}  // namespace vx::dproc
