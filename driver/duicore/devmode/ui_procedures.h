// The DEVMODE procedures of VORMEX_U, bound by name at each call; each writes
// the printer handle into the record's slot before calling. A missing module
// or export gives the stated fallback.
#pragma once

#include <vx/devmode_ext.h>

namespace vx::duicore::ui {

// 0 when missing.
WORD GetDriverVersion();
// 0 when missing.
LONG ResetDocDMode(DriverDevModeCopy* record, HANDLE printer, LPCWSTR printer_name);
LONG ResetDevDMode(DriverDevModeCopy* record);
// FALSE when missing.
BOOL UpdateCmnDModeArea(DriverDevModeCopy* record, HANDLE printer, LPCWSTR printer_name);
void NormalizeDMode(DriverDevModeCopy* record, HANDLE printer, LONG caller);
void MergeDMode(DriverDevModeCopy* record, HANDLE printer, const DEVMODEW* input, LPCWSTR printer_name);
// -1 when missing.
LONG DeviceCapabilities(DriverDevModeCopy* record, HANDLE printer, WORD capability, PVOID output);
// Runs the module's first-preset step for the printer when it has one.
void SetEasySetPreset(LPCWSTR printer_name);

}  // namespace vx::duicore::ui
