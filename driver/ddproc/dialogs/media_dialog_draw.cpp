// The drawing of the media-type dialogs' tray list: each row owner-drawn
// cell by cell with the paper direction's icon, and the list's paint
// procedure, one instance per template.
#include <plat/commctrl.h>
#include <plat/wingdi.h>

#include <ddproc/media_dialog.h>
#include <vx/page_services.h>

#include "media_dialog_internal.h"

namespace vx::ddproc {
namespace {

// Paints the tray list one row at a time for an owner-draw request. MediaDlg_DrawListItem saves
// the DC, takes a background brush chosen by the item state, lets DrawRow paint the cells from
// left to right and deletes the brush. Cell positions are summed from the list's current column
// widths, and the texts come from the list itself. Apart from that, a paint procedure per template
// hands PaintWholeRows the previous window procedure kept in its g_slots entry.
constexpr int kIconIndent = 16;  // the direction text follows its icon
constexpr int kTextCapacity = 260;

int ColumnWidth(HWND list, int column) { return int(SendMessageW(list, LVM_GETCOLUMNWIDTH, WPARAM(column), 0)); }

void CellText(HWND list, int item, int sub, WCHAR (&text)[kTextCapacity]) {
  ReportCellText(list, item, sub, text, kTextCapacity);
}

// Disabled wins over selected, in the same order as in RowBrush, so that text and background
// match.
void SetCellColours(HDC dc, UINT state) {
  if ((state & ODS_DISABLED) != 0) {
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  } else if ((state & ODS_SELECTED) != 0) {
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
  } else {
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  }
}

// The sheet of the row's paper direction (none for an unknown one) at the
// left edge of column 2; nothing without a record.
void DrawDirectionIcon(HWND dialog, const DRAWITEMSTRUCT* item, int left) {
  const TrayMediaEntry* record = MediaDlg_RecordOf(dialog, int(item->itemID));
  if (record == nullptr) return;
  const int saved = SaveDC(item->hDC);
  vx::DrawPaperDirIcon(item->hwndItem, item->hDC, left, item->rcItem.top, record->PaperDir);
  RestoreDC(item->hDC, saved);
}

void DrawText(HDC dc, const RECT& box, LPCWSTR text) {
  SetBkMode(dc, TRANSPARENT);
  DrawReportCellText(dc, box, text);
}

void DrawRow(HWND dialog, const DRAWITEMSTRUCT* item, HBRUSH brush) {
  HDC dc = item->hDC;
  HWND list = item->hwndItem;
  const int saved = SaveDC(dc);
  // LVM_GETITEMRECT reads the wanted rectangle kind from the left member before it fills the
  // structure.
  RECT client{}, band{LVIR_BOUNDS, 0, 0, 0};
  GetClientRect(list, &client);
  SendMessageW(list, LVM_GETITEMRECT, WPARAM(item->itemID), LPARAM(&band));
  band.left += 1;
  band.right = client.right - 1;
  FillRect(dc, &band, brush);
  // The band was filled at full height; from here on it only serves the focus rectangle, which
  // sits one pixel inside.
  band.top += 1;
  band.bottom -= 1;
  RECT cell = item->rcItem;
  LONG left = item->rcItem.left;
  const LONG columns = MediaDlg_ColumnCount();
  // With widths 50, 60, 40 and a row starting at 0, the text boxes start at 0, 50 and 126 (50 + 60
  // + 16 for the icon). Column 2 then takes the 16 off again, so column 3 starts at 110 + 40 =
  // 150.
  for (int k = 0; k < columns; ++k) {
    RECT box{0, item->rcItem.top, 0, item->rcItem.bottom};
    if (k == 0) box.left = item->rcItem.left;
    else if (k == 2) box.left = left + ColumnWidth(list, 1) + kIconIndent;
    else box.left = left + ColumnWidth(list, k - 1);
    box.right = box.left + ColumnWidth(list, k);
    left = box.left;
    WCHAR text[kTextCapacity];
    CellText(list, int(item->itemID), k, text);
    SetCellColours(dc, item->itemState);
    cell.right = cell.left + ColumnWidth(list, k);
    // The background uses the unindented cell and must come before the icon and the text, which it
    // would otherwise paint over.
    FillRect(dc, &cell, brush);
    cell.left = cell.right;
    if (k == 2) DrawDirectionIcon(dialog, item, item->rcItem.left + ColumnWidth(list, 0) + ColumnWidth(list, 1));
    DrawText(dc, box, text);
    if (k == 2) left -= kIconIndent;
  }
  if ((item->itemState & ODS_FOCUS) != 0 && GetFocus() == list) DrawFocusRect(dc, &band);
  RestoreDC(dc, saved);
}

// The caller owns the brush and must delete it.
HBRUSH RowBrush(const DRAWITEMSTRUCT* item) {
  if ((item->itemState & ODS_DISABLED) != 0) return CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  if ((item->itemState & ODS_SELECTED) != 0) {
    SetBkColor(item->hDC, GetSysColor(COLOR_HIGHLIGHT));
    return CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
  }
  COLORREF colour = COLORREF(SendMessageW(item->hwndItem, LVM_GETTEXTBKCOLOR, 0, 0));
  // A set high byte, as in CLR_NONE, is no plain RGB colour, so the window colour stands in.
  if ((colour & 0xFF000000u) != 0) colour = GetSysColor(COLOR_WINDOW);
  return CreateSolidBrush(colour);
}


struct PaintSlot {
  WORD templateId;
  WNDPROC previous;
};
// The position of an entry is the template argument in MediaListPaintProcOf, so both must keep the
// same order.
PaintSlot g_slots[] = {{155, nullptr}, {165, nullptr}, {166, nullptr}};

// A window procedure receives no context of its own, so the slot number is compiled into each
// instance.
template <int Slot>
LRESULT CALLBACK MediaListPaintProc(HWND list, UINT message, WPARAM wparam, LPARAM lparam) {
  return vx::PaintWholeRows(g_slots[Slot].previous, list, message, wparam, lparam);
}

}  // namespace

void MediaDlg_DrawListItem(HWND dialog, const DRAWITEMSTRUCT* item) {
  if (item == nullptr) return;
  // RowBrush may change the background colour before DrawRow saves the DC; this outer save undoes
  // that too.
  const int saved = SaveDC(item->hDC);
  if (item->itemID == UINT(-1)) {
    vx::DrawItemFocus(item);
  } else {
    HBRUSH brush = RowBrush(item);
    DrawRow(dialog, item, brush);
    DeleteObject(brush);
  }
  RestoreDC(item->hDC, saved);
}

WNDPROC* MediaListPreviousSlot(WORD template_id) {
  for (PaintSlot& slot : g_slots) {
    if (slot.templateId == template_id) return &slot.previous;
  }
  return nullptr;
}

WNDPROC MediaListPaintProcOf(WORD template_id) {
  switch (template_id) {
    case 155: return MediaListPaintProc<0>;
    case 165: return MediaListPaintProc<1>;
    case 166: return MediaListPaintProc<2>;
    default: return nullptr;
  }
}

}  // namespace vx::ddproc
