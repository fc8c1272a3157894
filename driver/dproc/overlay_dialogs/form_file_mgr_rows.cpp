// The rows of the form file management dialog's two list views: a private
// copy of the device form entry per row, the file name, form name and
// location columns, and their owner drawing.
#include <cstring>

#include <plat/commctrl.h>
#include <plat/memory.h>
#include <plat/wingdi.h>

#include <dproc/file_list_draw.h>
#include <dproc/overlay_dialogs.h>
#include <dproc/text_labels.h>
#include <vx/page_services.h>

#include "form_file_mgr_internal.h"
#include "overlay_dialog_support.h"

namespace vx::dproc {
namespace {

// Backs each list view row with a heap copy of its form entry, held in the row's item data.
// FormMgr_AppendRow allocates the copy, FormMgr_RowEntry lends it out, and FormMgr_FreeRowEntry
// releases it when the list view reports the deletion. The cells hold separate text, so a caller
// that changes an entry must also call FormMgr_SetCell. Drawing reads the entry for the icon and
// leaves the column texts to the shared file list helpers.
constexpr int kColumns = 3, kIconWidth = 16, kCellUnits = 260;

int BitmapMargin(HWND list) {
  HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  return header != nullptr ? int(SendMessageW(header, HDM_GETBITMAPMARGIN, 0, 0)) : 0;
}

int TextWidth(HWND list, LPCWSTR text) {
  return int(SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(text)));
}

bool IsDriverList(HWND list) { return GetDlgCtrlID(list) == kMgrDriverList; }

}  // namespace

void FormMgr_SetUpColumns(HWND list) {
  if (list == nullptr) return;
  // Without HDS_BUTTONS the header titles no longer act as buttons.
  if (HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0)))
    SetWindowLongW(header, GWL_STYLE, GetWindowLongW(header, GWL_STYLE) & ~LONG(HDS_BUTTONS));
  const int margin = BitmapMargin(list);
  for (int column = 0; column < kColumns; ++column) {
    LPWSTR title = ModuleTextLabels().szOvlFormColumn[column];
    LVCOLUMNW definition{};
    definition.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    definition.pszText = title;
    // The margin counts once on each side: a title 50 pixels wide with a margin of 6 gives a
    // column of 62.
    definition.cx = TextWidth(list, title) + 2 * margin;
    definition.iSubItem = column;
    SendMessageW(list, LVM_INSERTCOLUMNW, WPARAM(column), reinterpret_cast<LPARAM>(&definition));
  }
}

int FormMgr_AppendRow(HWND list, const DevFormEntry& entry, bool select) {
  if (list == nullptr) return -1;
  auto* copy = static_cast<DevFormEntry*>(LocalAlloc(LPTR, sizeof(DevFormEntry)));
  if (copy == nullptr) return -1;
  *copy = entry;
  // The assignment also copied the links to the source's neighbours; this copy belongs to no form
  // list, so they are cleared.
  copy->pPrev = copy->pNext = nullptr;
  WCHAR file[kDevFormFileChars + 1] = {};
  DevFormFileName(entry, file, kDevFormFileChars + 1);
  LVITEMW item{};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  item.iItem = FormMgr_RowCount(list);
  item.pszText = file;
  // Attached at insertion, so a notification sent for the new row already finds its entry.
  item.lParam = reinterpret_cast<LPARAM>(copy);
  const int row = int(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
  // No row took the copy, so no deletion notice will ever free it; it is freed here.
  if (row < 0) {
    LocalFree(copy);
    return -1;
  }
  WCHAR text[kCellUnits] = {};
  DevFormFormName(entry, text, 64);
  FormMgr_SetCell(list, row, 1, text);
  GetOverlayLocationName(entry.nLocation, text, kCellUnits);
  FormMgr_SetCell(list, row, 2, text);
  // Selection comes last because its notification runs the dialog's handler before SendMessageW
  // returns, and that handler should meet a complete row.
  if (select) {
    FormMgr_SelectRow(list, row);
    SendMessageW(list, LVM_ENSUREVISIBLE, WPARAM(row), FALSE);
  }
  return row;
}

// The row keeps ownership: callers may change the entry but not free it, and must copy it before
// deleting the row.
DevFormEntry* FormMgr_RowEntry(HWND list, int row) {
  if (list == nullptr || row < 0) return nullptr;
  LVITEMW item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  if (!SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item))) return nullptr;
  return reinterpret_cast<DevFormEntry*>(item.lParam);
}

