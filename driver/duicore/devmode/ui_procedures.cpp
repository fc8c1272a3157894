/*
 * Forwards DEVMODE work to procedures exported by a separately loaded UI module, splitting the
 * driver's combined record into the public, OEMDEV and device parts they take. The function
 * pointer types are the only statement of each export's signature, and the compiler cannot check
 * them against the module. Lookup happens on every call, so no pointer is kept here that could
 * outlive the module. When an export is absent the call does nothing or returns a fallback, and
 * callers carry on with the record as it stands.
 */
#include "ui_procedures.h"

#include <duicore/module.h>

namespace vx::duicore::ui {
namespace {

using GetDriverVersionFn = WORD (*)();
using ResetDocDModeFn = LONG (*)(DEVMODEW*, OEMDEV*, ULONG_PTR, LPCWSTR);
using ResetDevDModeFn = LONG (*)(DevDMode*);
using UpdateCmnDModeAreaFn = LONG (*)(DEVMODEW*, OEMDEV*, DevDMode*, ULONG_PTR, LPCWSTR);
using NormalizeDModeFn = void (*)(DEVMODEW*, OEMDEV*, ULONG_PTR, LPCWSTR);
using MergeDModeFn = LONG (*)(DEVMODEW*, OEMDEV*, ULONG_PTR, const DEVMODEW*, LPCWSTR, const DevOption*);
using DeviceCapabilitiesFn = LONG (*)(DEVMODEW*, OEMDEV*, DevDMode*, ULONG_PTR, WORD, PVOID);
using SetEasySetPresetFn = BOOL (*)(LPCWSTR);

// The procedures' own ULONG_PTR argument is passed as 0 below, so this field is how the handle
// reaches them.
void SetSlot(DriverDevModeCopy* record, HANDLE printer) {
  record->devmode.oem.hPrinter = reinterpret_cast<ULONGLONG>(printer);
}

}  // namespace

WORD GetDriverVersion() {
  auto get = BoundExport<GetDriverVersionFn>(LoadUiProcLibrary(), "Prc_GetDriverVersion");
  return get ? get() : 0;
}

LONG ResetDocDMode(DriverDevModeCopy* record, HANDLE printer, LPCWSTR printer_name) {
  auto reset = BoundExport<ResetDocDModeFn>(LoadUiProcLibrary(), "Prc_ResetDocDMode");
  if (reset == nullptr) return 0;
  SetSlot(record, printer);
  return reset(&record->devmode.dm, &record->devmode.oem, 0, printer_name);
}

// Takes only the device settings, so no printer handle is set first.
LONG ResetDevDMode(DriverDevModeCopy* record) {
  auto reset = BoundExport<ResetDevDModeFn>(LoadUiProcLibrary(), "Prc_ResetDevDMode");
  return reset ? reset(&record->DevDMode) : 0;
}

BOOL UpdateCmnDModeArea(DriverDevModeCopy* record, HANDLE printer, LPCWSTR printer_name) {
  auto update = BoundExport<UpdateCmnDModeAreaFn>(LoadUiProcLibrary(), "Prc_UpdateCmnDModeArea");
  if (update == nullptr) return FALSE;
  SetSlot(record, printer);
  return update(&record->devmode.dm, &record->devmode.oem, &record->DevDMode, 0, printer_name) != 0;
}

void NormalizeDMode(DriverDevModeCopy* record, HANDLE printer, LONG caller) {
  // Set before the lookup, so the record carries the current handle even when the export is
  // missing.
  SetSlot(record, printer);
  auto normalize = BoundExport<NormalizeDModeFn>(LoadUiProcLibrary(), "Prc_NormalizeDMode");
  // The procedure takes the caller code in its last argument.
  if (normalize != nullptr)
    normalize(&record->devmode.dm, &record->devmode.oem, 0,
              reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(caller)));
}

void MergeDMode(DriverDevModeCopy* record, HANDLE printer, const DEVMODEW* input, LPCWSTR printer_name) {
  auto merge = BoundExport<MergeDModeFn>(LoadUiProcLibrary(), "Prc_MergeDMode");
  // The record then stays as normalised, without the caller's public fields.
  if (merge == nullptr) return;
  SetSlot(record, printer);
  merge(&record->devmode.dm, &record->devmode.oem, 0, input, printer_name, &record->DevDMode.DevOption);
}

LONG DeviceCapabilities(DriverDevModeCopy* record, HANDLE printer, WORD capability, PVOID output) {
  auto caps = BoundExport<DeviceCapabilitiesFn>(LoadUiProcLibrary(), "Prc_DeviceCapabilities");
  if (caps == nullptr) return -1;
  SetSlot(record, printer);
  return caps(&record->devmode.dm, &record->devmode.oem, &record->DevDMode, 0, capability, output);
}

// This export has no Prc_ prefix, and its BOOL result is dropped, so callers cannot tell whether a
// preset was applied.
void SetEasySetPreset(LPCWSTR printer_name) {
  auto preset = BoundExport<SetEasySetPresetFn>(LoadUiProcLibrary(), "SetEasySetPreset");
  if (preset != nullptr) preset(printer_name);
}

}  // namespace vx::duicore::ui
