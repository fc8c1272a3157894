// Duplicate-name checks of the overlay form and colour profile management
// dialogs: the typed file name against the other rows of the driver list and
// every row of the available list, by name (column 0) and location (column 2).
#include <plat/commctrl.h>
#include <plat/text.h>
#include <plat/winuser.h>

#include <dproc/common_helpers.h>

namespace vx::dproc {
namespace {

constexpr int kTextCapacity = 260;
constexpr int kNameColumn = 0;
constexpr int kLocationColumn = 2;

struct NameDialogIds {
  int edit;
  int driver_list;
  int available_list;
};

void GetCellText(HWND list, int row, int column, WCHAR (&text)[kTextCapacity]) {
  text[0] = 0;
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = text;
  item.cchTextMax = kTextCapacity;
  SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  text[kTextCapacity - 1] = 0;
}

// TRUE when a row of `list` other than `skip` has this name and location.
BOOL ListHasName(HWND list, int skip, LPCWSTR name, LPCWSTR location) {
  if (list == nullptr) return FALSE;
  const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  WCHAR cell[kTextCapacity];
  for (int row = 0; row < count; ++row) {
    if (row == skip) continue;
    GetCellText(list, row, kNameColumn, cell);
    if (lstrcmpiW(cell, name) != 0) continue;
    GetCellText(list, row, kLocationColumn, cell);
    if (lstrcmpiW(cell, location) == 0) return TRUE;
  }
  return FALSE;
}

BOOL IsNameUnique(HWND dialog, const NameDialogIds& ids) {
  HWND driver_list = GetDlgItem(dialog, ids.driver_list);
  if (driver_list == nullptr) return TRUE;
  const int selected =
      static_cast<int>(SendMessageW(driver_list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  if (selected < 0) return TRUE;
  WCHAR name[kTextCapacity] = {};
  GetDlgItemTextW(dialog, ids.edit, name, kTextCapacity);
  WCHAR location[kTextCapacity];
  GetCellText(driver_list, selected, kLocationColumn, location);
  if (ListHasName(driver_list, selected, name, location)) return FALSE;
  return !ListHasName(GetDlgItem(dialog, ids.available_list), -1, name, location);
}

}  // namespace

BOOL FormFileMgr_IsNameUnique(HWND dialog) { return IsNameUnique(dialog, {1572, 1568, 1563}); }

BOOL ProfileMgr_IsNameUnique(HWND dialog) { return IsNameUnique(dialog, {1543, 1538, 1533}); }

}  // namespace vx::dproc
