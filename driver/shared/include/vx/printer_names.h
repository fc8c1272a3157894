// Names and facts of a printer and of the host process that several modules
// compile in: the printer's name and driver name by handle, the test whether
// the host process is the spreadsheet program, and the look-up of a TrueType
// face on a device context.
#pragma once

#include <vector>

#include <plat/types.h>
#include <plat/wingdi.h>

namespace vx {

inline constexpr DWORD kDriverNameCapacity = 260;

// The printer's information block at `level` (GetPrinterW: size query, then
// the call into a zero-filled block); empty when it cannot be read.
std::vector<BYTE> GetPrinterInfoBlock(HANDLE printer, DWORD level);

// The printer's name (PRINTER_INFO_1), at most capacity - 1 characters and a
// NUL; FALSE when the printer cannot be asked or there is no room.
BOOL GetPrinterNameByHandle(HANDLE printer, LPWSTR buffer, DWORD capacity);
// The printer's driver name (DRIVER_INFO_1), at most 259 characters; the
// buffer (260 characters) is cleared first and stays empty on failure.
BOOL GetDriverNameByHandle(HANDLE printer, LPWSTR buffer);

// TRUE when the host process file is named "EXCEL" with the extension ".EXE",
// case ignored.
BOOL IsExcelHost();

// A TrueType font whose face equals `face` (case counts, cut at 32
// characters) on `dc`; the first pass also wants the italic byte to equal
// `italic`, a second pass takes any. The found LOGFONTW is copied out with
// width and weight 0 and the italic byte set to `italic`.
BOOL FindFontFace(HDC dc, LPVOID reserved, LPCWSTR face, BYTE italic, LOGFONTW* out);

}  // namespace vx
