// The job's settings record from the printer's stored settings, with the
// printer interface's defaults when those are missing or not the driver's.
#include <cstring>
#include <memory>
#include <new>

#include <plat/kernel.h>
#include <vx/bound_export.h>
#include <vx/devmode_check.h>
#include <vx/private_devmode.h>
#include <vx/vpd_version.h>

#include "devmode/pdev_devmode.h"
#include "devmode/reset_self_dmode.h"
#include "model/renderer_model.h"
#include "registry/printer_info_field.h"

namespace {

// VORMEX_C beside the renderer resets the record to the printer's defaults
// when it exports _UdcResetSelfDMode; without the module or the export the
// record keeps what was read.
void ResetFromPrinterInterface(DriverDevModeCopy* record, HANDLE printer, LPCWSTR printer_name) {
  WCHAR path[MAX_PATH] = {};
  if (!VpdDataFilePath(RendererModel().hModule, u"VORMEX_C.DLL", path, MAX_PATH)) return;
  HMODULE module = LoadLibraryW(path);
  if (module == nullptr) return;
  auto reset = vx::BoundExport<UdcResetSelfDModeFn>(module, kUdcResetSelfDModeExport);
  if (reset != nullptr) reset(record, printer, printer_name);
  FreeLibrary(module);
}

bool StoredSettings(DriverDevModeCopy* record, HANDLE printer) {
  if (!ReadPrinterInfoField(printer, 0, &record->devmode, sizeof(DriverDevMode), kPrinterFieldDevMode)) return false;
  if (!ValidatePrivateDevmode(&record->devmode.dm, sizeof(DriverDevMode))) return false;
  DWORD error = 0;
  return ReadPrivateDevModeChunks(printer, &record->DevDMode, &error) == PRIVATE_DEVMODE_OK;
}

// The printer settings area is the printer's, but the access number the job
// header and the separator page read from its tail is the document's: the
// one its settings carry, terminated.
void TakeDocumentAccessNumber(DriverDevModeCopy* record) {
  CHAR (&number)[sizeof record->DevDMode.szAccessNumber] = record->DevDMode.szAccessNumber;
  std::memcpy(number, record->devmode.oem.szAccessNumber, sizeof number - 1);
  number[sizeof number - 1] = 0;
}

// The caller's OEMDEV and trailer in place of the printer's, when its
// DEVMODE is the driver's own.
void LayOverCallersRecord(DriverDevModeCopy* record, const DEVMODEW* caller) {
  const SIZE_T extent = SIZE_T(caller->dmSize) + caller->dmDriverExtra;
  if (!ValidatePrivateDevmode(caller, extent)) return;
  const auto* own = reinterpret_cast<const DriverDevMode*>(caller);
  std::memcpy(&record->devmode.oem, &own->oem, sizeof own->oem);
  constexpr size_t kTrailer = offsetof(DriverDevMode, dwSignature);
  std::memcpy(reinterpret_cast<BYTE*>(&record->devmode) + kTrailer, reinterpret_cast<const BYTE*>(own) + kTrailer,
              sizeof(DriverDevMode) - kTrailer);
}

}  // namespace

BOOL ValidatePrivateDevmode(const DEVMODEW* devmode, SIZE_T size) {
  return CheckDriverDevMode(devmode, size, OEMDEV_MODEL_CODE, DevModeCheckBy::Renderer) == DevModeCheck::Ok;
}

BOOL ReadPrinterDevmode(DriverDevModeCopy* record, HANDLE printer, LPCWSTR printer_name) {
  std::memset(record, 0, sizeof *record);
  if (StoredSettings(record, printer)) return TRUE;
  ResetFromPrinterInterface(record, printer, printer_name);
  // A record without the settings head would be sealed over zeros: refuse it.
  if (!OemDev_HasHead(reinterpret_cast<const BYTE*>(&record->devmode.oem))) {
    SetLastError(ERROR_INVALID_DATA);
    return FALSE;
  }
  SealDriverDevMode(&record->devmode);
  return TRUE;
}

BOOL BuildPdevDevmode(DriverDevModeCopy* out, const DEVMODEW* caller, HANDLE printer, LPCWSTR printer_name) {
  std::unique_ptr<DriverDevModeCopy> work(new (std::nothrow) DriverDevModeCopy);
  if (!work) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  if (!ReadPrinterDevmode(work.get(), printer, printer_name)) return FALSE;
  if (caller != nullptr) LayOverCallersRecord(work.get(), caller);
  // Stored or laid over, the record may hold what this model does not offer.
  NormalizeSettingsRecord(&work->devmode, &work->DevDMode.DevOption, printer);
  if (caller != nullptr) MergePublicFields(work.get(), caller, printer, printer_name);
  TakeDocumentAccessNumber(work.get());
  std::memcpy(out, work.get(), sizeof *out);
  OemDev_StoreChecksum(&out->devmode.oem);
  return TRUE;
}
