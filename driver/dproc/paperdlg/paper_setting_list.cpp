// The per-tray list 1848 of the Paper Setting dialog: the model's input
// trays, their columns, the rows filled from PTInfoEach, the owner draw of a
// row and the list procedure; see paper_setting_parts.h.
#include <algorithm>
#include <vector>

#include <plat/commctrl.h>
#include <plat/resources.h>
#include <plat/text.h>
#include <plat/wingdi.h>
#include <vx/device_model.h>
#include <vx/page_services.h>

#include <dproc/media_type_list.h>

#include "device_trays.h"
#include "media_combos.h"
#include "paper_setting_parts.h"

namespace vx::dproc {
namespace {

constexpr int kTextUnits = 260;
constexpr int kFirstColumnExtra = 20;
constexpr int kTextIndent = 20;

struct TrayColumn {
  LPCWSTR title;
  const char* key;
  int percent;
};
// The percentages are starting widths: in a list 400 wide, Type begins at 100. FitTrayColumns
// later sets the widths by the texts.
const TrayColumn kTrayColumns[] = {
    {u"Tray", "MediaTypeList_Tray", 20},     {u"Size", "MediaTypeList_Size", 0},
    {u"Orientation", "MediaTypeList_Orient", 0}, {u"Type", "MediaTypeList_Type", 25},
    {u"Weight", "MediaTypeList_Weight", 20}, {u"Color", "MediaTypeList_Color", 15},
    {u"Hole", "MediaTypeList_Hole", 10},
};

const InTrayEntry* Trays() {
  const DeviceModel* model = ModuleDeviceModel();
  return model == nullptr ? nullptr : model->pInTray;
}

// The model's tray list ends at an entry with an empty keyword, so a walk stops there or at once
// when there is no list.
bool IsRow(const InTrayEntry* tray) { return tray != nullptr && tray->head.szKeyword[0] != 0; }

const PaperTrayInfo* RowRecord(HWND dialog, int row) {
  const OEMDEV* s = GetPageSettings(GetPageContext(dialog));
  return s == nullptr || row < 0 || row >= kPaperSettingRows ? nullptr : &s->PTInfoEach[row];
}

void SetCell(HWND list, int row, int sub, LPCWSTR text) {
  LVITEMW cell{};
  cell.iSubItem = sub;
  cell.pszText = const_cast<LPWSTR>(text);
  SendMessageW(list, LVM_SETITEMTEXTW, WPARAM(row), LPARAM(&cell));
}

void CellText(HWND list, int row, int sub, WCHAR (&text)[kTextUnits]) { ReportCellText(list, row, sub, text, kTextUnits); }

// LVM_GETITEMRECT reads the wanted part from rect.left and then overwrites it with the answer,
// hence the initial value.
RECT ItemPart(HWND list, int row, LONG part) {
  RECT rect{part, 0, 0, 0};
  SendMessageW(list, LVM_GETITEMRECT, WPARAM(row), LPARAM(&rect));
  return rect;
}

void Colours(const DRAWITEMSTRUCT* item, COLORREF* back, COLORREF* text) {
  // Tested before the selection, so a selected row of a disabled list is grey and not highlighted.
  if ((item->itemState & ODS_DISABLED) != 0) {
    *back = GetSysColor(COLOR_BTNFACE);
    *text = GetSysColor(COLOR_GRAYTEXT);
  } else if ((item->itemState & ODS_SELECTED) != 0) {
    *back = GetSysColor(COLOR_HIGHLIGHT);
    *text = GetSysColor(COLOR_HIGHLIGHTTEXT);
  } else {
    // A list without a text background answers CLR_NONE, whose top byte is set. That is no colour
    // to paint with, so the window colour takes its place.
    const COLORREF colour = COLORREF(SendMessageW(item->hwndItem, LVM_GETTEXTBKCOLOR, 0, 0));
    *back = (colour & 0xFF000000u) != 0 ? GetSysColor(COLOR_WINDOW) : colour;
    *text = GetSysColor(COLOR_WINDOWTEXT);
  }
}

// The columns as wide as their texts; the first starts after the tray's mark.
void FitTrayColumns(HWND list) {
  // At least one element, because the next line writes the first even when no column is shown.
  std::vector<int> extras(size_t(std::max(1, PaperSetting().trayColumns)), 0);
  // The same offset that DrawRow gives the tray's name, so the first column is wide enough for the
  // indented text.
  extras[0] = kTextIndent - kReportCellGap;
  FitReportColumns(list, PaperSetting().trayColumns, extras.data());
}

void DrawRow(const DRAWITEMSTRUCT* item) {
  HWND list = item->hwndItem;
  HDC dc = item->hDC;
  const int row = int(item->itemID);
  COLORREF back = 0, fore = 0;
  Colours(item, &back, &fore);
  HBRUSH brush = CreateSolidBrush(back);
  RECT client{};
  GetClientRect(list, &client);
  // Reaches to the edge of the client area and not just to the last column, so the highlight has
  // no gap on the right.
  RECT band{item->rcItem.left + 1, item->rcItem.top, client.right - 1, item->rcItem.bottom};
  FillRect(dc, &band, brush);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, fore);
  WCHAR text[kTextUnits];
  CellText(list, row, 0, text);
  const InTrayEntry* tray = InputTrayNamed(text);
  // The row's text leads back to the model's entry. A nonzero nMark draws image 0, the warning
  // icon that PaperSettingDlg_InitTrayList put into the image list.
  if (tray != nullptr && tray->head.nMark != 0) {
    const RECT icon = ItemPart(list, row, LVIR_ICON);
    auto images = HIMAGELIST(SendMessageW(list, LVM_GETIMAGELIST, LVSIL_SMALL, 0));
    if (images != nullptr) ImageList_Draw(images, 0, dc, icon.left + 3, icon.top, ILD_TRANSPARENT);
  }
  // The tray's name follows the mark's icon, kTextIndent in from the column's left.
  LONG left = item->rcItem.left + LONG(SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0));
  const RECT label{item->rcItem.left + kTextIndent - kReportCellGap, item->rcItem.top, left, item->rcItem.bottom};
  DrawReportCellText(dc, label, text);
  // left moves on by each column's current width, so the cells follow the list's columns.
  for (int column = 1; column < PaperSetting().trayColumns; ++column) {
    RECT cell{left, item->rcItem.top, left + LONG(SendMessageW(list, LVM_GETCOLUMNWIDTH, WPARAM(column), 0)),
              item->rcItem.bottom};
    left = cell.right;
    FillRect(dc, &cell, brush);
    CellText(list, row, column, text);
    DrawReportCellText(dc, cell, text);
  }
  DeleteObject(brush);
  if ((item->itemState & ODS_FOCUS) != 0 && GetFocus() == list) DrawFocusRect(dc, &band);
}

}  // namespace

