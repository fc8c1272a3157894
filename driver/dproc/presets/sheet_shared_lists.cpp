// The lists a property sheet's pages share: loaded by the first page that
// initialises, saved at the sheet-wide apply, replaced by presets and freed
// at the first page's destruction.
#include <algorithm>
#include <cstring>

#include <plat/memory.h>
#include <plat/winspool.h>
#include <vx/colour_lists.h>
#include <vx/device_model.h>
#include <vx/option_item_host.h>
#include <vx/page_services.h>
#include <vx/per_page_lists.h>
#include <vx/sheet_state.h>
#include <vx/stored_credentials.h>

#include <dproc/common_helpers.h>
#include <dproc/consistency_rules.h>
#include <dproc/easy_set.h>
#include <dproc/form_lists.h>
#include <dproc/page_helpers.h>
#include <dproc/resident_profile_lists.h>
#include <dproc/user_registry.h>
#include <dproc/watermark_stores.h>

#include <dproc/field_text.h>

namespace vx::dproc {
namespace {

// The sheet's shared lists live in one PageWork that its pages reach through their contexts:
// forms, watermarks with their display order, per-page lists and colour profiles. Loading fills
// only pointers that are still null, so it can run for each page, and freeing nulls them again.
// Between the two, presets may replace forms, watermark order and per-page lists in memory;
// nothing reaches the stores until the save. Watermark records must be in place before their order
// is loaded or rebuilt, since the order refers to them by title and shared flag.
constexpr LONG kOrderCapacity = 50;

// This decides which of two unrelated types pFormList points to. Every open, cast, save and close
// of the list must go by the same answer.
bool UsesFormFiles() {
  const DeviceModel* model = ModuleDeviceModel();
  return model != nullptr && model->nSoftOverlayDlg != 0;
}

// At most `capacity` records of a store's block into a new sheet array,
// each face checked; the block is freed. Null when out of memory.
WmkInfo* TakeWatermarks(WmkInfo* block, LONG count, LONG capacity, LONG* taken) {
  // The array has full capacity even when the store is empty, which leaves room for records added
  // later and gives a non-null pointer that marks the list as loaded.
  auto* records = static_cast<WmkInfo*>(GlobalAlloc(GPTR, SIZE_T(capacity) * sizeof(WmkInfo)));
  *taken = 0;
  if (records != nullptr) {
    *taken = block != nullptr ? std::clamp<LONG>(count, 0, capacity) : 0;
    for (LONG i = 0; i < *taken; ++i) {
      records[i] = block[i];
      CheckWaterMarkFont(&records[i]);
    }
  }
  // The stores hand out local memory while the sheet's own arrays are global memory, so the two
  // must be released by different calls.
  if (block != nullptr) LocalFree(block);
  return records;
}

void LoadFormList(const PageContext* page, PageWork* work, LPCWSTR printer_name, LPCWSTR driver_name) {
  if (work->pFormList != nullptr) return;
  OEMDEV* settings = GetPageSettings(page);
  if (UsesFormFiles()) {
    FormFileList* list = OpenFormFileList(printer_name, driver_name);
    work->pFormList = list;
    // An overlay cannot stay switched on when no form is left to print. In this branch only the
    // switch is cleared; the branch for device forms also clears the form's name and reports the
    // change to the page.
    if (list != nullptr && list->pFirst == nullptr && settings != nullptr && settings->bOverlay != 0)
      settings->bOverlay = 0;
    return;
  }
  DevFormList* list = OpenDevFormList(printer_name, driver_name);
  work->pFormList = list;
  if (list != nullptr && list->pFirst == nullptr && settings != nullptr && settings->bOverlay != 0) {
    settings->bOverlay = 0;
    std::memset(settings->szOvlFname_PS, 0, sizeof settings->szOvlFname_PS);
    NotifyApplyNow(page);
  }
}

void LoadWatermarks(HANDLE printer, PageWork* work, LPCWSTR printer_name, LPCWSTR driver_name) {
  if (work->pSharedWmkList == nullptr) {
    WmkInfo* block = nullptr;
    const LONG count = GetPrinterWaterMarks(printer, &block);
    LONG taken = 0;
    work->pSharedWmkList = TakeWatermarks(block, count, kEasySetMaxShared, &taken);
    work->nSharedWmkCount = taken;
  }
  if (work->pUserWmkList == nullptr) {
    WmkInfo* block = nullptr;
    const LONG count = GetUserWaterMarks(printer_name, driver_name, &block);
    LONG taken = 0;
    work->pUserWmkList = TakeWatermarks(block, count, kEasySetMaxPrivate, &taken);
    work->nUserWmkCount = taken;
  }
  if (work->pWmkDisplayList == nullptr) {
    WmkOrderEntry* block = nullptr;
    // The two record lists are passed in, so they must be loaded before this point.
    const LONG count = GetWaterMarkOrder(printer_name, driver_name, work->nSharedWmkCount, work->pSharedWmkList,
                                         work->nUserWmkCount, work->pUserWmkList, &block);
    auto* order = static_cast<WmkOrderEntry*>(GlobalAlloc(GPTR, kOrderCapacity * sizeof(WmkOrderEntry)));
    work->nWmkDisplayCount = 0;
    if (order != nullptr && block != nullptr) {
      // The count is clamped to the size of the sheet's array before the copy. If the store gave
      // no block, the array stays zeroed with a count of 0.
      work->nWmkDisplayCount = std::clamp<LONG>(count, 0, kOrderCapacity);
      std::memcpy(order, block, SIZE_T(work->nWmkDisplayCount) * sizeof(WmkOrderEntry));
    }
    if (block != nullptr) LocalFree(block);
    work->pWmkDisplayList = order;
  }
}

// PageWork is packed: its fields are read and written by value only.
void LoadProfiles(HANDLE printer, PageWork* work) {
  using Reader = void (*)(HANDLE, ColorProfileRef**, DWORD*);
  // A list that is already there is left alone and false tells the caller to keep its fields. An
  // empty result may leave the pointer null, and then the next load simply asks the store again.
  auto load = [printer](Reader read, ColorProfileRef* loaded, ColorProfileRef** list, DWORD* count) {
    if (loaded != nullptr) return false;
    *list = nullptr;
    *count = 0;
    read(printer, list, count);
    return true;
  };
  ColorProfileRef* list = nullptr;
  DWORD count = 0;
  if (load(ReadRgbSourceProfileList, work->pRgbSourceProfiles, &list, &count)) {
    work->pRgbSourceProfiles = list;
    work->nRgbSourceProfiles = count;
  }
  if (load(ReadSimulationProfileList, work->pSimulationProfiles, &list, &count)) {
    work->pSimulationProfiles = list;
    work->nSimulationProfiles = count;
  }
  if (load(ReadDestinationProfileList, work->pDestinationProfiles, &list, &count)) {
    work->pDestinationProfiles = list;
    work->nDestinationProfiles = count;
  }
}

// The stored credentials into the live settings, once per sheet.
void LoadCredentials(const PageContext* page, HANDLE printer, PageWork* work) {
  if (work->bCredentialsLoaded != 0) return;
  // The mark is set before anything is read, so a failed attempt is not repeated and a page opened
  // later cannot overwrite credentials the user has meanwhile edited.
  work->bCredentialsLoaded = 1;
  OEMDEV* settings = GetPageSettings(page);
  auto* info = static_cast<UserAuthInfo*>(GlobalAlloc(GPTR, sizeof(UserAuthInfo)));
  if (info == nullptr || settings == nullptr) {
    if (info != nullptr) GlobalFree(info);
    return;
  }
  LoadUserAuthInfo(printer, ModuleDeviceSettings().vendorName, info);
  settings->nUserType = info->byUserType;
  std::memcpy(settings->szUserName, info->szUserName, sizeof settings->szUserName);
  std::memcpy(settings->UserPass, info->abyUserPass, sizeof settings->UserPass);
  settings->nUserPassLen = SHORT(info->wUserPassLen);
  std::memcpy(settings->szDepartmentName, info->szDepartmentName, sizeof settings->szDepartmentName);
  std::memcpy(settings->DepartmentPass, info->abyDepartmentPass, sizeof settings->DepartmentPass);
  settings->nDepartmentPassLen = SHORT(info->wDepartmentPassLen);
  settings->nServerSetting = decltype(settings->nServerSetting)(info->wAuthServer);
  std::memcpy(settings->SecurePrintPass, info->abySecurePass, sizeof settings->SecurePrintPass);
  settings->nSecurePrintPassLen = decltype(settings->nSecurePrintPassLen)(info->wSecurePassLen);
  GlobalFree(info);
}

// The pointer is cleared after the close, so a second call does nothing and a later load opens the
// list anew.
void CloseFormList(PageWork* work) {
  if (work->pFormList == nullptr) return;
  if (UsesFormFiles()) CloseFormFileList(static_cast<FormFileList*>(work->pFormList));
  else CloseDevFormList(static_cast<DevFormList*>(work->pFormList));
  work->pFormList = nullptr;
}

void FreeGlobal(void* block) {
  if (block != nullptr) GlobalFree(block);
}

void FreeLocal(void* block) {
  if (block != nullptr) LocalFree(block);
}

// A copy of a bundle's per-page list; null when it cannot be made whole.
InterSheetListRecord* CopyPerPageList(const InterSheetListRecord& list) {
  auto* copy = static_cast<InterSheetListRecord*>(GlobalAlloc(GPTR, sizeof(InterSheetListRecord)));
  if (copy == nullptr) return nullptr;
  std::memcpy(copy, &list, sizeof list);
  // After the plain copy the pointer still refers to the source's entries. It is cleared so that
  // the copy never shares them, since freeing both lists would then free one block twice.
  copy->pEntries = nullptr;
  if (list.nEntryCount != 0 && list.pEntries != nullptr) {
    copy->pEntries = static_cast<ISPerPage*>(GlobalAlloc(GPTR, SIZE_T(list.nEntryCount) * sizeof(ISPerPage)));
    if (copy->pEntries == nullptr) {
      GlobalFree(copy);
      return nullptr;
    }
    std::memcpy(copy->pEntries, list.pEntries, SIZE_T(list.nEntryCount) * sizeof(ISPerPage));
  } else {
    // Without entries the count must be 0 too, or a reader would follow a null pointer.
    copy->nEntryCount = 0;
  }
  return copy;
}

// The count is a parameter because a rebuild has not yet stored its own in the work area. A shared
// and a private watermark may bear the same title, so both flag and title must match.
bool OrderHolds(const PageWork& work, LONG count, const WCHAR* title, bool shared) {
  for (LONG i = 0; i < count; ++i) {
    const WmkOrderEntry& e = work.pWmkDisplayList[i];
    if ((e.bShared != 0) == shared && SameText(e.szWmkTitle, title, 32)) return true;
  }
  return false;
}

bool ListHolds(const WmkInfo* records, LONG count, const WCHAR* title) {
  for (LONG i = 0; records != nullptr && i < count; ++i)
    if (SameText(records[i].szWmkTitle, title, 32)) return true;
  return false;
}

// A full order drops further titles silently. The copy reads the whole title field, so the
// argument must be a buffer of at least that size and not a shorter string.
void AppendOrder(PageWork* work, LONG* count, LONG shared, const WCHAR* title) {
  if (*count >= kOrderCapacity) return;
  WmkOrderEntry entry{};
  entry.bShared = shared;
  std::memcpy(entry.szWmkTitle, title, sizeof entry.szWmkTitle);
  work->pWmkDisplayList[(*count)++] = entry;
}

}  // namespace

// Both buffers must hold kPrinterNameUnits characters. They are emptied first, so a name that
// cannot be found comes back as an empty string. The name kept by the sheet takes precedence over
// asking the printer, while the driver name needs a valid handle.
void PropSheet_PrinterNames(const PageContext* page, LPWSTR printer_name, LPWSTR driver_name) {
  printer_name[0] = driver_name[0] = 0;
  HANDLE printer = GetPageHPrinter(page);
  if (const SheetState* state = GetSheetState(page)) {
    CopyText(printer_name, state->szPrinterName, kPrinterNameUnits);
  } else if (printer != nullptr && printer != INVALID_HANDLE_VALUE) {
    const std::vector<BYTE> info = ReadPrinterInfo2(printer);
    // The size test covers a failed query, whose result would be too short to be read as the
    // structure.
    if (info.size() >= sizeof(PRINTER_INFO_2W))
      CopyText(printer_name, reinterpret_cast<const PRINTER_INFO_2W*>(info.data())->pPrinterName, kPrinterNameUnits);
  }
  if (printer != nullptr && printer != INVALID_HANDLE_VALUE)
    CopyText(driver_name, GetDriverNameW(printer), kPrinterNameUnits);
}

void PropSheet_LoadSharedLists(const PageContext* page) {
  PageWork* work = GetPageWork(page);
  if (work == nullptr) return;
  HANDLE printer = GetPageHPrinter(page);
  WCHAR printer_name[kPrinterNameUnits], driver_name[kPrinterNameUnits];
  PropSheet_PrinterNames(page, printer_name, driver_name);
  // The names must be resolved first, because the form, watermark and per-page stores are found by
  // them.
  LoadFormList(page, work, printer_name, driver_name);
  LoadWatermarks(printer, work, printer_name, driver_name);
  for (int i = 0; i < kPerPageLists; ++i) {
    if (work->pPerPageLists[i] != nullptr) continue;
    work->pPerPageLists[i] = ReadInterSheetList(printer_name, driver_name, i + 1);
    if (work->pPerPageLists[i] != nullptr) PerPageList_InitDefault(work->pPerPageLists[i], i + 1);
  }
  LoadProfiles(printer, work);
  LoadCredentials(page, printer, work);
}

// The result reports only the saving of the credentials; what the list writers return does not
// enter into it. A list that is null was never loaded or could not be, and it is skipped so that
// its stored version is not replaced by an empty one.
BOOL PropSheet_SaveSharedLists(const PageContext* page) {
  PageWork* work = GetPageWork(page);
  const OEMDEV* settings = GetPageSettings(page);
  if (work == nullptr || settings == nullptr) return FALSE;
  HANDLE printer = GetPageHPrinter(page);
  WCHAR printer_name[kPrinterNameUnits], driver_name[kPrinterNameUnits];
  PropSheet_PrinterNames(page, printer_name, driver_name);
  if (work->pFormList != nullptr) {
    if (UsesFormFiles()) SaveFormFileList(static_cast<FormFileList*>(work->pFormList));
    else SaveDevFormList(static_cast<DevFormList*>(work->pFormList));
  }
  // Shared watermarks belong to the printer as a whole, so a document sheet on a connected printer
  // leaves them alone. The user's own watermarks and their order are still saved.
  const bool connection_document = IsDocumentPropertiesSheet(page) && IsPrinterConnection(printer);
  if (work->pSharedWmkList != nullptr && !connection_document)
    SetPrinterWaterMarks(printer_name, work->pSharedWmkList, work->nSharedWmkCount);
  if (work->pUserWmkList != nullptr)
    SetUserWaterMarks(printer_name, driver_name, work->pUserWmkList, work->nUserWmkCount);
  if (work->pWmkDisplayList != nullptr)
    SetWaterMarkOrder(printer_name, driver_name, work->pWmkDisplayList, work->nWmkDisplayCount);
  for (int i = 0; i < kPerPageLists; ++i)
    if (work->pPerPageLists[i] != nullptr)
      WriteInterSheetList(printer_name, driver_name, i + 1, work->pPerPageLists[i]);
  if (work->pRgbSourceProfiles != nullptr)
    WriteRgbSourceProfileList(printer, work->pRgbSourceProfiles, work->nRgbSourceProfiles);
  if (work->pSimulationProfiles != nullptr)
    WriteSimulationProfileList(printer, work->pSimulationProfiles, work->nSimulationProfiles);
  if (work->pDestinationProfiles != nullptr)
    WriteDestinationProfileList(printer, work->pDestinationProfiles, work->nDestinationProfiles);
  return SaveUserCredentials(printer, ModuleDeviceSettings().vendorName, settings);
}

// Each list must go back to the allocator it came from: watermark arrays and the order are global
// memory, profile lists are local memory. Pointers and counts are cleared so that a later load
// starts afresh. The mark for loaded credentials is not reset, so that load will not read them
// again.
void PropSheet_FreeSharedLists(const PageContext* page) {
  PageWork* work = GetPageWork(page);
  if (work == nullptr) return;
  CloseFormList(work);
  FreeGlobal(work->pSharedWmkList);
  work->pSharedWmkList = nullptr;
  work->nSharedWmkCount = 0;
  FreeGlobal(work->pUserWmkList);
  work->pUserWmkList = nullptr;
  work->nUserWmkCount = 0;
  FreeGlobal(work->pWmkDisplayList);
  work->pWmkDisplayList = nullptr;
  work->nWmkDisplayCount = 0;
  FreeLocal(work->pRgbSourceProfiles);
  work->pRgbSourceProfiles = nullptr;
  work->nRgbSourceProfiles = 0;
  FreeLocal(work->pSimulationProfiles);
  work->pSimulationProfiles = nullptr;
  work->nSimulationProfiles = 0;
  FreeLocal(work->pDestinationProfiles);
  work->pDestinationProfiles = nullptr;
  work->nDestinationProfiles = 0;
  for (int i = 0; i < kPerPageLists; ++i) {
    FreeInterSheetList(work->pPerPageLists[i]);
    work->pPerPageLists[i] = nullptr;
  }
}

void PropSheet_ReplaceFormList(const PageContext* page, const OverlayFormSlot* forms, DWORD count) {
  PageWork* work = GetPageWork(page);
  if (work == nullptr || work->pFormList == nullptr) return;
  ReplaceOverlayForms(work->pFormList, forms, count);
}

// The old forms are removed first, then the new ones are added one by one. Null forms count as
// none, which empties the list. The result is the number really added and can be smaller than
// count, because a form the list refuses is passed over.
LONG ReplaceOverlayForms(void* form_list, const OverlayFormSlot* forms, DWORD count) {
  if (forms == nullptr) count = 0;
  LONG added = 0;
  if (UsesFormFiles()) {
    auto* list = static_cast<FormFileList*>(form_list);
    // A refused removal ends the loop, since the same first entry would otherwise be tried for
    // ever.
    while (list->pFirst != nullptr && RemoveFormFile(list, list->pFirst)) {
    }
    for (DWORD i = 0; i < count; ++i) {
      WCHAR path[kOverlayFormPathUnits];
      CopyText(path, forms[i].szPath, kOverlayFormPathUnits);
      if (AddFormFile(path, list) != nullptr) ++added;
    }
    return added;
  }
  auto* list = static_cast<DevFormList*>(form_list);
  while (list->pFirst != nullptr && RemoveDevForm(list, list->pFirst)) {
  }
  for (DWORD i = 0; i < count; ++i) {
    CHAR name[16] = {}, form[64] = {};
    // One byte fewer than the buffer is copied, so the zero at the end always remains even if the
    // slot's field is full. The form name below follows the same rule with 63 of 64.
    std::memcpy(name, forms[i].device.szFname, 15);
    std::memcpy(form, forms[i].device.szFormName, 63);
    DevFormEntry* entry = AddDevForm(list, name, forms[i].device.nLocation);
    if (entry == nullptr) continue;
    // The add call receives only the file name and location, so the form name is filled in here,
    // over whatever the entry held.
    std::memset(entry->szFormName, 0, sizeof entry->szFormName);
    std::memcpy(entry->szFormName, form, 63);
    // OverlayFormSlots passes over entries without this mark, so an unmarked form would be missing
    // from a preset built later.
    entry->bInList = 1;
    ++added;
  }
  return added;
}

// Entries whose watermark is still in its list keep their order, then the records not yet
// mentioned are appended, shared before private. With shared A and B, private C and the entries
// shared B and private X, X is dropped and the order becomes B, A, C.
void PropSheet_RebuildWmkOrder(const PageContext* page, const WmkOrderEntry* entries, DWORD count) {
  PageWork* work = GetPageWork(page);
  if (work == nullptr || work->pWmkDisplayList == nullptr) return;
  LONG placed = 0;
  for (DWORD i = 0; entries != nullptr && i < count; ++i) {
    const bool shared = entries[i].bShared != 0;
    const WmkInfo* records = shared ? work->pSharedWmkList : work->pUserWmkList;
    const LONG records_count = shared ? work->nSharedWmkCount : work->nUserWmkCount;
    if (ListHolds(records, records_count, entries[i].szWmkTitle) && placed < kOrderCapacity)
      work->pWmkDisplayList[placed++] = entries[i];
  }
  // A count is used only when its list exists, so the loops below never index a null array.
  const LONG shared_count = work->pSharedWmkList != nullptr ? work->nSharedWmkCount : 0;
  const LONG private_count = work->pUserWmkList != nullptr ? work->nUserWmkCount : 0;
  if (placed < shared_count + private_count) {
    for (LONG i = 0; i < shared_count; ++i)
      if (!OrderHolds(*work, placed, work->pSharedWmkList[i].szWmkTitle, true))
        AppendOrder(work, &placed, 1, work->pSharedWmkList[i].szWmkTitle);
    for (LONG i = 0; i < private_count; ++i)
      if (!OrderHolds(*work, placed, work->pUserWmkList[i].szWmkTitle, false))
        AppendOrder(work, &placed, 0, work->pUserWmkList[i].szWmkTitle);
  }
  // The count is stored once at the end; until then the helpers work with the local one.
  work->nWmkDisplayCount = placed;
}

// A null element means that the preset brings no list for that position, and the current one
// stays. The others are copied, so the caller keeps its own lists and frees them itself.
void PropSheet_ReplacePerPageLists(const PageContext* page, InterSheetListRecord* const* lists) {
  PageWork* work = GetPageWork(page);
  if (work == nullptr || lists == nullptr) return;
  for (int i = 0; i < kPerPageLists; ++i) {
    if (lists[i] == nullptr) continue;
    FreeInterSheetList(work->pPerPageLists[i]);
    // If the copy fails the slot is left null. Saving skips such a slot, so the stored list
    // survives, and the next load reads it again.
    work->pPerPageLists[i] = CopyPerPageList(*lists[i]);
  }
}

}  // namespace vx::dproc
