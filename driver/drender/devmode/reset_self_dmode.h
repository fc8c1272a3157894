// The printer interface's export that resets a 12,072-byte settings record
// to the printer's defaults: the public DEVMODE, the printer handle slot,
// OEMDEV and the printer settings area. The caller seals the record after.
#pragma once

#include <vx/devmode_ext.h>

using UdcResetSelfDModeFn = BOOL (*)(DriverDevModeCopy* record, HANDLE printer, LPCWSTR printer_name);
inline constexpr char kUdcResetSelfDModeExport[] = "_UdcResetSelfDMode";
