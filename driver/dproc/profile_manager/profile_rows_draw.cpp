// The owner-drawn rows of the profile manager's lists: the background of
// the row's state, the device-file icon (always in the available list, in
// the driver list for the device's profiles), the three columns and the
// focus rectangle.
#include <plat/commctrl.h>
#include <plat/wingdi.h>
#include <vx/page_services.h>

#include <dproc/file_list_draw.h>

#include "profile_manager.h"

namespace vx::dproc {
namespace {

// Paints one list row from back to front: background, optional icon, the three column texts and
// last the focus rectangle. The available list asks for the icon on its rows, while the driver
// list decides by the row's parameter. The location text is drawn here and the first two columns
// by the shared file list routines.
int ColumnWidth(HWND list, int column) { return int(SendMessageW(list, LVM_GETCOLUMNWIDTH, WPARAM(column), 0)); }

void FillRow(const DRAWITEMSTRUCT* item) {
  const bool enabled = IsWindowEnabled(item->hwndItem) != FALSE;
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  // Selection and enabling combine into four backgrounds; a selected row in a disabled list takes
  // the inactive caption colour instead of the highlight.
  const int colour = selected ? (enabled ? COLOR_HIGHLIGHT : COLOR_INACTIVECAPTION)
                              : (enabled ? COLOR_WINDOW : COLOR_BTNFACE);
  HBRUSH brush = CreateSolidBrush(GetSysColor(colour));
  FillRect(item->hDC, &item->rcItem, brush);
  DeleteObject(brush);
}

void DrawRow(const DRAWITEMSTRUCT* item, bool icon) {
  if (item == nullptr) return;
  // The row's focus flag alone isn't enough: the list must also hold the keyboard focus at this
  // moment.
  const bool focused = (item->itemState & ODS_FOCUS) != 0 && GetFocus() == item->hwndItem;
  // Item -1 stands for no row, so there is no text to fetch and at most the focus rectangle is
  // drawn.
  if (item->itemID == UINT(-1)) {
    if (focused) DrawItemFocus(item);
    return;
  }
  // A request that concerns only the focus skips the repaint. Within the repaint the fill must
  // come first, as it covers the whole row.
  if ((item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) != 0) {
    FillRow(item);
    if (icon) FileList_DrawIcon(item);
    FileList_DrawFirstColumn(item);
    FileList_DrawSecondColumn(item);
    ProfileManager_DrawLocationColumn(item);
  }
  if (focused) DrawItemFocus(item);
}

}  // namespace

void ProfileManager_DrawAvailableRow(const DRAWITEMSTRUCT* item) { DrawRow(item, true); }

void ProfileManager_DrawDriverRow(const DRAWITEMSTRUCT* item) {
  if (item == nullptr) return;
  // The parameter is read only for a real row.
  DrawRow(item, item->itemID != UINT(-1) && RowParam(item->hwndItem, int(item->itemID)) == 1);
}

void ProfileManager_DrawLocationColumn(const DRAWITEMSTRUCT* item) {
  if (item == nullptr) return;
  RECT span = item->rcItem;
  // With column widths of 100, 80 and 60 and a row starting at 0, the text gets the span from 180
  // to 240.
  span.left += ColumnWidth(item->hwndItem, 0) + ColumnWidth(item->hwndItem, 1);
  span.right = span.left + ColumnWidth(item->hwndItem, 2);
  WCHAR text[kPmLocationUnits];
  RowText(item->hwndItem, int(item->itemID), 2, text, kPmLocationUnits);
  HDC dc = item->hDC;
  // Disabled takes precedence over selected, so a selected row in a disabled list has grey text.
  const COLORREF colour = !IsWindowEnabled(item->hwndItem)               ? GetSysColor(COLOR_GRAYTEXT)
                          : (item->itemState & ODS_SELECTED) != 0 ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                                                   : GetSysColor(COLOR_WINDOWTEXT);
  const COLORREF old_colour = SetTextColor(dc, colour);
  // Transparent mode keeps the background painted by FillRow visible behind the letters. Mode and
  // colour are put back because the device context is borrowed from the control.
  const int old_mode = SetBkMode(dc, TRANSPARENT);
  DrawReportCellText(dc, span, text);
  SetBkMode(dc, old_mode);
  SetTextColor(dc, old_colour);
}

}  // namespace vx::dproc
