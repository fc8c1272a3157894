// The spooler's printer events and a printer's first-time set-up: default
// watermarks, shipped presets and per-printer key material through VORMEX_U,
// the printer settings area with the device's options and passphrase, and the
// printer data flag "InitializeData" that records the set-up was done. The
// set-up runs once, at PRINTER_EVENT_INITIALIZE or, for a printer created
// without it, when its printer sheet first opens. Every step is best effort.
#pragma once

#include <plat/winddiui.h>
#include <vx/devmode_ext.h>

namespace vx::duicore {

inline constexpr WCHAR kInitializeDataValue[] = u"InitializeData";
inline constexpr WCHAR kUserModeDriverValue[] = u"SPLUserModePrinterDriver";

// Events 1, 2, 5 and 6: TRUE. 3: the first-time set-up, then the flag; the
// set-up's result. 4: FALSE. Any other: ERROR_INVALID_PARAMETER and FALSE.
BOOL PrinterEvent(LPWSTR printer_name, INT event, DWORD flags, LPARAM param);
// TRUE for level 1 with upgrade information; nothing is migrated.
BOOL UpgradePrinter(DWORD level, LPBYTE info);

// FALSE only when "InitializeData" holds 0, or was missing and could be
// created as 0; TRUE when the printer cannot be opened or the value cannot
// be read or created, so that no set-up is attempted.
BOOL IsPrinterInitialized(LPCWSTR printer_name);
// "InitializeData" = 1; TRUE when it was written.
BOOL SetPrinterInitialized(LPCWSTR printer_name);
// The first-time set-up; TRUE.
BOOL InitializePrinterSettings(LPCWSTR printer_name);
// A printer without a DEVMODE gets the record's; TRUE when it had one or the
// update succeeded.
BOOL EnsurePrinterDevMode(HANDLE printer, DriverDevModeCopy* record);

}  // namespace vx::duicore
