// The printer interface's DEVMODE handling: the test that tells this driver's
// DEVMODE from a foreign one, the printer's stored settings read as a whole
// 12,072-byte record, and the merge that every entry point runs. The settings
// logic itself is VORMEX_U's (its Prc_* exports, bound by name at each use,
// with the printer handle written into the record first); when VORMEX_U or an
// export is missing, the record keeps what this module wrote itself.
#pragma once

#include <string>

#include <vx/devmode_ext.h>

namespace vx::duicore {

// Flags of GetMergedDevMode.
inline constexpr DWORD kMergeStore = 0x1;       // store the printer settings area and announce it
inline constexpr DWORD kMergeCopyOut = 0x2;     // copy the 10,816-byte DEVMODE out
inline constexpr DWORD kMergeInput = 0x8;       // merge the caller's DEVMODE
inline constexpr DWORD kMergeWholeRecord = 0x1000;  // copy the whole 12,072 bytes out

// Caller codes handed to the settings core's normalisation.
enum CallerCode : LONG {
  kCallerDocumentSheet = 11,
  kCallerDeviceSheet = 12,
  kCallerDeviceCaps = 13,
  kCallerDocumentProperties = 14,
  kCallerConvert = 15,
  kCallerDriverDefault = 16,
};

// The bytes of a caller's DEVMODE this module may read: dmSize + dmDriverExtra.
// A DEVMODE is read no further than its own sizes claim.
SIZE_T ClaimedSize(const DEVMODEW* devmode);

// TRUE when the DEVMODE (readable for `size` bytes) is this driver's and
// intact. Callers check dmSpecVersion first.
BOOL ValidateDevMode(const DEVMODEW* devmode, SIZE_T size);
// dmSpecVersion 0x401 and ValidateDevMode.
BOOL AcceptDevMode(const DEVMODEW* devmode, SIZE_T size);

// The public defaults of a fresh DEVMODE over its cleared public fields.
void WritePublicDefaults(DriverDevModeCopy* record, LPCWSTR printer_name);
// Resets the record to the settings core's defaults; its result, 0 when
// VORMEX_U or the export is missing.
LONG ResetSelfDMode(DriverDevModeCopy* record, HANDLE printer, LPCWSTR printer_name);
// The printer's settings as a whole record (reset when they are not this
// driver's or are incomplete); always succeeds.
void ReadPrinterDevMode(DriverDevModeCopy* record, HANDLE printer, LPCWSTR printer_name);
// The printer's settings merged with `input` (null: none) as `flags` ask.
// FALSE only when memory runs out; `output` is then untouched.
BOOL GetMergedDevMode(void* output, const DEVMODEW* input, HANDLE printer, LPCWSTR printer_name, DWORD flags,
                      LONG caller);
// Stores the printer settings area; TRUE when both chunks were written.
BOOL WritePrivateDevMode(const DriverDevModeCopy* record, HANDLE printer);
// The public defaults, then the OEMDEV values copied into the public fields.
void UpdatePublicDevMode(DriverDevModeCopy* record, HANDLE printer, LPCWSTR printer_name);
// The printer-handle slot, the settings core's normalisation, the copies and
// Excel rules.
void NormalizeDevMode(DriverDevModeCopy* record, HANDLE printer, LPCWSTR printer_name, LONG caller);
// The per-user ExcelJobCtrl of the printer; the module default 0 when missing.
DWORD ReadExcelJobCtrl(LPCWSTR printer_name);
// The same; FALSE (and the module default in *value) when it cannot be read.
BOOL ReadUserExcelJobCtrl(LPCWSTR printer_name, DWORD* value);
// "Software\<vendor word>\<driver>\<printer>", the printer's per-user key
// under HKEY_CURRENT_USER (leading backslashes of the name left out).
std::u16string UserKeyPath(LPCWSTR printer_name);

}  // namespace vx::duicore
