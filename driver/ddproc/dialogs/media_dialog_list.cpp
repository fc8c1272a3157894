// The tray list of the media-type dialogs: its columns, its rows and the
// record behind a row.
#include <algorithm>
#include <cstring>
#include <iterator>

#include <plat/commctrl.h>
#include <vx/device_lists.h>
#include <vx/device_model.h>
#include <vx/model_lists.h>
#include <vx/page_services.h>

#include <ddproc/media_dialog.h>
#include <ddproc/string_sets.h>

#include "media_dialog_internal.h"

namespace vx::ddproc {
namespace {

// Builds the tray list's columns and rows and finds the tray record behind a row. Which columns
// exist depends on the device model, so headers, cell texts and the column count all ask
// ColumnShown. A fill pairs the model's trays with the TrayMedia records by position, keeps texts
// and counts in one static ListState, and gives each item its record index as lParam.
// MediaDlg_InitColumns must run before MediaDlg_FillRows, since cell texts need their columns;
// MediaDlg_RecordOf and MediaDlg_ColumnCount then answer from the latest fill.
enum Column { kTray, kSize, kOrientation, kType, kWeight, kColour, kHole, kColumns };

struct ListState {
  LONG columnCount = 0;
  int listedTrays = 0;
  WCHAR rowTexts[DEVOPTION_TRAYS][kMediaRowTextCapacity] = {};
};

// Every call returns the same object, so a new fill replaces the counts that all callers see.
ListState& State() {
  static ListState state;
  return state;
}

LONG DialogType(const DeviceModel* model) { return model == nullptr ? 0 : model->nDlgMediaType; }

// Tray, size, orientation and type are shown even without a model. Dialog type 2 drops the weight,
// type 3 drops weight, colour and hole, and otherwise the model's own flags decide.
bool ColumnShown(int column, const DeviceModel* model) {
  const LONG type = DialogType(model);
  switch (column) {
    case kWeight: return type != 2 && type != 3 && model != nullptr && model->nMediaWeight != 0;
    case kColour: return type != 3 && model != nullptr && model->nMediaColor != 0;
    case kHole: return type != 3 && model != nullptr && model->nMediaPrePunched != 0;
    default: return true;
  }
}

// The last column reaches the list's right edge: Type for dialog type 3,
// else Hole.
bool TakesTheRest(int column, const DeviceModel* model) {
  return column == (DialogType(model) == 3 ? kType : kHole);
}

HWND List(HWND dialog) { return GetDlgItem(dialog, IDC_MEDIA_LIST); }

void InsertColumn(HWND list, int at, LPCWSTR title, int width) {
  LVCOLUMNW column{};
  column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
  column.fmt = LVCFMT_LEFT;
  column.cx = width;
  // The cast only satisfies the structure's type; inserting a column reads the text and does not
  // write it.
  column.pszText = const_cast<LPWSTR>(title);
  SendMessageW(list, LVM_INSERTCOLUMNW, WPARAM(at), LPARAM(&column));
}

// The display name of the last choice of `list` whose value is `value`; an
// empty text when none is.
LPCWSTR ChoiceText(const OptionEntry* list, LONG value) {
  LPCWSTR text = u"";
  for (size_t i = 0; list != nullptr && list[i].head.szKeyword[0] != 0; ++i) {
    if (list[i].head.nValue == value) text = list[i].szDisplay;
  }
  return text;
}

// The trays the list shows, in order: the model's tray rows other than the
// automatic tray, at most one per record.
int ListTrays(const DeviceModel* model, const InTrayEntry* (&trays)[DEVOPTION_TRAYS]) {
  if (model == nullptr || model->pInTray == nullptr) return 0;
  const LONG automatic = InTrayTable()[0].sCode;
  int count = 0;
  for (const InTrayEntry* row = model->pInTray; OptionIsRow(&row->head) && count < DEVOPTION_TRAYS; ++row) {
    // The automatic tray uses up no index: model rows A, automatic, B give A record 0 and B record
    // 1.
    if (row->head.nValue != automatic) trays[count++] = row;
  }
  return count;
}

void KeepTray(const InTrayEntry& tray, TrayMediaEntry* record) {
  if (record == nullptr) return;
  std::memset(record->szTrayKey, 0, sizeof(record->szTrayKey));
  // One byte less than the field is copied, so the zero from the memset ends even a keyword that
  // fills it.
  std::memcpy(record->szTrayKey, tray.head.szKeyword, sizeof(record->szTrayKey) - 1);
  record->nTrayValue = tray.head.nValue;
}

void SetSubItem(HWND list, int item, int sub, LPCWSTR text) {
  LVITEMW cell{};
  cell.iSubItem = sub;
  cell.pszText = const_cast<LPWSTR>(text);
  SendMessageW(list, LVM_SETITEMTEXTW, WPARAM(item), LPARAM(&cell));
}

void InsertRow(HWND list, int index, const TrayMediaEntry* record, const DeviceModel* model) {
  LVITEMW row{};
  row.mask = LVIF_TEXT | LVIF_PARAM;
  row.iItem = index;
  row.pszText = State().rowTexts[index];
  // The index travels with the item, and MediaDlg_GetRowIndex reads it back to find the record.
  row.lParam = index;
  const int at = int(SendMessageW(list, LVM_INSERTITEMW, 0, LPARAM(&row)));
  // Without a record the row stays, showing just the tray name.
  if (at < 0 || record == nullptr) return;
  const MediaTypeLists* lists = vx::ModuleMediaTypeLists();
  // The fields in column order, from the Size column on.
  const auto& fields = MediaComboFields();
  // Advances for shown columns only, to match the headers: with the weight hidden, size,
  // direction, type and colour become subitems 1, 2, 3 and 4.
  int sub = 1;
  for (size_t f = 0; f < fields.size(); ++f) {
    if (!ColumnShown(kSize + int(f), model)) continue;
    const OptionEntry* choices = lists == nullptr ? nullptr : lists->lists[fields[f].list];
    SetSubItem(list, at, sub++, ChoiceText(choices, MediaDlg_ReadField(*record, fields[f].combo)));
  }
}

}  // namespace

void MediaDlg_InitColumns(HWND dialog) {
  HWND list = List(dialog);
  const DeviceModel* model = ModuleDeviceModel();
  // Redrawing is off while the columns change, and must be turned on again at the end or the list
  // stays unpainted.
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  HWND header = HWND(SendMessageW(list, LVM_GETHEADER, 0, 0));
  // Without HDS_BUTTONS the header items no longer act as push buttons.
  if (header != nullptr) SetWindowLongW(header, GWL_STYLE, GetWindowLongW(header, GWL_STYLE) & ~HDS_BUTTONS);
  RECT client{};
  GetClientRect(list, &client);
  const int margin = int(SendMessageW(header, HDM_GETBITMAPMARGIN, 0, 0));
  int sum = 0, inserted = 0;
  const MediaTypeColumnTitle* titles = MediaTypeColumnTitles();
  for (int column = 0; column < kColumns; ++column) {
    if (!ColumnShown(column, model)) continue;
    LPCWSTR title = titles[column].szTitle;
    int width = int(SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, LPARAM(title))) + 2 * margin;
    if (TakesTheRest(column, model)) {
      // With a client width of 400 and 310 used by the columns before it, the last one gets 90,
      // whatever its title needs.
      width = client.right - sum;
    } else {
      width += 20;
      sum += width;
    }
    InsertColumn(list, inserted++, title, width);
  }
  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
}