// Starting from -1 makes the search include row 0.
int FormMgr_SelectedRow(HWND list) {
  return list != nullptr ? int(SendMessageW(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED)) : -1;
}

void FormMgr_SelectRow(HWND list, int row) {
  LVITEMW state{};
  state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  state.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(list, LVM_SETITEMSTATE, WPARAM(row), reinterpret_cast<LPARAM>(&state));
}

void FormMgr_ClearSelection(HWND list) {
  if (list == nullptr) return;
  LVITEMW state{};
  state.stateMask = LVIS_SELECTED;
  // Row -1 applies the state to all rows. The mask holds the selected bit alone, so the focused
  // row stays as it is.
  SendMessageW(list, LVM_SETITEMSTATE, WPARAM(-1), reinterpret_cast<LPARAM>(&state));
}

int FormMgr_RowCount(HWND list) { return list != nullptr ? int(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)) : 0; }

void FormMgr_FitColumns(HWND list) {
  if (list == nullptr) return;
  // Only column 0 reserves room for the icon, even in driver rows that draw none.
  const int icons[kColumns] = {kIconWidth, 0, 0};
  FitReportColumns(list, kColumns, icons);
}

void FormMgr_SetCell(HWND list, int row, int column, LPCWSTR text) {
  LVITEMW cell{};
  cell.iSubItem = column;
  cell.pszText = const_cast<LPWSTR>(text);
  SendMessageW(list, LVM_SETITEMTEXTW, WPARAM(row), reinterpret_cast<LPARAM>(&cell));
}

void FormMgr_DrawRow(const DRAWITEMSTRUCT* item) {
  HWND list = item->hwndItem;
  // An item id of -1 means the list is empty; then there is no row to paint and only the focus is
  // drawn.
  const bool real = item->itemID != UINT(-1);
  if (real && (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) != 0) {
    const bool enabled = IsWindowEnabled(list) != FALSE;
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    // A disabled list, as while Validate rejects a name, is painted in greyed colours but still
    // shows which row is selected.
    const int colour = selected ? (enabled ? COLOR_HIGHLIGHT : COLOR_INACTIVECAPTION)
                                : (enabled ? COLOR_WINDOW : COLOR_BTNFACE);
    FillRect(item->hDC, &item->rcItem, GetSysColorBrush(colour));
    const DevFormEntry* entry = FormMgr_RowEntry(list, int(item->itemID));
    // In the driver list the icon marks forms the printer holds, so a row typed by hand has none;
    // available rows always get it.
    if (!IsDriverList(list) || (entry != nullptr && entry->bOnDevice != 0)) FileList_DrawIcon(item);
    FileList_DrawFirstColumn(item);
    FileList_DrawSecondColumn(item);
    FileList_DrawThirdColumn(item);
  }
  // The item state alone is not enough: the list must really have the keyboard focus.
  const bool focused = (item->itemState & ODS_FOCUS) != 0 && GetFocus() == list;
  if (!real || focused) DrawItemFocus(item);
}

// Pointers obtained earlier from FormMgr_RowEntry for this row are invalid afterwards.
void FormMgr_FreeRowEntry(const NMLISTVIEW* change) {
  if (change != nullptr && change->lParam != 0) LocalFree(reinterpret_cast<HLOCAL>(change->lParam));
}

}  // namespace vx::dproc
