// Rows of the profile manager's list views (file name, profile name,
// location; the item parameter 1 marks the device's profiles) and the
// model's location list.
#include <plat/text.h>
#include <vx/device_model.h>
#include <vx/page_services.h>
#include <vx/profile_locations.h>

#include "profile_manager.h"

namespace vx::dproc {

// Wraps the list view messages that read, append and select rows, and translates locations between
// the model's values and their display names. A row is built in two steps, since inserting it sets
// only the first column and the other two are written afterwards. The location lookup depends on
// the count that filling the dialog's combo box left in the shared state.
int RowCount(HWND list) { return int(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); }

// The search starts before the first row and yields the topmost selected one, or -1 if there is
// none or no list.
int SelectedRow(HWND list) {
  return list == nullptr ? -1 : int(SendMessageW(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED));
}

void RowText(HWND list, int row, int column, LPWSTR text, int units) { ReportCellText(list, row, column, text, units); }

void SetRowText(HWND list, int row, int column, LPCWSTR text) {
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = const_cast<LPWSTR>(text);
  SendMessageW(list, LVM_SETITEMTEXTW, WPARAM(row), reinterpret_cast<LPARAM>(&item));
}

// A row that can't be read gives 0, so it counts as not belonging to the device.
LPARAM RowParam(HWND list, int row) {
  LVITEMW item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  return SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)) ? item.lParam : 0;
}

int AppendRow(HWND list, LPCWSTR file_name, LPCWSTR profile_name, LPCWSTR location, LPARAM param) {
  LVITEMW item{};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  item.iItem = RowCount(list);
  item.pszText = const_cast<LPWSTR>(file_name);
  item.lParam = param;
  // The later columns use the row the control returns, since a sorting list may not place it at
  // the requested index. A negative result means that nothing was inserted.
  const int row = int(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
  if (row < 0) return row;
  SetRowText(list, row, 1, profile_name);
  SetRowText(list, row, 2, location);
  return row;
}

void SelectListRow(HWND list, int row) {
  LVITEMW item{};
  item.state = LVIS_SELECTED | LVIS_FOCUSED;
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(list, LVM_SETITEMSTATE, WPARAM(row), reinterpret_cast<LPARAM>(&item));
  SendMessageW(list, LVM_ENSUREVISIBLE, WPARAM(row), FALSE);
}

// Row -1 applies the change to all rows. Only the selected bit is in the mask, so the focused row
// keeps its focus.
void ClearListSelection(HWND list) {
  if (list == nullptr) return;
  LVITEMW item{};
  item.stateMask = LVIS_SELECTED;
  SendMessageW(list, LVM_SETITEMSTATE, WPARAM(-1), reinterpret_cast<LPARAM>(&item));
}

void ProfileManager_FitColumns(HWND list) {
  // Only the first column reserves room for the icon.
  const int icons[] = {kPmIconWidth, 0, 0};
  FitReportColumns(list, 3, icons);
}

void LocationName(LONG value, LPWSTR text) { GetLocationDisplayName(value, text, kPmLocationUnits); }

// The first matching row wins and the comparison is case-sensitive. If nothing matches, `*value`
// is left unchanged, so callers must check the result.
BOOL LocationValueOf(LPCWSTR name, LONG* value) {
  const DeviceModel* model = ModuleDeviceModel();
  const OptionHead* row = model != nullptr && model->pProfLocation != nullptr ? &model->pProfLocation->head : nullptr;
  for (int i = 0; i < PmState().location_count && OptionIsRow(row); ++i, row = OptionNext(row)) {
    WCHAR display[kPmLocationUnits] = {};
    // Cut to the same buffer size as in FillLocations, so that a long name still equals its
    // shortened form in the combo box.
    lstrcpynW(display, reinterpret_cast<const OptionWideTextEntry*>(row)->szDisplay, kPmLocationUnits);
    if (lstrcmpW(display, name) != 0) continue;
    *value = row->nValue;
    return TRUE;
  }
  return FALSE;
}

}  // namespace vx::dproc
