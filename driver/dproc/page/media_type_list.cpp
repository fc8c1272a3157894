// The media-type list view 1844: its columns, its rows from the sheet's
// DevOption block and the owner-draw of a row.
#include <cstdlib>
#include <cstring>

#include <plat/commctrl.h>
#include <plat/resources.h>
#include <plat/text.h>
#include <plat/wingdi.h>
#include <vx/device_lists.h>
#include <vx/page_services.h>

#include <dproc/media_type_list.h>
#include <dproc/module_state.h>

namespace vx::dproc {
namespace {

// Fills and paints a report list with one row per input tray. MediaTypeList_InitColumns has to run
// first, because the cells that MediaTypeList_Fill writes need the columns it inserts. The fill
// copies the model's trays into g_rows and the DevOption block, inserts the rows and counts the
// columns in g_columns; painting later reads the warning marks from g_rows and the paper direction
// from the DevOption block. ColumnShown decides the optional columns for both header and rows,
// which keeps them aligned.
struct Column {
  WCHAR szTitle[48];
  CHAR szKey[32];
};
const Column kColumns[] = {
    {u"Tray", "MediaTypeList_Tray"},     {u"Size", "MediaTypeList_Size"},   {u"Orientation", "MediaTypeList_Orient"},
    {u"Type", "MediaTypeList_Type"},     {u"Weight", "MediaTypeList_Weight"}, {u"Color", "MediaTypeList_Color"},
    {u"Hole", "MediaTypeList_Hole"},
};
constexpr int kColumnCount = 7;
// These are positions in kColumns, not in the list view: when a column is hidden, the ones after
// it move left.
enum { kWeightColumn = 4, kColorColumn = 5, kHoleColumn = 6 };

constexpr int kIconIndent = 16;
constexpr int kTextCapacity = 260;
constexpr int kWarningImage = 2;  // after the two sheets
constexpr UINT kPortraitIcon = 473, kLandscapeIcon = 474;

// The trays listed by the last fill.
struct TrayRow {
  OptionHead head;
  WCHAR szDisplay[32];
};
// One set for the whole module: each fill overwrites it, and the inserted rows take their names
// from it.
TrayRow g_rows[DEVOPTION_TRAYS] = {};
DWORD g_rowCount = 0;
LONG g_columns = 0;

LONG DialogType() {
  const DeviceModel* model = ModuleDeviceModel();
  return model != nullptr ? model->nDlgMediaType : 0;
}

bool Switch(LONG DeviceModel::*feature) {
  const DeviceModel* model = ModuleDeviceModel();
  return model != nullptr && model->*feature != 0;
}

// Dialog type 2 drops weight, type 3 drops weight, colour and hole. Elsewhere the model's own
// switch still has to be on; the first four columns are unconditional.
bool ColumnShown(int column) {
  const LONG type = DialogType();
  switch (column) {
    case kWeightColumn: return type != 2 && type != 3 && Switch(&DeviceModel::nMediaWeight);
    case kColorColumn: return type != 3 && Switch(&DeviceModel::nMediaColor);
    case kHoleColumn: return type != 3 && Switch(&DeviceModel::nMediaPrePunched);
    default: return true;
  }
}

// A value that the list does not contain shows as an empty cell.
LPCWSTR EntryName(const OptionEntry* list, LONG value) {
  for (size_t i = 0; list != nullptr && list[i].head.szKeyword[0] != 0; ++i)
    if (list[i].head.nValue == value) return list[i].szDisplay;
  return u"";
}

void SetCell(HWND list, int item, int sub, LPCWSTR text) {
  LVITEMW cell{};
  cell.iSubItem = sub;
  cell.pszText = const_cast<LPWSTR>(text);
  SendMessageW(list, LVM_SETITEMTEXTW, WPARAM(item), LPARAM(&cell));
}

void InsertTrayRow(HWND list, int index, const TrayMediaEntry& record) {
  LVITEMW row{};
  row.mask = LVIF_TEXT | LVIF_PARAM;
  row.iItem = index;
  row.pszText = g_rows[index].szDisplay;
  // The row's item data is its tray index; DrawRow uses it to reach the matching TrayMedia record.
  row.lParam = index;
  const int at = int(SendMessageW(list, LVM_INSERTITEMW, 0, LPARAM(&row)));
  if (at < 0) return;
  const MediaTypeLists* lists = ModuleMediaTypeLists();
  auto list_of = [&](int which) { return lists != nullptr ? lists->lists[which] : nullptr; };
  SetCell(list, at, 1, EntryName(list_of(kMediaSize), record.PaperSize));
  SetCell(list, at, 2, EntryName(list_of(kMediaOrientation), record.PaperDir));
  SetCell(list, at, 3, EntryName(list_of(kMediaType), record.PaperType));
  // Optional cells take the next free column, just as the header does. With weight hidden, colour
  // lands in column 4 and hole in 5; a fixed number would put them under the wrong title.
  int sub = 4;
  if (ColumnShown(kWeightColumn)) SetCell(list, at, sub++, EntryName(list_of(kMediaWeight), record.PaperWeight));
  if (ColumnShown(kColorColumn)) SetCell(list, at, sub++, EntryName(list_of(kMediaColor), record.PaperColor));
  if (ColumnShown(kHoleColumn)) SetCell(list, at, sub++, EntryName(list_of(kMediaHole), record.PaperPrePunched));
}

int ColumnWidth(HWND list, int column) { return int(SendMessageW(list, LVM_GETCOLUMNWIDTH, WPARAM(column), 0)); }

void CellText(HWND list, int item, int sub, WCHAR (&text)[kTextCapacity]) {
  ReportCellText(list, item, sub, text, kTextCapacity);
}

void DrawImage(HWND list, int image, HDC dc, int x, int y) {
  auto images = HIMAGELIST(SendMessageW(list, LVM_GETIMAGELIST, LVSIL_SMALL, 0));
  if (images != nullptr) ImageList_Draw(images, image, dc, x, y, ILD_TRANSPARENT);
}

// The mark is found by the text shown in the cell, ignoring case. Should two trays share a display
// name, the first one decides for both.
bool TrayMarked(LPCWSTR name) {
  for (DWORD i = 0; i < g_rowCount; ++i)
    if (lstrcmpiW(g_rows[i].szDisplay, name) == 0) return g_rows[i].head.nMark != 0;
  return false;
}

void DrawCellText(HDC dc, const RECT& box, LPCWSTR text, UINT state) {
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor((state & ODS_DISABLED) != 0 ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
  DrawReportCellText(dc, box, text);
}

COLORREF RowColour(const DRAWITEMSTRUCT* item) {
  if ((item->itemState & ODS_DISABLED) != 0) return GetSysColor(COLOR_BTNFACE);
  const COLORREF colour = COLORREF(SendMessageW(item->hwndItem, LVM_GETTEXTBKCOLOR, 0, 0));
  // A plain colour has a zero top byte. CLR_NONE, 0xFFFFFFFF, does not, and is replaced by the
  // window colour.
  return (colour & 0xFF000000u) != 0 ? GetSysColor(COLOR_WINDOW) : colour;
}

void DrawRow(const DRAWITEMSTRUCT* item, LONG columns, const DevOption* options) {
  HWND list = item->hwndItem;
  HDC dc = item->hDC;
  HBRUSH brush = CreateSolidBrush(RowColour(item));
  RECT client{};
  GetClientRect(list, &client);
  // The band reaches the right edge of the client area, so the space after the last column gets
  // the row colour too.
  RECT band{item->rcItem.left + 1, item->rcItem.top, client.right - 1, item->rcItem.bottom};
  FillRect(dc, &band, brush);
  LONG left = item->rcItem.left;
  for (int k = 0; k < columns; ++k) {
    // Cells are laid out by adding up widths from the item's left edge. With a left edge of 0 and
    // widths of 80 and 60, column 1 spans 80 to 140.
    RECT cell{left, item->rcItem.top, left + ColumnWidth(list, k), item->rcItem.bottom};
    left = cell.right;
    FillRect(dc, &cell, brush);
    WCHAR text[kTextCapacity];
    CellText(list, int(item->itemID), k, text);
    RECT box = cell;
    // Tray and orientation text moves right by the icon width, leaving `cell` itself unmoved as
    // the place for the icon.
    if (k == 0 || k == 2) box.left += kIconIndent;
    DrawCellText(dc, box, text, item->itemState);
    if (k == 0 && TrayMarked(text)) DrawImage(list, kWarningImage, dc, item->rcItem.left, item->rcItem.top);
    // The item data is checked against the tray count before it is used as an index.
    if (k == 2 && options != nullptr && item->itemData < DEVOPTION_TRAYS)
      DrawPaperDirIcon(list, dc, cell.left, item->rcItem.top, options->TrayMedia[item->itemData].PaperDir);
  }
  // FillRect does not select the brush into the DC, so it can be deleted here directly.
  DeleteObject(brush);
}

}  // namespace

// Answers by column key and is stricter than ColumnShown: size and orientation always give FALSE,
// and so does every key when the dialog type is not 1, 2 or 3. For types 1 to 3, a key that is not
// compared here, such as the tray's, gives TRUE.
BOOL MediaTypeList_IsColumnShown(LPCSTR key) {
  if (key == nullptr) return FALSE;
  if (lstrcmpA(key, "MediaTypeList_Size") == 0 || lstrcmpA(key, "MediaTypeList_Orient") == 0) return FALSE;
  const bool weight = lstrcmpA(key, "MediaTypeList_Weight") == 0;
  const bool colour = lstrcmpA(key, "MediaTypeList_Color") == 0;
  const bool hole = lstrcmpA(key, "MediaTypeList_Hole") == 0;
  if ((weight && !Switch(&DeviceModel::nMediaWeight)) || (colour && !Switch(&DeviceModel::nMediaColor)) ||
      (hole && !Switch(&DeviceModel::nMediaPrePunched)))
    return FALSE;
  switch (DialogType()) {
    case 1: return TRUE;
    case 2: return !weight;
    case 3: return !weight && !colour && !hole;
    default: return FALSE;
  }
}

void MediaTypeList_InitColumns(HWND dialog) {
  HWND list = GetDlgItem(dialog, kMediaTypeListControl);
  if (list == nullptr) return;
  // Painting is held back until the columns and images are in place, and must be switched on again
  // at the end.
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  HWND header = HWND(SendMessageW(list, LVM_GETHEADER, 0, 0));
  if (header != nullptr) SetWindowLongW(header, GWL_STYLE, GetWindowLongW(header, GWL_STYLE) & ~HDS_BUTTONS);
  const int margin = header != nullptr ? int(SendMessageW(header, HDM_GETBITMAPMARGIN, 0, 0)) : 0;
  int at = 0;
  for (int k = 0; k < kColumnCount; ++k) {
    if (!ColumnShown(k)) continue;
    LVCOLUMNW column{};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
    column.fmt = LVCFMT_LEFT;
    column.pszText = const_cast<LPWSTR>(kColumns[k].szTitle);
    // Title width plus the margin on both sides plus 36: a 30 pixel title with a margin of 6 gives
    // 30 + 12 + 36 = 78.
    column.cx = int(SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, LPARAM(kColumns[k].szTitle))) + 2 * margin + 36;
    // `at` advances only for inserted columns, so the list view's numbering has no gaps.
    SendMessageW(list, LVM_INSERTCOLUMNW, WPARAM(at++), LPARAM(&column));
  }
  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  HIMAGELIST images = ImageList_Create(16, 16, ILC_MASK, 2, 0);
  HMODULE resources = Module().hImageResources;
  // The order of adding fixes the image numbers: portrait 0, landscape 1, warning 2. kWarningImage
  // depends on it.
  ImageList_AddIcon(images, LoadIconW(HINSTANCE(resources), MAKEINTRESOURCEW(kPortraitIcon)));
  ImageList_AddIcon(images, LoadIconW(HINSTANCE(resources), MAKEINTRESOURCEW(kLandscapeIcon)));
  ImageList_AddIcon(images, LoadIconW(nullptr, IDI_WARNING));
  HIMAGELIST old = HIMAGELIST(SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL, LPARAM(images)));
  // Setting an image list hands back the previous one. It is destroyed here so that repeated
  // initialisation does not leak.
  if (old != nullptr && old != images) ImageList_Destroy(old);
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
}

