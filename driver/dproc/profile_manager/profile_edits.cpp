// The profile manager's edits of the current tab: moving the device's
// profiles into the driver list and back, entries made by hand, their
// names and location, the validity of the selected entry and the controls
// that follow from it.
#include <algorithm>
#include <initializer_list>

#include <plat/text.h>

#include <dproc/common_helpers.h>
#include <dproc/hints_tooltips.h>
#include <dproc/page_helpers.h>

#include "profile_manager.h"

namespace vx::dproc {
namespace {

// Carries out the user's edits directly on the rows of the two list views, which hold the data
// until ProfileManager_SaveTab stores the driver rows. A driver row's item parameter tells its
// origin: 1 for a device profile, 0 for an entry made by hand, and only the latter lets its file
// name and location be edited. Typed text goes through EditSelectedRow into the selected row and
// on to ProfileManager_OnEntryEdited, which locks the way out while the entry is invalid. Moves,
// removals and selection changes end in ProfileManager_UpdateControls, which works out the enabled
// controls afresh from the rows.
constexpr WORD kEntryHint = 2286;
constexpr DWORD kRemoveCaption = 5, kRemoveText = 6, kRemoveQuestion = 325;

HWND Driver(HWND dialog) { return GetDlgItem(dialog, kPmDriver); }
// Null in template 2524.
HWND Available(HWND dialog) { return GetDlgItem(dialog, kPmAvailable); }

// Ids that the open template lacks are skipped, so the callers can use one list of controls for
// both templates.
void Enable(HWND dialog, int control, bool enable) {
  if (HWND window = GetDlgItem(dialog, control)) EnableVisibleWindow(window, enable ? TRUE : FALSE);
}

void EnableAll(HWND dialog, std::initializer_list<int> controls, bool enable) {
  for (int control : controls) Enable(dialog, control, enable);
}

struct RowTexts {
  WCHAR file[kPmNameUnits];
  WCHAR profile[kPmNameUnits];
  WCHAR location[kPmLocationUnits];
};

RowTexts ReadRow(HWND list, int row) {
  RowTexts texts{};
  RowText(list, row, 0, texts.file, kPmNameUnits);
  RowText(list, row, 1, texts.profile, kPmNameUnits);
  RowText(list, row, 2, texts.location, kPmLocationUnits);
  return texts;
}

// Moves `row` of `from` to the end of `to` with item parameter `param` and
// selects it there.
void MoveRow(HWND from, int row, HWND to, LPARAM param) {
  // The texts exist only in the row, so they are copied out before the row is deleted.
  const RowTexts texts = ReadRow(from, row);
  SendMessageW(from, LVM_DELETEITEM, WPARAM(row), 0);
  const int added = AppendRow(to, texts.file, texts.profile, texts.location, param);
  if (added >= 0) SelectListRow(to, added);
}

// After a row left `list`: the focus to OK when it is empty, else to the
// list with the row now at `row` (or the last) selected.
void FocusAfterRemoval(HWND dialog, HWND list, int row) {
  const int rows = RowCount(list);
  if (rows == 0) {
    FocusDlgItem(dialog, IDOK);
    return;
  }
  FocusDlgItem(dialog, GetDlgCtrlID(list));
  // With five rows, removing row 4 leaves four, and min(4, 3) selects the new last row; removing
  // row 1 selects the row that moved up into its place.
  SelectListRow(list, std::min(row, rows - 1));
}

void SelectLocationNamed(HWND dialog, LPCWSTR name) {
  HWND combo = GetDlgItem(dialog, kPmLocation);
  const int count = int(SendMessageW(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    // CB_GETLBTEXT takes no buffer size, so a text that would not fit with its terminator is
    // passed over. With 49 units, 48 characters still fit.
    if (SendMessageW(combo, CB_GETLBTEXTLEN, WPARAM(i), 0) >= kPmLocationUnits) continue;
    WCHAR text[kPmLocationUnits] = {};
    SendMessageW(combo, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
    if (lstrcmpiW(text, name) != 0) continue;
    SendMessageW(combo, CB_SETCURSEL, WPARAM(i), 0);
    return;
  }
  // An unknown name clears the selection, so the combo box does not keep the location of the row
  // shown before.
  SendMessageW(combo, CB_SETCURSEL, WPARAM(-1), 0);
}

// The edits and the location list change the selected driver row's column.
void EditSelectedRow(HWND dialog, const PageContext* page, int column, LPCWSTR text) {
  ClearListSelection(Available(dialog));
  const int row = SelectedRow(Driver(dialog));
  // Reached without a selected row when the edits are changed by code, for example when they are
  // cleared after a removal; there is then nothing to update.
  if (row < 0) return;
  SetRowText(Driver(dialog), row, column, text);
  ProfileManager_OnEntryEdited(dialog, page);
}

void EditColumnFrom(HWND dialog, const PageContext* page, int edit, int column) {
  WCHAR text[kPmNameUnits] = {};
  GetDlgItemTextW(dialog, edit, text, kPmNameUnits);
  EditSelectedRow(dialog, page, column, text);
}

}  // namespace

void ProfileManager_UpdateControls(HWND dialog, const PageContext* page) {
  HWND driver = Driver(dialog), available = Available(dialog);
  const int rows = RowCount(driver), selected = SelectedRow(driver);
  const bool room = rows < kPmMaxRows;
  if (available != nullptr) {
    const int offered = RowCount(available);
    Enable(dialog, kPmAddSelected, SelectedRow(available) >= 0 && room);
    // Offered only when the whole available list fits: 4 offered and 6 present make 10 and pass, 5
    // and 6 make 11 and do not.
    Enable(dialog, kPmAddAll, offered > 0 && offered + rows <= kPmMaxRows);
  }
  Enable(dialog, kPmNew, room);
  Enable(dialog, kPmRemove, selected >= 0);
  // Device profiles have parameter 1 and keep their file name and location; their profile name can
  // still be edited, as line by line the last group only asks for a selection.
  const bool by_hand = selected >= 0 && RowParam(driver, selected) == 0;
  EnableAll(dialog, {kPmFileLabel, kPmFileEdit}, by_hand);
  const ProfileManagerState& state = PmState();
  // The location can be changed only when there is a choice of at least two and the stop icon is
  // not shown beside it.
  const bool location = !state.location_stop_shown && state.location_count >= 2 && by_hand;
  EnableAll(dialog, {kPmLocationLabel, kPmLocation}, location);
  EnableAll(dialog, {kPmProfileLabel, kPmProfileEdit}, selected >= 0);
  // Comes last because the calls above enable controls without regard to the user's permission.
  DisableWithoutPermission(dialog, page,
                           {kPmAvailableLabel, kPmAvailable, kPmAddSelected, kPmAddAll, kPmRemove, kPmDriverLabel,
                            kPmDriver, kPmNew, kPmEditGroup, kPmFileLabel, kPmFileEdit, kPmProfileLabel,
                            kPmProfileEdit, kPmLocationLabel, kPmLocation, kPmDefault});
}

// No selection counts as valid, since there is no entry to object to. The file name is taken from
// the edit control, not from the row.
BOOL ProfileManager_IsEntryValid(HWND dialog) {
  if (SelectedRow(Driver(dialog)) < 0) return TRUE;
  if (GetWindowTextLengthW(GetDlgItem(dialog, kPmFileEdit)) == 0) return FALSE;
  // The other driver rows and, in template 126, the available rows.
  return ProfileMgr_IsNameUnique(dialog);
}

void ProfileManager_OnEntryEdited(HWND dialog, const PageContext* page) {
  const bool valid = ProfileManager_IsEntryValid(dialog) != FALSE;
  // While the entry is invalid, OK, the tabs and the lists are disabled, so the user cannot move
  // on from it; the name edits are not in the list and stay usable.
  if (PmState().full)
    EnableAll(dialog, {kPmAddSelected, kPmAddAll, kPmRemove, kPmNew, IDOK, kPmAvailable, kPmDriver, kPmTabs}, valid);
  else
    EnableAll(dialog, {kPmRemove, kPmNew, IDOK, kPmDriver, kPmTabs}, valid);
  // The calls above enable the whole group at once, and this narrows it again, for example turning
  // New off at ten rows. It must not run for an invalid entry, because it would enable New and
  // Remove again.
  if (valid) ProfileManager_UpdateControls(dialog, page);
  DispHintControl(dialog, page, kEntryHint);
}

void ProfileManager_OnItemChanged(HWND dialog, const PageContext* page, const NMLISTVIEW* change) {
  if (change == nullptr) return;
  if (change->hdr.idFrom == UINT_PTR(kPmDriver)) {
    // A change of selection is reported for the row that loses it as well as for the one that
    // gains it; only the latter is loaded into the edits.
    if (change->iItem < 0 || (change->uNewState & LVIS_SELECTED) == 0) return;
    // All three texts are read before the first edit is set, because setting an edit raises
    // EN_CHANGE, whose handling can write to the row.
    const RowTexts texts = ReadRow(Driver(dialog), change->iItem);
    SetDlgItemTextW(dialog, kPmFileEdit, texts.file);
    SetDlgItemTextW(dialog, kPmProfileEdit, texts.profile);
    SelectLocationNamed(dialog, texts.location);
    ProfileManager_UpdateControls(dialog, page);
  } else if (change->hdr.idFrom == UINT_PTR(kPmAvailable)) {
    ProfileManager_UpdateControls(dialog, page);
  }
}

void ProfileManager_AddSelected(HWND dialog, const PageContext* page) {
  HWND driver = Driver(dialog), available = Available(dialog);
  ClearListSelection(driver);
  const int row = SelectedRow(available);
  if (row < 0 || RowCount(driver) >= kPmMaxRows) return;
  // Parameter 1 marks the row as a device profile, so that ProfileManager_Remove can hand it back
  // later.
  MoveRow(available, row, driver, 1);
  ProfileManager_FitColumns(driver);
  FocusAfterRemoval(dialog, available, row);
  ProfileManager_UpdateControls(dialog, page);
}

// Row 0 is taken each time, since a deletion moves the next row up, so the order is kept. The loop
// also stops at ten driver rows and leaves the rest available.
void ProfileManager_AddAll(HWND dialog, const PageContext* page) {
  HWND driver = Driver(dialog), available = Available(dialog);
  ClearListSelection(driver);
  // Both lists stop painting during the loop, which would otherwise redraw them for each moved
  // row.
  SendMessageW(driver, WM_SETREDRAW, FALSE, 0);
  SendMessageW(available, WM_SETREDRAW, FALSE, 0);
  while (RowCount(available) > 0 && RowCount(driver) < kPmMaxRows) MoveRow(available, 0, driver, 1);
  ProfileManager_FitColumns(driver);
  for (HWND list : {driver, available}) {
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    // Turning redraw back on does not repaint what changed meanwhile, so the whole list is
    // invalidated.
    InvalidateRect(list, nullptr, TRUE);
  }
  ProfileManager_UpdateControls(dialog, page);
}

void ProfileManager_Remove(HWND dialog, const PageContext* page) {
  HWND driver = Driver(dialog), available = Available(dialog);
  ClearListSelection(available);
  const int row = SelectedRow(driver);
  if (row < 0) return;
  WCHAR file[kPmNameUnits] = {}, profile[kPmNameUnits] = {};
  GetDlgItemTextW(dialog, kPmFileEdit, file, kPmNameUnits);
  GetDlgItemTextW(dialog, kPmProfileEdit, profile, kPmNameUnits);
  if (MsgBoxFmtStr(dialog, kRemoveCaption, kRemoveText, kRemoveQuestion, MB_ICONQUESTION | MB_YESNO, file,
                   profile) != IDYES)
    return;
  // The origin and the texts are read before the deletion, after which the index stands for
  // another row.
  const bool device = RowParam(driver, row) == 1;
  const RowTexts texts = ReadRow(driver, row);
  SendMessageW(driver, LVM_DELETEITEM, WPARAM(row), 0);
  // Cleared once the row is gone, so that the resulting EN_CHANGE does not blank the texts still
  // in it.
  SetDlgItemTextW(dialog, kPmFileEdit, u"");
  SetDlgItemTextW(dialog, kPmProfileEdit, u"");
  // The device's profiles go back to the available list; entries made by
  // hand are gone.
  if (available != nullptr && device) {
    const int back = AppendRow(available, texts.file, texts.profile, texts.location, 0);
    if (back >= 0) SelectListRow(available, back);
    ProfileManager_FitColumns(available);
  }
  FocusAfterRemoval(dialog, driver, row);
  ProfileManager_UpdateControls(dialog, page);
}

void ProfileManager_New(HWND dialog, const PageContext* page) {
  HWND driver = Driver(dialog);
  ClearListSelection(Available(dialog));
  if (RowCount(driver) >= kPmMaxRows) return;
  const OEMDEV* settings = GetPageSettings(page);
  // A new entry starts with the location from the page's settings, or 0 when there are none.
  const LONG location = settings != nullptr ? settings->dwProfSrcType : 0;
  ProfileManager_SelectLocation(dialog, location);
  WCHAR name[kPmLocationUnits];
  LocationName(location, name);
  const int row = AppendRow(driver, u"", u"", name, 0);
  if (row >= 0) SelectListRow(driver, row);
  // An empty file name is not valid, so this locks OK and the tabs until one is typed; hence the
  // focus on the file edit next.
  ProfileManager_OnEntryEdited(dialog, page);
  FocusDlgItem(dialog, kPmFileEdit);
  DispHintControl(dialog, page, kEntryHint);
}

void ProfileManager_OnFileNameChange(HWND dialog, const PageContext* page) {
  EditColumnFrom(dialog, page, kPmFileEdit, 0);
}

void ProfileManager_OnProfileNameChange(HWND dialog, const PageContext* page) {
  EditColumnFrom(dialog, page, kPmProfileEdit, 1);
}

void ProfileManager_OnLocationChange(HWND dialog, const PageContext* page) {
  HWND combo = GetDlgItem(dialog, kPmLocation);
  const LRESULT item = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  WCHAR name[kPmLocationUnits] = {};
  // The name comes from the item's value through LocationName, because ProfileManager_SaveTab
  // later turns the column back into a value by its exact display name. With no item selected the
  // column becomes empty.
  if (item >= 0) LocationName(LONG(SendMessageW(combo, CB_GETITEMDATA, WPARAM(item), 0)), name);
  EditSelectedRow(dialog, page, 2, name);
}

}  // namespace vx::dproc
