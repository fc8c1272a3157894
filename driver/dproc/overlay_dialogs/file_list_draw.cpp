// Row drawing of the owner-drawn file lists: the icon and the three column
// texts, each kept inside its column, in the colours of the row's state.
#include <dproc/file_list_draw.h>

#include <plat/commctrl.h>
#include <plat/wingdi.h>

#include <vx/page_services.h>

#include <dproc/module_state.h>

namespace vx::dproc {
namespace {

constexpr WORD kIconImage = 188, kIconMask = 189;
constexpr int kIconSide = 16;
constexpr int kTextUnits = 260;

int ColumnWidth(HWND list, int column) { return int(SendMessageW(list, LVM_GETCOLUMNWIDTH, WPARAM(column), 0)); }

void BlitBitmap(HDC dc, HDC memory, HBITMAP bitmap, int x, int y, DWORD rop) {
  if (bitmap == nullptr) return;
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(dc, x, y, kIconSide, kIconSide, memory, 0, 0, rop);
  SelectObject(memory, old);
}

COLORREF TextColour(const DRAWITEMSTRUCT* item) {
  if (!IsWindowEnabled(item->hwndItem)) return GetSysColor(COLOR_GRAYTEXT);
  if ((item->itemState & ODS_SELECTED) != 0) return GetSysColor(COLOR_HIGHLIGHTTEXT);
  return GetSysColor(COLOR_WINDOWTEXT);
}

// Sub-item `sub` of the row in the list's font, kept a gap inside `span`
// and ended with an ellipsis when cut.
void DrawCell(const DRAWITEMSTRUCT* item, int sub, RECT span) {
  WCHAR text[kTextUnits] = {};
  ReportCellText(item->hwndItem, int(item->itemID), sub, text, kTextUnits);
  HDC dc = item->hDC;
  HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageW(item->hwndItem, WM_GETFONT, 0, 0));
  HGDIOBJ old_font = font != nullptr ? SelectObject(dc, font) : nullptr;
  const COLORREF old_colour = SetTextColor(dc, TextColour(item));
  const int old_mode = SetBkMode(dc, TRANSPARENT);
  DrawReportCellText(dc, span, text);
  SetBkMode(dc, old_mode);
  SetTextColor(dc, old_colour);
  if (old_font != nullptr) SelectObject(dc, old_font);
}

// The span of column `column` in the row: from the row's left edge past the
// columns before it.
RECT ColumnSpan(const DRAWITEMSTRUCT* item, int column) {
  RECT span = item->rcItem;
  for (int k = 0; k < column; ++k) span.left += ColumnWidth(item->hwndItem, k);
  span.right = span.left + ColumnWidth(item->hwndItem, column);
  return span;
}

}  // namespace

void FileList_DrawIcon(const DRAWITEMSTRUCT* item) {
  if (item == nullptr) return;
  HBITMAP image = LoadBitmapW(Module().hImageResources, MAKEINTRESOURCEW(kIconImage));
  HBITMAP mask = LoadBitmapW(Module().hImageResources, MAKEINTRESOURCEW(kIconMask));
  if (image != nullptr && mask != nullptr) {
    HDC memory = CreateCompatibleDC(item->hDC);
    const int x = item->rcItem.left;
    const int y = (item->rcItem.top + item->rcItem.bottom - kIconSide) / 2;
    BlitBitmap(item->hDC, memory, mask, x, y, SRCAND);
    BlitBitmap(item->hDC, memory, image, x, y, SRCINVERT);
    DeleteDC(memory);
  }
  if (image != nullptr) DeleteObject(image);
  if (mask != nullptr) DeleteObject(mask);
}

void FileList_DrawFirstColumn(const DRAWITEMSTRUCT* item) {
  if (item == nullptr) return;
  RECT span = ColumnSpan(item, 0);
  span.left += kIconSide;
  DrawCell(item, 0, span);
}

void FileList_DrawSecondColumn(const DRAWITEMSTRUCT* item) {
  if (item != nullptr) DrawCell(item, 1, ColumnSpan(item, 1));
}

void FileList_DrawThirdColumn(const DRAWITEMSTRUCT* item) {
  if (item != nullptr) DrawCell(item, 2, ColumnSpan(item, 2));
}

}  // namespace vx::dproc
