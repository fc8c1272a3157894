// The profile manager's lists filled from the tab's working copy and device
// list, and the driver list saved back into the working copy.
#include <cstring>

#include <plat/text.h>

#include "profile_manager.h"

namespace vx::dproc {
namespace {

// The device list's colour-space code shown under a tab.
LONG AvailableSpace(int kind) { return kind == kRgbSourceKind ? 6 : 10; }

// Cuts the text at 40 characters and terminates it, so a field filled to its last unit can still
// be used as a string. The array reference accepts only fields of exactly 41 units.
void Name(const WCHAR (&field)[41], LPWSTR text) { lstrcpynW(text, field, kPmNameUnits); }

void AppendEntry(HWND list, const ColorProfileRef& entry, LPARAM param) {
  WCHAR file[kPmNameUnits], profile[kPmNameUnits], location[kPmLocationUnits];
  Name(entry.szDownloadName, file);
  Name(entry.szProfileName, profile);
  LocationName(entry.dwSrcType, location);
  AppendRow(list, file, profile, location, param);
}

// TRUE when the working copy holds an entry of this file name (case
// ignored) and location.
bool InWorkingCopy(const ProfileList& working, const ColorProfileRef& entry) {
  WCHAR name[kPmNameUnits], other[kPmNameUnits];
  Name(entry.szDownloadName, name);
  for (DWORD i = 0; working.entries != nullptr && i < working.count; ++i) {
    // Both names pass through Name, so they are compared in the same shortened form that the rows
    // show.
    Name(working.entries[i].szDownloadName, other);
    if (working.entries[i].dwSrcType == entry.dwSrcType && lstrcmpiW(name, other) == 0) return true;
  }
  return false;
}

}  // namespace

// The tab index is the list kind. With no tab selected the control answers -1, which falls back to
// the RGB source kind.
int CurrentKind(HWND dialog) {
  const int tab = int(SendDlgItemMessageW(dialog, kPmTabs, TCM_GETCURSEL, 0, 0));
  return tab < 0 || tab >= kProfileKinds ? kRgbSourceKind : tab;
}

void ProfileManager_FillDriverList(HWND dialog, const PageContext* page, int kind) {
  HWND list = GetDlgItem(dialog, kPmDriver);
  const PageWork* work = GetPageWork(page);
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  const ProfileList working = WorkingProfileList(work, kind);
  // The capacity bounds the loop as well as the count, so a count that is too large cannot lead
  // past the buffer.
  for (DWORD i = 0; working.entries != nullptr && i < working.count && i < kResidentProfileCapacity; ++i) {
    const ColorProfileRef& entry = working.entries[i];
    WCHAR file[kPmNameUnits];
    Name(entry.szDownloadName, file);
    // The origin is not stored but worked out on each fill: an entry found in the device's list by
    // file name and location gets 1, any other counts as made by hand.
    AppendEntry(list, entry, IsDeviceProfile(work, kind, file, entry.dwSrcType) ? 1 : 0);
  }
  // The refilled list has no selected row, so the edits must not keep the names of an earlier one.
  SetDlgItemTextW(dialog, kPmFileEdit, u"");
  SetDlgItemTextW(dialog, kPmProfileEdit, u"");
  ProfileManager_FitColumns(list);
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
}

void ProfileManager_FillAvailableList(HWND dialog, const PageContext* page, int kind) {
  HWND list = GetDlgItem(dialog, kPmAvailable);
  // Template 2524 has no available list, and there is nothing to fill.
  if (list == nullptr) return;
  const PageWork* work = GetPageWork(page);
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  const ProfileList device = DeviceProfileList(work, kind);
  // Compared with the working copy, not with the rows on screen, so rows not yet stored by
  // ProfileManager_SaveTab are not taken into account.
  const ProfileList working = WorkingProfileList(work, kind);
  for (DWORD i = 0; device.entries != nullptr && i < device.count; ++i) {
    const ColorProfileRef& entry = device.entries[i];
    // An entry is offered when its colour space suits the tab, 6 for RGB source and 10 for the
    // others, and it is not already in use. The same file at another location counts as a
    // different entry and is still offered.
    if (entry.dwColorSpace != AvailableSpace(kind) || InWorkingCopy(working, entry)) continue;
    AppendEntry(list, entry, 0);
  }
  ProfileManager_FitColumns(list);
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
}

// Stores into the kind of the tab selected now, so it has to run before the selection moves to
// another tab; afterwards the rows would land in the wrong list.
void ProfileManager_SaveTab(HWND dialog, const PageContext* page) {
  PageWork* work = GetPageWork(page);
  const int kind = CurrentKind(dialog);
  ProfileList working = WorkingProfileList(work, kind);
  // Also covers a missing work area, for which WorkingProfileList returns an empty list, so work
  // can be used below without a test of its own.
  if (working.entries == nullptr) return;
  HWND list = GetDlgItem(dialog, kPmDriver);
  const int rows = RowCount(list) < int(kResidentProfileCapacity) ? RowCount(list) : int(kResidentProfileCapacity);
  for (int i = 0; i < rows; ++i) {
    ColorProfileRef& entry = working.entries[i];
    WCHAR location[kPmLocationUnits];
    // Cleared in full first, so that a shorter name leaves no remains of the old one behind its
    // terminator.
    std::memset(entry.szDownloadName, 0, sizeof entry.szDownloadName);
    std::memset(entry.szProfileName, 0, sizeof entry.szProfileName);
    RowText(list, i, 0, entry.szDownloadName, kPmNameUnits);
    RowText(list, i, 1, entry.szProfileName, kPmNameUnits);
    RowText(list, i, 2, location, kPmLocationUnits);
    LONG value = 0;
    if (LocationValueOf(location, &value)) entry.dwSrcType = value;
  }
  // The list structure is a copy whose pointer leads to the real buffer, so the entries are
  // already stored but the count has to be written to the work area itself.
  switch (kind) {
    case kRgbSourceKind: work->nRgbSourceWork = DWORD(rows); break;
    case kSimulationKind: work->nSimulationWork = DWORD(rows); break;
    default: work->nDestinationWork = DWORD(rows); break;
  }
}

// Matches by the value kept as item data, where SelectLocationNamed matches by text. A value that
// is not listed clears the selection.
void ProfileManager_SelectLocation(HWND dialog, LONG value) {
  HWND combo = GetDlgItem(dialog, kPmLocation);
  const int count = int(SendMessageW(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i)
    if (LONG(SendMessageW(combo, CB_GETITEMDATA, WPARAM(i), 0)) == value) {
      SendMessageW(combo, CB_SETCURSEL, WPARAM(i), 0);
      return;
    }
  SendMessageW(combo, CB_SETCURSEL, WPARAM(-1), 0);
}

}  // namespace vx::dproc