// One state serves the dialog and both of its files. Two dialogs open at once would overwrite each
// other's row and saved procedures.
PaperSettingState& PaperSetting() {
  static PaperSettingState state;
  return state;
}

// Automatic entries are not counted, so n is a list row: with the trays Automatic, A, B, row 1 is
// B. A negative n, or one past the last tray, gives null.
const InTrayEntry* NthInputTray(int n) {
  int found = 0;
  for (const InTrayEntry* tray = Trays(); IsRow(tray); ++tray) {
    if (tray->head.nValue == kAutomaticTrayValue) continue;
    if (found++ == n) return tray;
  }
  return nullptr;
}

const InTrayEntry* InputTrayNamed(LPCWSTR name) {
  // Compares the display name with case ignored; of two trays with the same name the first is
  // taken.
  for (const InTrayEntry* tray = Trays(); name != nullptr && IsRow(tray); ++tray)
    if (tray->head.nValue != kAutomaticTrayValue && lstrcmpiW(tray->szDisplay, name) == 0) return tray;
  return nullptr;
}

// Takes the default tray if it is unmarked, else the next unmarked one after it; an automatic
// default starts the search at the automatic entry. For A, Automatic, B (marked), C with B as
// default, C at position 3 less one automatic entry gives row 2, which is how NthInputTray counts.
// Trays before the starting point are not tried, so the result can be -1.
int FirstPaperSettingRow(SHORT default_source) {
  int automatic = 0, position = 0;
  bool search = false;
  for (const InTrayEntry* tray = Trays(); IsRow(tray); ++tray, ++position) {
    if (tray->head.nValue == kAutomaticTrayValue) {
      ++automatic;
      if (default_source == kAutomaticTrayValue) search = true;
      continue;
    }
    const bool unmarked = tray->head.nMark == 0;
    if (search) {
      if (unmarked) return position - automatic;
      continue;
    }
    if (tray->head.nValue == default_source) {
      if (unmarked) return position - automatic;
      search = true;
    }
  }
  return -1;
}

int SelectedTrayRow(HWND dialog) {
  // Starting from -1 includes row 0 in the search; the answer is -1 when no row is selected.
  return int(SendDlgItemMessageW(dialog, kTrayList, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED));
}