// Copies the model's trays, at most DEVOPTION_TRAYS of them, into g_rows and, when given, into the
// options. Without options the rows are still filled and counted.
DWORD TakeTrayKeys(DevOption* options) {
  const DeviceModel* model = ModuleDeviceModel();
  DWORD count = 0;
  for (const InTrayEntry* tray = model != nullptr ? model->pInTray : nullptr;
       tray != nullptr && OptionIsRow(&tray->head) && count < DEVOPTION_TRAYS; ++tray) {
    // A skipped tray uses up no slot: tray values 1, 7, 3 become records 0 and 1 with values 1 and
    // 3.
    if (tray->head.nValue == 7) continue;
    if (options != nullptr) {
      TrayMediaEntry& record = options->TrayMedia[count];
      // Clearing first and copying one byte less than the size keeps the key terminated.
      std::memset(record.szTrayKey, 0, sizeof record.szTrayKey);
      std::memcpy(record.szTrayKey, tray->head.szKeyword, sizeof record.szTrayKey - 1);
      record.nTrayValue = tray->head.nValue;
    }
    g_rows[count].head = tray->head;
    std::memcpy(g_rows[count].szDisplay, tray->szDisplay, sizeof g_rows[count].szDisplay);
    ++count;
  }
  return count;
}

LONG MediaTypeList_Fill(HWND dialog, const PageContext* page) {
  HWND list = GetDlgItem(dialog, kMediaTypeListControl);
  DevOption* options = GetPageDevOption(page);
  // The scroll position has to be read before the rows are deleted, as it is lost with them.
  const LONG top = list != nullptr ? LONG(SendMessageW(list, LVM_GETTOPINDEX, 0, 0)) : 0;
  const LONG per_page = list != nullptr ? LONG(SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0)) : 0;
  if (list != nullptr) SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  g_rowCount = TakeTrayKeys(options);
  // Four fixed columns plus the visible optional ones, or 0 when there are no trays. The count is
  // set even if the control is absent.
  g_columns = g_rowCount == 0 ? 0 : 4;
  for (int k = kWeightColumn; k < kColumnCount && g_rowCount != 0; ++k)
    if (ColumnShown(k)) ++g_columns;
  if (list == nullptr || options == nullptr) return g_columns;
  for (DWORD j = 0; j < g_rowCount; ++j) InsertTrayRow(list, int(j), options->TrayMedia[j]);
  // The tray and orientation columns start with their icons.
  const int icons[kColumnCount] = {kIconIndent, 0, kIconIndent};
  FitReportColumns(list, int(g_columns), icons);
  // Bringing the former bottom row into view restores the scroll position: top row 3 with 5 rows
  // per page gives row 7, which puts row 3 on top again.
  const LONG last = top + per_page - 1;
  if (last >= 0) SendMessageW(list, LVM_ENSUREVISIBLE, WPARAM(last), FALSE);
  return g_columns;
}

LONG MediaTypeList_ColumnCount() { return g_columns; }

void MediaTypeList_DrawItem(HWND dialog, const DRAWITEMSTRUCT* item, LONG columns) {
  if (item == nullptr) return;
  // An item id of -1 means the list is empty and only the focus is to be drawn; there is no row to
  // read.
  if (item->itemID == UINT(-1)) {
    DrawItemFocus(item);
    return;
  }
  // DrawRow changes the text colour and background mode; the saved state puts them back for the
  // control.
  const int saved = SaveDC(item->hDC);
  DrawRow(item, columns, GetPageDevOption(GetPageContext(dialog)));
  RestoreDC(item->hDC, saved);
}

}  // namespace vx::dproc
