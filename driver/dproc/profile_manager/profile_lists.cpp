// The profile manager's three lists of each kind in the page work area: the
// sheet's shared lists, the dialog's working copies and the device's lists.
// PageWork is packed, so its fields are read and written by value only.
#include <algorithm>
#include <cstring>

#include <plat/memory.h>
#include <plat/text.h>

#include <dproc/device_profile_lists.h>
#include <dproc/resident_profile_lists.h>

#include "profile_manager.h"

namespace vx::dproc {
namespace {

// Manages the memory behind the profile manager's lists. MakeWorkingCopies clones the shared lists
// into buffers of the dialog's own, the dialog edits those, and CopyWorkingToShared brings them
// back and writes the registry. Until that last step the shared lists stay as they were, so edits
// can be dropped by not calling it. It has to run before ProfileManager_OnDestroy, which frees the
// working buffers and leaves nothing to copy. The getters return pointer and count by value, so a
// new count or pointer takes effect only through SetWorking or SetShared.
void FreeLocalList(ColorProfileRef* entries) {
  if (entries != nullptr) LocalFree(entries);
}

// Replaces pointer and count together so that they cannot disagree. The old buffer is not freed
// here; the caller does that first.
void SetWorking(PageWork* work, int kind, ColorProfileRef* entries, DWORD count) {
  switch (kind) {
    case kRgbSourceKind: work->pRgbSourceWork = entries, work->nRgbSourceWork = count; return;
    case kSimulationKind: work->pSimulationWork = entries, work->nSimulationWork = count; return;
    default: work->pDestinationWork = entries, work->nDestinationWork = count; return;
  }
}

void SetShared(PageWork* work, int kind, ColorProfileRef* entries, DWORD count) {
  switch (kind) {
    case kRgbSourceKind: work->pRgbSourceProfiles = entries, work->nRgbSourceProfiles = count; return;
    case kSimulationKind: work->pSimulationProfiles = entries, work->nSimulationProfiles = count; return;
    default: work->pDestinationProfiles = entries, work->nDestinationProfiles = count; return;
  }
}

// Each buffer has the full 12-entry size from the start, so entries can be added without
// reallocating. LPTR fills it with zeros, and LocalFree must release it.
ColorProfileRef* NewList() { return static_cast<ColorProfileRef*>(LocalAlloc(LPTR, kPmListBytes)); }

void WriteRegistry(HANDLE printer, int kind, const ProfileList& list) {
  switch (kind) {
    case kRgbSourceKind: WriteRgbSourceProfileList(printer, list.entries, list.count); return;
    case kSimulationKind: WriteSimulationProfileList(printer, list.entries, list.count); return;
    default: WriteDestinationProfileList(printer, list.entries, list.count); return;
  }
}

}  // namespace

// The state outlives the dialog: values from one opening remain until the next one sets them.
ProfileManagerState& PmState() {
  static ProfileManagerState state;
  return state;
}

ProfileList SharedProfileList(const PageWork* work, int kind) {
  if (work == nullptr) return {};
  switch (kind) {
    case kRgbSourceKind: return {work->pRgbSourceProfiles, work->nRgbSourceProfiles};
    case kSimulationKind: return {work->pSimulationProfiles, work->nSimulationProfiles};
    default: return {work->pDestinationProfiles, work->nDestinationProfiles};
  }
}

// A missing work area gives a null pointer and a count of 0, which the loops over the entries
// treat as an empty list.
ProfileList WorkingProfileList(const PageWork* work, int kind) {
  if (work == nullptr) return {};
  switch (kind) {
    case kRgbSourceKind: return {work->pRgbSourceWork, work->nRgbSourceWork};
    case kSimulationKind: return {work->pSimulationWork, work->nSimulationWork};
    default: return {work->pDestinationWork, work->nDestinationWork};
  }
}

ProfileList DeviceProfileList(const PageWork* work, int kind) {
  if (work == nullptr) return {};
  switch (kind) {
    case kRgbSourceKind: return {work->pRgbSourceDevice, work->nRgbSourceDevice};
    case kSimulationKind: return {work->pSimulationDevice, work->nSimulationDevice};
    default: return {work->pDestinationDevice, work->nDestinationDevice};
  }
}

void MakeWorkingCopies(PageWork* work, int kinds) {
  if (work == nullptr) return;
  for (int kind = 0; kind < kinds; ++kind) {
    // Frees the copy of an earlier call, so repeating the call does not leak. The work area's
    // pointers must therefore be null or come from LocalAlloc before the first call.
    FreeLocalList(WorkingProfileList(work, kind).entries);
    ColorProfileRef* copy = NewList();
    const ProfileList shared = SharedProfileList(work, kind);
    // Without a buffer or a shared list the count is 0, which also keeps memcpy away from null
    // pointers. A shared count above the capacity is cut to it.
    const DWORD count = copy == nullptr || shared.entries == nullptr
                            ? 0
                            : std::min<DWORD>(shared.count, kResidentProfileCapacity);
    if (count > 0) std::memcpy(copy, shared.entries, count * sizeof(ColorProfileRef));
    SetWorking(work, kind, copy, count);
  }
}

void ProfileManager_OnDestroy(const PageContext* page) {
  PageWork* work = GetPageWork(page);
  if (work == nullptr) return;
  // Goes through all kinds, however many were copied; kinds without a buffer have a null pointer,
  // which FreeLocalList ignores.
  for (int kind = 0; kind < kProfileKinds; ++kind) {
    FreeLocalList(WorkingProfileList(work, kind).entries);
    // Resetting the pointer keeps a second call, or a later MakeWorkingCopies, from freeing the
    // same buffer again.
    SetWorking(work, kind, nullptr, 0);
  }
  FreeDeviceProfileLists(work);
}

void CopyWorkingToShared(const PageContext* page, int kinds) {
  PageWork* work = GetPageWork(page);
  if (work == nullptr) return;
  const HANDLE printer = GetPageHPrinter(page);
  for (int kind = 0; kind < kinds; ++kind) {
    const ProfileList working = WorkingProfileList(work, kind);
    ProfileList shared = SharedProfileList(work, kind);
    // A kind the dialog could not edit keeps its shared list and its
    // registry values.
    if (working.entries == nullptr) continue;
    // A new buffer passes to the shared list through SetShared below and is not freed by the
    // dialog.
    if (shared.entries == nullptr) shared.entries = NewList();
    if (shared.entries == nullptr) continue;
    shared.count = std::min<DWORD>(working.count, kResidentProfileCapacity);
    // Copied into the existing buffer, so the shared pointer stays the same and code that holds it
    // sees the new entries.
    std::memcpy(shared.entries, working.entries, shared.count * sizeof(ColorProfileRef));
    SetShared(work, kind, shared.entries, shared.count);
    // Written for an empty list too, so removing the last profile also reaches the registry.
    WriteRegistry(printer, kind, shared);
  }
}

BOOL IsDeviceProfile(const PageWork* work, int kind, LPCWSTR download_name, LONG location) {
  const ProfileList device = DeviceProfileList(work, kind);
  for (DWORD i = 0; device.entries != nullptr && i < device.count; ++i) {
    WCHAR name[kPmNameUnits] = {};
    lstrcpynW(name, device.entries[i].szDownloadName, kPmNameUnits);
    // Both parts must match: a file of the same name at another location is not the device's
    // entry. The name is cut to 40 characters beforehand, as the callers' names are.
    if (device.entries[i].dwSrcType == location && lstrcmpiW(name, download_name) == 0) return TRUE;
  }
  return FALSE;
}

}  // namespace vx::dproc