void SelectTrayRow(HWND dialog, int row) {
  LVITEMW state{};
  state.state = LVIS_SELECTED | LVIS_FOCUSED;
  state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  // The list sends LVN_ITEMCHANGED to the dialog before this call returns, so a caller that wants
  // no new tray choice must set currentRow first.
  SendDlgItemMessageW(dialog, kTrayList, LVM_SETITEMSTATE, WPARAM(row), LPARAM(&state));
  SendDlgItemMessageW(dialog, kTrayList, LVM_ENSUREVISIBLE, WPARAM(row), FALSE);
}

void PaperSettingDlg_InitTrayList(HWND dialog) {
  HWND list = GetDlgItem(dialog, kTrayList);
  if (list == nullptr) return;
  // Painting is off until the columns and rows are complete; the last line turns it on again.
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  if (HWND header = HWND(SendMessageW(list, LVM_GETHEADER, 0, 0)))
    SetWindowLongW(header, GWL_STYLE, GetWindowLongW(header, GWL_STYLE) & ~HDS_BUTTONS);
  RECT window{};
  GetWindowRect(list, &window);
  const int width = window.right - window.left;
  int at = 0;
  for (size_t k = 0; k < std::size(kTrayColumns); ++k) {
    // A column that is not shown takes no index, so the shown ones stay numbered without gaps and
    // at ends as their count.
    if (!MediaTypeList_IsColumnShown(kTrayColumns[k].key)) continue;
    LVCOLUMNW column{};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
    column.fmt = LVCFMT_LEFT;
    column.pszText = const_cast<LPWSTR>(kTrayColumns[k].title);
    // The fraction is cut off. At a width of 400 the first column gets 80 plus 20 more, the others
    // their plain share.
    column.cx = int(kTrayColumns[k].percent / 100.0 * width) + (k == 0 ? kFirstColumnExtra : 0);
    SendMessageW(list, LVM_INSERTCOLUMNW, WPARAM(at++), LPARAM(&column));
  }
  PaperSetting().trayColumns = at;
  HIMAGELIST images = ImageList_Create(16, 16, ILC_MASK, 1, 0);
  ImageList_AddIcon(images, LoadIconW(nullptr, IDI_WARNING));
  HIMAGELIST old = HIMAGELIST(SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL, LPARAM(images)));
  // The list returns the image list it held before and no longer keeps it, so it is destroyed
  // here.
  if (old != nullptr && old != images) ImageList_Destroy(old);
  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  // PaperSettingDlg_FillRow returns without inserting once the model has no further tray, so fewer
  // trays give fewer rows.
  for (int row = 0; row < kPaperSettingRows; ++row) PaperSettingDlg_FillRow(dialog, row, TRUE);
  FitTrayColumns(list);
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
}

// Tray and settings record are paired by position alone; if either is missing the row is left
// untouched.
void PaperSettingDlg_FillRow(HWND dialog, int row, BOOL insert) {
  const InTrayEntry* tray = NthInputTray(row);
  const PaperTrayInfo* record = RowRecord(dialog, row);
  HWND list = GetDlgItem(dialog, kTrayList);
  if (tray == nullptr || record == nullptr || list == nullptr) return;
  if (insert) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.pszText = const_cast<LPWSTR>(tray->szDisplay);
    SendMessageW(list, LVM_INSERTITEMW, 0, LPARAM(&item));
  }
  int sub = 1;
  for (const MediaCombo& combo : MediaCombos()) {
    if (!IsMediaColumnShown(combo)) continue;
    if (LPCWSTR name = MediaFieldName(*record, combo.combo)) SetCell(list, row, sub, name);
    // Counts a shown column even when the record's value has no name, so that the following names
    // stay in their own columns.
    ++sub;
  }
  // While rows are being inserted, the fitting is left to PaperSettingDlg_InitTrayList, which does
  // it once at the end.
  if (!insert) FitTrayColumns(list);
}

void PaperSettingDlg_DrawTrayRow(HWND, const DRAWITEMSTRUCT* item) {
  if (item == nullptr) return;
  // DrawRow changes the text colour and background mode; the saved context gives the list its own
  // settings back.
  const int saved = SaveDC(item->hDC);
  // An item id of -1 is the owner-draw request for an empty list, which has no row to read, only a
  // focus to show.
  if (item->itemID == UINT(-1)) DrawItemFocus(item);
  else DrawRow(item);
  RestoreDC(item->hDC, saved);
}

LRESULT CALLBACK PaperSettingListSubclassProc(HWND list, UINT message, WPARAM wparam, LPARAM lparam) {
  return PaintWholeRows(PaperSetting().trayListPrevious, list, message, wparam, lparam);
}

}  // namespace vx::dproc
