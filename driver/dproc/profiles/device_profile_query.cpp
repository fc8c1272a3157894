// The profile manager's device query: the device's profile lists over SNMP
// or the device-access library, kept as the page's three device lists.
#include <cstring>

#include <plat/codepage.h>
#include <plat/memory.h>
#include <vx/device_lists.h>
#include <vx/device_model.h>
#include <vx/printer_host_address.h>
#include <vx/printer_names.h>
#include <vx/profile_locations.h>
#include <vx/sheet_state.h>

#include <dproc/device_access.h>
#include <dproc/device_procedures.h>
#include <dproc/device_profile_lists.h>
#include <dproc/page_helpers.h>

#include <dproc/session_record.h>

namespace vx::dproc {
namespace {

using IsModelOkFn = BOOL (*)(LPCSTR host);
using ProfileRequestFn = ProfileInfoList* (*)(LPCSTR host);
using FreeProfileInfoFn = void (*)(LPVOID block);

constexpr DWORD kHostCapacity = 64;
constexpr DWORD kPrinterNameCapacity = 260;
constexpr int kTextUnits = 127;
// Asks for as many entries as a DeviceProfileFileBlock is read for.
const DLAPIFileInfoRequest kProfileRequest{0, 1, kDeviceProfileFileEntries, 0};

// Null means that no answer could be obtained: no printer name, no host address, a missing entry
// point or a model that the library doesn't accept.
ProfileInfoList* AskOverSnmp(const PageContext* page) {
  WCHAR printer[kPrinterNameCapacity] = {};
  if (!GetPrinterNameByHandle(GetPageHPrinter(page), printer, kPrinterNameCapacity)) return nullptr;
  CHAR host[kHostCapacity] = {};
  DWORD size = 0;
  // The reported size is checked as well as the result, so an address that didn't fit is not used.
  if (!GetPrinterHostAddress(printer, host, kHostCapacity, &size) || size > kHostCapacity || host[0] == 0)
    return nullptr;
  const auto model_ok = DeviceEntry<IsModelOkFn>(kMIB_IsModelOK);
  const auto request = DeviceEntry<ProfileRequestFn>(kMIB_ProfileRequest);
  if (model_ok == nullptr || request == nullptr || !model_ok(host)) return nullptr;
  return request(host);
}

ProfileInfoList* AskThroughDeviceAccess(HWND dialog, const PageContext* page) {
  const PageWork* work = GetPageWork(page);
  if (work == nullptr) return nullptr;
  // Must run before the address is copied out of the page work below.
  InitDeviceAddress(dialog, page);
  // The extra zero byte terminates an address that uses the field's full width.
  CHAR host[kDeviceAddressCapacity + 1] = {};
  std::memcpy(host, work->szDeviceAddress, kDeviceAddressCapacity);
  const BOOL middle_server =
      IsInterServerAuthEnabled(ModuleDeviceModel(), GetPageDevOption(page), ModuleDeviceOptionList());
  DeviceAccessSession* session =
      StartupAndConnect(dialog, GetPageHPrinter(page), GetPageSettings(page), host, middle_server);
  if (session == nullptr) return nullptr;
  ProfileInfoList* list = ReadDeviceProfileFiles(session);
  // The list is a separate allocation and stays valid after the session is closed.
  Cleanup(session);
  return list;
}

// A row's text within its field, as wide text of at most 127 characters.
void WideText(const CHAR (&field)[128], WCHAR (&out)[kTextUnits + 1]) {
  // The conversion gets an explicit length and so writes no terminator; `out` must arrive zeroed,
  // as it does from TakeRows. An empty field or a failed conversion gives an empty string.
  const int length = int(strnlen(field, kTextUnits));
  if (length == 0 || MultiByteToWideChar(CP_ACP, 0, field, length, out, kTextUnits) == 0) out[0] = 0;
}

// The list's rows whose location the model lists, as profile references;
// the count of them in `*count`.
ColorProfileRef* TakeRows(const ProfileList& list, DWORD* count) {
  *count = 0;
  if (list.dwCount == 0 || list.pRecords == nullptr) return nullptr;
  // Sized for all rows although some may be skipped: with five rows of which two have unknown
  // locations, `*count` is 3 in an array of five. If none is kept, the array is still returned and
  // has to be freed.
  auto* entries = static_cast<ColorProfileRef*>(LocalAlloc(LPTR, list.dwCount * sizeof(ColorProfileRef)));
  if (entries == nullptr) return nullptr;
  for (DWORD i = 0; i < list.dwCount; ++i) {
    const ProfileRecord& row = list.pRecords[i];
    CHAR key[sizeof row.szLocation + 1] = {};
    std::memcpy(key, row.szLocation, strnlen(row.szLocation, sizeof row.szLocation));
    LONG location = 0;
    // Rows without a location key, or with one that FindLocationValue doesn't find, are left out.
    if (key[0] == 0 || !FindLocationValue(key, &location)) continue;
    WCHAR name[kTextUnits + 1] = {}, file[kTextUnits + 1] = {};
    WideText(row.szText, name);
    WideText(row.szProfileName, file);
    ColorProfileRef& entry = entries[(*count)++];
    // Copies one character less than the field holds; the last one stays zero from the allocation,
    // so a longer name is cut but terminated.
    std::memcpy(entry.szProfileName, name, (std::size(entry.szProfileName) - 1) * sizeof(WCHAR));
    std::memcpy(entry.szDownloadName, file, (std::size(entry.szDownloadName) - 1) * sizeof(WCHAR));
    entry.dwSrcType = location;
    entry.dwColorSpace = row.nColorSpace;
  }
  return entries;
}

// The page's device list of kind `which` (0 RGB source, 1 simulation, 2
// destination). PageWork is packed: its fields are read and written whole,
// never through pointers to them.
ColorProfileRef* DeviceList(const PageWork* work, int which) {
  return which == 0 ? work->pRgbSourceDevice : which == 1 ? work->pSimulationDevice : work->pDestinationDevice;
}

// Pointer and count are replaced together, so that a count never describes another array. The
// previous array is not freed here; callers use FreeDeviceList first.
void SetDeviceList(PageWork* work, int which, ColorProfileRef* entries, DWORD count) {
  switch (which) {
    case 0: work->pRgbSourceDevice = entries, work->nRgbSourceDevice = count; return;
    case 1: work->pSimulationDevice = entries, work->nSimulationDevice = count; return;
    default: work->pDestinationDevice = entries, work->nDestinationDevice = count; return;
  }
}

void FreeDeviceList(PageWork* work, int which) {
  if (ColorProfileRef* entries = DeviceList(work, which)) LocalFree(entries);
  // Clearing the pointer after the free lets FreeDeviceList be called again for the same list
  // without harm.
  SetDeviceList(work, which, nullptr, 0);
}

}  // namespace

// Null means only that there was no session or no memory. A failed call that leaves the block zero
// gives three empty lists instead, and the caller treats the two outcomes differently.
ProfileInfoList* ReadDeviceProfileFiles(DeviceAccessSession* session) {
  if (session == nullptr) return nullptr;
  auto* block = static_cast<DeviceProfileFileBlock*>(LocalAlloc(LPTR, sizeof(DeviceProfileFileBlock)));
  if (block == nullptr) return nullptr;
  const DeviceAccessEntries& dlapi = DeviceAccessTable();
  // A missing entry point is recorded in the session as a failure, just like a call that fails.
  const int result = dlapi.GetFileInfo == nullptr
                         ? kDlapiFailure
                         : dlapi.GetFileInfo(session->hAccess, kDlapiFileInfoProfiles, &kProfileRequest, block);
  RecordResult(session, result);
  // A block the call left zero splits into three empty lists.
  ProfileInfoList* list = SplitDeviceProfileBlock(block);
  LocalFree(block);
  return list;
}

void FreeDeviceProfileLists(PageWork* work) {
  if (work == nullptr) return;
  for (int which = 0; which < 3; ++which) FreeDeviceList(work, which);
}

// Chooses the route by the model, converts the three lists of the answer into profile references
// and stores them in the page work, which owns them until FreeDeviceProfileLists or the next
// successful query. List index and kind agree: 0 RGB source, 1 simulation, 2 destination.
void QueryDeviceProfileLists(HWND dialog, const PageContext* page) {
  PageWork* work = GetPageWork(page);
  const DeviceModel* model = ModuleDeviceModel();
  if (work == nullptr || model == nullptr) return;
  ProfileInfoList* list =
      model->nColorProfileDevLink != 0 ? AskThroughDeviceAccess(dialog, page) : AskOverSnmp(page);
  // Without an answer the lists of an earlier query stay in place. An answer with empty lists does
  // replace them.
  if (list == nullptr) return;
  for (int which = 0; which < 3; ++which) {
    FreeDeviceList(work, which);
    DWORD count = 0;
    ColorProfileRef* entries = TakeRows(list->lists[which], &count);
    SetDeviceList(work, which, entries, count);
  }
  // Released last, since TakeRows reads the records from it; the page's entries are copies and
  // don't point into it.
  if (const auto release = DeviceEntry<FreeProfileInfoFn>(kMIB_FreeProfileInfo))
    release(list);
  else
    LocalFree(list);
}

}  // namespace vx::dproc
