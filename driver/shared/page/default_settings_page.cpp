// The default settings of a sheet: the printer's stored default record when
// it is this module's, else the module defaults with the locale's paper.
#include <cstring>
#include <memory>
#include <vector>

#include <plat/winspool.h>
#include <vx/devmode_check.h>

#include <vx/default_paper.h>
#include <vx/default_settings.h>
#include <vx/option_item_host.h>
#include <vx/page_services.h>

namespace vx {
namespace {

// Each host carries its own default record, and GetDefaultSettings fills that slot and returns a
// pointer into it, so the result lives no longer than the host. A stored record is accepted when
// its sizes, version, signature, model code and PDL name match the module's, and its credentials
// are cleared before it reaches the slot. Otherwise the shared module defaults are given their
// paper, copied into the slot and adjusted for a mono driver.
OEMDEV* DefaultSlot(const PageContext* page) {
  if (SheetState* s = GetSheetState(page)) return &s->DefaultOemDev;
  OptionItemHost* host = GetOptionItemHost(page);
  return host == nullptr ? nullptr : &host->Default;
}

// Taking the array by reference lets N come from the field itself, so the whole area is cleared
// and not just the length in use.
template <size_t N>
void Wipe(BYTE (&area)[N], SHORT& length) {
  std::memset(area, 0, N);
  length = 0;
}

BOOL ReadPrinterOemDev(HANDLE printer, LPCWSTR name, OEMDEV* record) {
  if (printer == nullptr || printer == INVALID_HANDLE_VALUE) return FALSE;
  // The read goes to a scratch buffer, so a failed or wrongly sized read leaves the caller's
  // record as it was.
  std::vector<BYTE> bytes(sizeof(OEMDEV));
  DWORD type = 0, needed = 0;
  if (GetPrinterDataW(printer, name, &type, bytes.data(), DWORD(bytes.size()), &needed) != ERROR_SUCCESS ||
      needed != sizeof(OEMDEV))
    return FALSE;
  // A null record turns the call into a test of whether a value of the right size is stored.
  if (record != nullptr) std::memcpy(record, bytes.data(), sizeof(OEMDEV));
  return TRUE;
}

}  // namespace

BOOL ReadDefaultOEMDEV(HANDLE printer, OEMDEV* record) { return ReadPrinterOemDev(printer, u"DefaultOEMDEV", record); }

BOOL ReadStoredModuleOemDev(HANDLE printer, LPCWSTR name, OEMDEV* record) {
  auto stored = std::make_unique<OEMDEV>();
  if (record == nullptr || !ReadPrinterOemDev(printer, name, stored.get()) || !IsModuleOemDev(*stored)) return FALSE;
  ClearOemDevCredentials(stored.get());
  *record = *stored;
  return TRUE;
}

BOOL IsModuleOemDev(const OEMDEV& record) {
  const OEMDEV& own = ModuleDefaults().oemdev;
  // The sizes and version are compared first, and the names as whole arrays, so bytes after a
  // terminator count too.
  return record.dwSize == OEMDEV_SIZE && record.dwSize2 == OEMDEV_SIZE && record.dwVersion == OEMDEV_VERSION &&
         std::memcmp(record.chSignature, OEMDEV_SIGNATURE, sizeof(record.chSignature)) == 0 &&
         std::memcmp(record.szModelCode, own.szModelCode, sizeof(own.szModelCode)) == 0 &&
         std::memcmp(record.szPDLName, own.szPDLName, sizeof(own.szPDLName)) == 0;
}

void ClearOemDevCredentials(OEMDEV* record) {
  if (record == nullptr) return;
  Wipe(record->SecurePrintPass, record->nSecurePrintPassLen);
  Wipe(record->ExpenseCodePass, record->nExpenseCodePassLen);
  Wipe(record->UserPass, record->nUserPassLen);
  Wipe(record->DepartmentPass, record->nDepartmentPassLen);
  record->dwMiddleServerStamp = 0;
  std::memset(record->szMiddleServerForm, 0, sizeof(record->szMiddleServerForm));
  record->nMiddleServerValueCount = 0;
  std::memset(record->MiddleServerValue, 0, sizeof(record->MiddleServerValue));
  std::memset(record->MiddleServerFormStamp, 0, sizeof(record->MiddleServerFormStamp));
  record->hPrinter = 0;
  OemDev_StoreChecksum(record);
}

void SetDefaultOEMDEVPaper(const DeviceModel* model) {
  SetDefaultOEMDEVPaper(model, CurrentUserLocale(), &ModuleDefaults());
}

OEMDEV* GetDefaultSettings(const PageContext* page) {
  OEMDEV* slot = DefaultSlot(page);
  if (slot == nullptr) return nullptr;
  const HANDLE printer = GetPageHPrinter(page);
  if (ReadStoredModuleOemDev(printer, u"DefaultOEMDEV", slot)) return slot;
  // This changes the shared module defaults, not the slot, so it has to run before the copy below.
  SetDefaultOEMDEVPaper(ModuleDeviceModel());
  *slot = ModuleDefaults().oemdev;
  // Applied to the copy, so the shared defaults keep their own colour mode.
  ApplyMonoDriverRule(slot, printer);
  return slot;
}

}  // namespace vx