void MediaDlg_FillRows(HWND dialog, const vx::PageContext* page) {
  HWND list = List(dialog);
  ListState& state = State();
  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  const DeviceModel* model = ModuleDeviceModel();
  DevOption* devoption = vx::GetPageDevOption(page);
  const InTrayEntry* trays[DEVOPTION_TRAYS] = {};
  state.listedTrays = ListTrays(model, trays);
  for (int i = 0; i < state.listedTrays; ++i) {
    // Clearing the whole text removes what an earlier fill left and supplies the terminator for
    // the copy below.
    std::memset(state.rowTexts[i], 0, sizeof(state.rowTexts[i]));
    // The limit holds for both arrays: the copy never reads past the display name and leaves room
    // for the final zero.
    const size_t length = std::min<size_t>(kMediaRowTextCapacity - 1, std::size(trays[i]->szDisplay));
    for (size_t c = 0; c < length && trays[i]->szDisplay[c] != 0; ++c) state.rowTexts[i][c] = trays[i]->szDisplay[c];
    // Each fill writes the tray's keyword and value into the record at the same index, so the
    // record names the tray it belongs to.
    KeepTray(*trays[i], devoption == nullptr ? nullptr : &devoption->TrayMedia[i]);
  }
  for (int i = 0; i < state.listedTrays; ++i)
    InsertRow(list, i, devoption == nullptr ? nullptr : &devoption->TrayMedia[i], model);
  // Four columns are always there; with weight and hole also shown the count is 6.
  LONG shown = 4;
  for (int column = kWeight; column < kColumns; ++column) shown += ColumnShown(column, model) ? 1 : 0;
  // With no trays the count is 0 although the header columns exist.
  state.columnCount = state.listedTrays == 0 ? 0 : shown;
  // The orientation column starts with its icon.
  const int icons[] = {0, 0, 16, 0, 0, 0, 0};
  if (state.columnCount > 0) vx::FitReportColumns(list, int(std::min<LONG>(shown, LONG(std::size(icons)))), icons);
}

LONG MediaDlg_GetRowIndex(HWND dialog, int item) {
  LVITEMW row{};
  row.mask = LVIF_TEXT | LVIF_PARAM;
  row.iItem = item;
  // An item that the list cannot supply gives -1, which MediaDlg_RecordOf turns into a null
  // record.
  if (!SendMessageW(List(dialog), LVM_GETITEMW, 0, LPARAM(&row))) return -1;
  return LONG(row.lParam);
}

TrayMediaEntry* MediaDlg_RecordOf(HWND dialog, int item) {
  const LONG index = MediaDlg_GetRowIndex(dialog, item);
  if (index < 0 || index >= State().listedTrays) return nullptr;
  DevOption* devoption = vx::GetPageDevOption(vx::GetPageContext(dialog));
  // This points into the page's own block, so a write through it, as in MediaDlg_StoreCombo,
  // changes the settings directly.
  return devoption == nullptr ? nullptr : &devoption->TrayMedia[index];
}

LONG MediaDlg_ColumnCount() { return State().columnCount; }

}  // namespace vx::ddproc
