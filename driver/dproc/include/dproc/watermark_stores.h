// The watermark stores: the shared list in the printer's data, the user's
// private list and the user's display order of both, with the seeding of a
// new printer's shared list from the built-in watermarks.
//
// Lists are stored as "WMInfoCnt" (REG_DWORD) and "WaterMark1" ... (REG_BINARY,
// one 449-byte WmkInfo each); the order as "WMOrder00" ... (REG_BINARY, one
// 68-byte WmkOrderEntry each) in the subkey "WMOrder" of the private list's
// key "Software\<vendor>\<driver>\<printer>" of the calling user.
//
// A reader's block comes from LocalAlloc and belongs to the caller
// (LocalFree); it holds the records read and one zeroed record more. A
// failed read returns 0 and leaves the out pointer alone.
#pragma once

#include <plat/types.h>
#include <vx/sheet_state.h>
#include <vx/wmkinfo.h>

namespace vx::dproc {

// Seeds the printer's shared list with the built-in watermarks unless its
// count already reaches their number; write errors are ignored.
void RegisterDefaultWaterMarks(HANDLE printer);
// Prc_RegDefWMarkW: the printer opened with PRINTER_ALL_ACCESS for the
// seeding; FALSE when it cannot be opened, else the result of closing it.
BOOL RegisterDefaultWaterMarksByName(LPCWSTR printer_name);
// Prc_RegDefWMarkA: the same with the name in the ANSI code page.
BOOL RegisterDefaultWaterMarksByName(LPCSTR printer_name);

// The built-in watermarks: the rows before the first empty title.
LONG CountDefaultWaterMarks();

LONG GetPrinterWaterMarks(HANDLE printer, WmkInfo** records);
// Opens the printer by name for administration; FALSE without that right.
BOOL SetPrinterWaterMarks(LPCWSTR printer_name, const WmkInfo* records, LONG count);

LONG GetUserWaterMarks(LPCWSTR printer_name, LPCWSTR driver_name, WmkInfo** records);
BOOL SetUserWaterMarks(LPCWSTR printer_name, LPCWSTR driver_name, const WmkInfo* records, LONG count);

// The stored order merged with the lists given: entries naming no record
// are dropped, records the order misses follow, shared before private.
LONG GetWaterMarkOrder(LPCWSTR printer_name, LPCWSTR driver_name, LONG shared_count, const WmkInfo* shared,
                       LONG private_count, const WmkInfo* private_records, WmkOrderEntry** entries);
BOOL SetWaterMarkOrder(LPCWSTR printer_name, LPCWSTR driver_name, const WmkOrderEntry* entries, LONG count);

}  // namespace vx::dproc
