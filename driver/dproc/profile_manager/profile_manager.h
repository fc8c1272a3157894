// The colour profile management dialog's parts: its controls, the state kept
// while it is open, the three profile lists of each kind in the page work
// area, the rows of its two list views, and the steps its procedure runs.
// One implementation serves both variants: template 126 (with the available
// list) and template 2524 (driver list only).
#pragma once

#include <plat/commctrl.h>
#include <plat/winuser.h>
#include <vx/oemdev.h>
#include <vx/page_context.h>

#include <dproc/colour_profile_dialogs.h>
#include <dproc/resident_profile_lists.h>

namespace vx::dproc {

inline constexpr int kPmTabs = 1531, kPmAvailableLabel = 1532, kPmAvailable = 1533, kPmAddSelected = 1534,
                     kPmAddAll = 1535, kPmRemove = 1536, kPmDriverLabel = 1537, kPmDriver = 1538, kPmNew = 1540,
                     kPmEditGroup = 1541, kPmFileLabel = 1542, kPmFileEdit = 1543, kPmProfileLabel = 1544,
                     kPmProfileEdit = 1545, kPmLocationLabel = 1621, kPmLocation = 1624, kPmLocationStop = 1640,
                     kPmDefault = 1032, kPmHelp = 9;
// Rows the driver list of a tab may hold.
inline constexpr int kPmMaxRows = 10;
// Characters of a file or profile name; texts read from rows and edits are
// read within 41 units.
inline constexpr int kPmNameChars = 40;
inline constexpr int kPmNameUnits = kPmNameChars + 1;
// Units of a location display name.
inline constexpr int kPmLocationUnits = 49;
inline constexpr int kPmRowHeight = 16, kPmIconWidth = 16;
inline constexpr DWORD kPmListBytes = 12 * sizeof(ColorProfileRef);

// The list kinds, which are also the tab indexes.
enum ProfileKind : int { kRgbSourceKind = 0, kSimulationKind = 1, kDestinationKind = 2 };
inline constexpr int kProfileKinds = 3;

// The dialog open now (one modal profile manager at a time).
struct ProfileManagerState {
  bool full = false;                  // template 126
  bool location_stop_shown = false;   // the stop icon of 1640 was shown after the opening pass
  HWND tooltip = nullptr;
  int location_count = 0;             // items of 1624 at opening
};
ProfileManagerState& PmState();

// ---- The lists of the page work area (profile_lists.cpp) -------------------
struct ProfileList {
  ColorProfileRef* entries;
  DWORD count;
};
ProfileList SharedProfileList(const PageWork* work, int kind);
ProfileList WorkingProfileList(const PageWork* work, int kind);
ProfileList DeviceProfileList(const PageWork* work, int kind);
// The working copies of the kinds below `kinds`: zero-filled 12-entry
// buffers with the shared lists' entries; a buffer that cannot be had stays
// null (its tab shows no entries).
void MakeWorkingCopies(PageWork* work, int kinds);
// Frees the working copies and the device lists and sets their counts to 0.
void ProfileManager_OnDestroy(const PageContext* page);
// The working copies of the kinds below `kinds` into the shared lists (at
// most 12 entries; a kind without a shared list gets a new one), then the
// registry lists of those kinds. A kind without a working copy is left as
// it was.
void CopyWorkingToShared(const PageContext* page, int kinds);
// TRUE when the kind's device list holds an entry with this file name (case
// ignored) and location.
BOOL IsDeviceProfile(const PageWork* work, int kind, LPCWSTR download_name, LONG location);

// ---- Rows of the two lists (profile_rows.cpp) ---------------------------------
int RowCount(HWND list);
int SelectedRow(HWND list);
void RowText(HWND list, int row, int column, LPWSTR text, int units);
void SetRowText(HWND list, int row, int column, LPCWSTR text);
LPARAM RowParam(HWND list, int row);
int AppendRow(HWND list, LPCWSTR file_name, LPCWSTR profile_name, LPCWSTR location, LPARAM param);
void SelectListRow(HWND list, int row);  // selected, focused and scrolled into view
void ClearListSelection(HWND list);
// The three columns as wide as their widest texts or titles, column 0 with
// the icon, within the list's width (FitReportColumns).
void ProfileManager_FitColumns(HWND list);
// The display name of a location value, empty when the model lists none.
void LocationName(LONG value, LPWSTR text);
// The value of the first of the location list's rows whose display name is
// `name` (case counts); FALSE when none.
BOOL LocationValueOf(LPCWSTR name, LONG* value);

// ---- Steps of the dialog (profile_fill.cpp, profile_edits.cpp) ------------
void ProfileManager_FillDriverList(HWND dialog, const PageContext* page, int kind);
void ProfileManager_FillAvailableList(HWND dialog, const PageContext* page, int kind);
void ProfileManager_SaveTab(HWND dialog, const PageContext* page);
void ProfileManager_SelectLocation(HWND dialog, LONG value);
int CurrentKind(HWND dialog);

void ProfileManager_UpdateControls(HWND dialog, const PageContext* page);
BOOL ProfileManager_IsEntryValid(HWND dialog);
void ProfileManager_OnEntryEdited(HWND dialog, const PageContext* page);
void ProfileManager_OnItemChanged(HWND dialog, const PageContext* page, const NMLISTVIEW* change);
void ProfileManager_AddSelected(HWND dialog, const PageContext* page);
void ProfileManager_AddAll(HWND dialog, const PageContext* page);
void ProfileManager_Remove(HWND dialog, const PageContext* page);
void ProfileManager_New(HWND dialog, const PageContext* page);
void ProfileManager_OnFileNameChange(HWND dialog, const PageContext* page);
void ProfileManager_OnProfileNameChange(HWND dialog, const PageContext* page);
void ProfileManager_OnLocationChange(HWND dialog, const PageContext* page);

// ---- Drawing (profile_rows_draw.cpp) -------------------------------------------
void ProfileManager_DrawAvailableRow(const DRAWITEMSTRUCT* item);
void ProfileManager_DrawDriverRow(const DRAWITEMSTRUCT* item);
void ProfileManager_DrawLocationColumn(const DRAWITEMSTRUCT* item);

}  // namespace vx::dproc
