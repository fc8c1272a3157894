// The Basic page's owner-drawn controls: the combo items (heights 16 and
// 32), the tray-link icon and the pictures of orientation, output paper,
// collation and job offset.
#include <plat/wingdi.h>
#include <plat/winuser.h>
#include <vx/page_services.h>
#include <vx/sheet_state.h>

#include <dproc/consistency_rules.h>
#include <dproc/module_state.h>
#include <dproc/page_helpers.h>

#include "basic_parts.h"

namespace vx::dproc {
namespace {

struct Picture {
  UINT image;
  UINT mask;
};

// Image and mask of the output method's 32 x 32 picture, by its value.
Picture OutputMethodPicture(LONG value) {
  switch (value) {
    case 1: return {771, 772};
    case 2: return {773, 774};
    case 3: return {769, 770};
    case 4: return {777, 778};
    default: return {767, 768};
  }
}
constexpr Picture kMarkedOverlay{779, 780};

// The picture centred horizontally at the top of the control: the mask
// with SRCAND, then the image with SRCINVERT. The control is filled with the
// page's face first, as an owner-drawn static draws all of itself: the
// picture it showed before (a standing sheet under a lying one) goes.
void DrawPicture(const DRAWITEMSTRUCT* item, Picture picture) {
  FillRect(item->hDC, &item->rcItem, GetSysColorBrush(COLOR_BTNFACE));
  HBITMAP image = LoadBitmapW(Module().hImageResources, MAKEINTRESOURCEW(picture.image));
  HBITMAP mask = LoadBitmapW(Module().hImageResources, MAKEINTRESOURCEW(picture.mask));
  if (image != nullptr && mask != nullptr) {
    const ULONGLONG size = GetBitmapSize(image);
    const int width = int(size & 0xFFFFFFFF), height = int(size >> 32);
    const int x = item->rcItem.left + (item->rcItem.right - item->rcItem.left - width) / 2;
    HDC memory = CreateCompatibleDC(item->hDC);
    HGDIOBJ old = SelectObject(memory, mask);
    BitBlt(item->hDC, x, item->rcItem.top, width, height, memory, 0, 0, SRCAND);
    SelectObject(memory, image);
    BitBlt(item->hDC, x, item->rcItem.top, width, height, memory, 0, 0, SRCINVERT);
    SelectObject(memory, old);
    DeleteDC(memory);
  }
  if (image != nullptr) DeleteObject(image);
  if (mask != nullptr) DeleteObject(mask);
}

const OptionHead* ItemRow(const DRAWITEMSTRUCT* item) {
  return item->itemID == UINT(-1) || item->itemData == 0 ? nullptr : reinterpret_cast<const OptionHead*>(item->itemData);
}

UINT MarkIcon(const OptionHead& row) { return row.nMark != 0 ? UINT(WORD(row.sIcon)) : 0; }

void DrawComboItem(HWND page, const DRAWITEMSTRUCT* item) {
  DrawItemBackground(item);
  if (const OptionHead* row = ItemRow(item)) {
    const auto* entry = reinterpret_cast<const OptionEntry*>(row);
    switch (item->CtlID) {
      case kBasicPaperSize:
        // The custom size's item carries the model's row: the list row gives the picture.
        if (const PaperListEntry* paper = FindInPaperRow(GetPageContext(page), row->nValue))
          DrawItemIconText(item, MarkIcon(paper->head), paper->szDisplay);
        break;
      case kBasicStoreJob: {
        const Picture picture = OutputMethodPicture(row->nValue);
        const Picture overlay = row->nMark != 0 ? kMarkedOverlay : Picture{0, 0};
        DrawItemBitmap32Text(item, picture.image, picture.mask, 0, entry->szDisplay, overlay.image, overlay.mask);
        break;
      }
      default: DrawItemIconText(item, MarkIcon(*row), entry->szDisplay); break;
    }
  }
  if ((item->itemState & ODS_FOCUS) != 0) DrawItemFocus(item);
}

}  // namespace

void BasicPage_MeasureItem(HWND, MEASUREITEMSTRUCT* item) {
  if (item == nullptr || item->CtlType != ODT_COMBOBOX) return;
  switch (item->CtlID) {
    case kBasicPaperSize:
    case kBasicMediaType:
    case kBasicTray:
    case kBasicOutPaperSize: item->itemHeight = 16; break;
    case kBasicStoreJob: item->itemHeight = 32; break;
    default: break;
  }
}

void BasicPage_DrawItem(HWND page, const DRAWITEMSTRUCT* item) {
  const OEMDEV* settings = GetPageSettings(GetPageContext(page));
  if (item == nullptr || settings == nullptr) return;
  switch (item->CtlID) {
    case kBasicPaperSize:
    case kBasicMediaType:
    case kBasicTray:
    case kBasicOutPaperSize:
    case kBasicStoreJob: DrawComboItem(page, item); break;
    case kBasicTrayLink: DrawPicture(item, {198, 199}); break;
    case kBasicOrientationPicture:
      DrawPicture(item, settings->nOrientation == DMORIENT_PORTRAIT ? Picture{192, 193} : Picture{408, 409});
      break;
    case kBasicOutPaperPicture: DrawPicture(item, {431, 432}); break;
    case kBasicCollatePicture: DrawPicture(item, settings->bCollate != 0 ? Picture{194, 195} : Picture{196, 197}); break;
    case kBasicJobOffsetPicture:
      DrawPicture(item, settings->bJobOffset != 0 ? Picture{6073, 6074} : Picture{6075, 6076});
      break;
    default: break;
  }
}

}  // namespace vx::dproc
