// Owner-drawn items with a row of an image strip from the image resource
// module, followed by the item's text.
#include <plat/resources.h>
#include <plat/wingdi.h>
#include <plat/winuser.h>

#include <dproc/media_type_list.h>
#include <dproc/module_state.h>
#include <dproc/page_helpers.h>

namespace vx::dproc {
namespace {

// Draws a picture from the image resource module into an owner-drawn item, in two of the three
// drawers with text beside it. Each drawer loads its bitmaps, copies them through a memory DC and
// frees them before it returns, so nothing is cached between paints. Transparency comes from two
// passes: the mask with AND blackens the picture's shape, then the image with XOR fills it in.
// Where a text belongs to the item, it is drawn even if the picture cannot be loaded.
LONG ItemHeight(const DRAWITEMSTRUCT* item) { return item->rcItem.bottom - item->rcItem.top; }

int TextColour(const DRAWITEMSTRUCT* item) {
  // Selection is tested first, so an item both selected and disabled gets the highlight text
  // colour.
  if (item->itemState & ODS_SELECTED) return COLOR_HIGHLIGHTTEXT;
  if (item->itemState & ODS_DISABLED) return COLOR_GRAYTEXT;
  return COLOR_WINDOWTEXT;
}

// The text left-aligned at `x`, centred vertically in the item.
void DrawCentredText(const DRAWITEMSTRUCT* item, int x, LPCWSTR text) {
  if (text == nullptr) return;
  SIZE extent{};
  GetTextExtentPoint32W(item->hDC, text, lstrlenW(text), &extent);
  SetBkMode(item->hDC, TRANSPARENT);
  SetTextColor(item->hDC, GetSysColor(TextColour(item)));
  // Half the spare height goes above the text: an item 40 high with text 16 high starts it 12
  // below the top.
  TextOutW(item->hDC, x, item->rcItem.top + (ItemHeight(item) - extent.cy) / 2, text, lstrlenW(text));
}

// One source rectangle of `image` (and `mask`) stretched to a square.
void BlitRow(HDC dc, HDC memory, HBITMAP image, HBITMAP mask, int x, int y, int size, int source_y, int source_width,
             int source_height) {
  if (mask != nullptr) {
    HGDIOBJ old = SelectObject(memory, mask);
    StretchBlt(dc, x, y, size, size, memory, 0, source_y, source_width, source_height, SRCAND);
    // The old bitmap goes back in because the callers delete theirs, and GDI does not delete a
    // bitmap that is still selected into a DC.
    SelectObject(memory, old);
  }
  // Without a mask the image itself is combined with AND, so its white parts leave the background
  // as it is.
  HGDIOBJ old = SelectObject(memory, image);
  StretchBlt(dc, x, y, size, size, memory, 0, source_y, source_width, source_height,
             mask != nullptr ? SRCINVERT : SRCAND);
  SelectObject(memory, old);
}

HBITMAP LoadImageBitmap(UINT id) {
  // Id 0 stands for "no picture" and gives null, which lets callers pass optional masks and
  // overlays straight through.
  return id == 0 ? nullptr : LoadBitmapW(Module().hImageResources, MAKEINTRESOURCEW(id));
}

void Free(HBITMAP bitmap) {
  if (bitmap != nullptr) DeleteObject(bitmap);
}

}  // namespace

LONG RowPictureLeft(const RECT& row) { return row.left + kRowPictureGap; }

// The gap appears twice, once before the picture and once between picture and text.
LONG RowTextLeft(const RECT& row, LONG pictures) { return RowPictureLeft(row) + pictures + kRowPictureGap; }

void DrawItemMaskedBitmapText(const DRAWITEMSTRUCT* item, UINT image, UINT mask, LONG row, LPCWSTR text, LONG size,
                              LONG source_width) {
  if (item == nullptr) return;
  HBITMAP image_bitmap = LoadImageBitmap(image), mask_bitmap = LoadImageBitmap(mask);
  if (image_bitmap != nullptr) {
    HDC memory = CreateCompatibleDC(item->hDC);
    // The strip holds its rows one below another, so row 2 at size 16 starts at y = 32. A source
    // of source_width by size is stretched to a square of `size`; a missing mask is accepted here.
    BlitRow(item->hDC, memory, image_bitmap, mask_bitmap, RowPictureLeft(item->rcItem),
            item->rcItem.top + (ItemHeight(item) - size) / 2, size, row * size, source_width, size);
    DeleteDC(memory);
  }
  Free(image_bitmap);
  Free(mask_bitmap);
  DrawCentredText(item, RowTextLeft(item->rcItem, source_width), text);
}

void DrawItemBitmap32Text(const DRAWITEMSTRUCT* item, UINT image, UINT mask, LONG row, LPCWSTR text,
                          UINT overlay_image, UINT overlay_mask) {
  if (item == nullptr) return;
  constexpr int kSize = 32;
  HBITMAP image_bitmap = LoadImageBitmap(image), mask_bitmap = LoadImageBitmap(mask);
  // Both image and mask are needed here; if either is missing, only the text is drawn.
  if (image_bitmap != nullptr && mask_bitmap != nullptr) {
    const int x = RowPictureLeft(item->rcItem), y = item->rcItem.top + (ItemHeight(item) - kSize) / 2;
    HDC memory = CreateCompatibleDC(item->hDC);
    BlitRow(item->hDC, memory, image_bitmap, mask_bitmap, x, y, kSize, row * kSize, kSize, kSize);
    HBITMAP over_image = LoadImageBitmap(overlay_image), over_mask = LoadImageBitmap(overlay_mask);
    // The overlay lands on the same square after the picture, so it covers it. It is not a strip:
    // its top 32 rows are used whatever `row` is.
    if (over_image != nullptr && over_mask != nullptr)
      BlitRow(item->hDC, memory, over_image, over_mask, x, y, kSize, 0, kSize, kSize);
    Free(over_image);
    Free(over_mask);
    DeleteDC(memory);
  }
  Free(image_bitmap);
  Free(mask_bitmap);
  DrawCentredText(item, RowTextLeft(item->rcItem, kSize), text);
}

// The mask with AND, then the image with XOR, at the item's top-left corner
// at the bitmap's own size; black text on white during the copy.
void DrawMaskedBitmap(const DRAWITEMSTRUCT* item, UINT image, UINT mask) {
  if (item == nullptr) return;
  HBITMAP image_bitmap = LoadImageBitmap(image), mask_bitmap = LoadImageBitmap(mask);
  if (image_bitmap != nullptr && mask_bitmap != nullptr) {
    BITMAP size{};
    // The image's size is used for both copies, so the mask has to match it.
    GetObjectW(image_bitmap, sizeof size, &size);
    // A monochrome bitmap is copied in the target's text and background colours. Black and white
    // make its 0 bits clear and its 1 bits keep the target in the AND pass; other colours would
    // tint the result.
    const COLORREF text = SetTextColor(item->hDC, RGB(0, 0, 0));
    const COLORREF back = SetBkColor(item->hDC, RGB(255, 255, 255));
    HDC memory = CreateCompatibleDC(item->hDC);
    HGDIOBJ old = SelectObject(memory, mask_bitmap);
    BitBlt(item->hDC, item->rcItem.left, item->rcItem.top, size.bmWidth, size.bmHeight, memory, 0, 0, SRCAND);
    SelectObject(memory, image_bitmap);
    BitBlt(item->hDC, item->rcItem.left, item->rcItem.top, size.bmWidth, size.bmHeight, memory, 0, 0, SRCINVERT);
    // Both bitmaps have to be out of the memory DC before they are freed below.
    SelectObject(memory, old);
    DeleteDC(memory);
    // The item's DC belongs to the caller, so its colours are put back.
    SetTextColor(item->hDC, text);
    SetBkColor(item->hDC, back);
  }
  Free(image_bitmap);
  Free(mask_bitmap);
}

}  // namespace vx::dproc
