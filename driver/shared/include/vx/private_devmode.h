// The stored form of the printer settings area: two REG_BINARY printer data
// values, "Private DevMode01" with bytes 0-1,023 of DevDMode and
// "Private DevMode02" with bytes 1,024-1,243.
//
// The functions without a PrinterDataAccess use the spooler's GetPrinterDataW
// and SetPrinterDataW; the others take the printer data functions from the
// caller (a stand-in in tests).
#pragma once

#include <plat/registry.h>
#include <vx/devdmode.h>

struct PrinterDataAccess {
  // Reads value `name` into `data` (capacity `size`); the value's size goes
  // to `*needed`. ERROR_SUCCESS, ERROR_MORE_DATA when the value is larger
  // than `size`, ERROR_FILE_NOT_FOUND when there is none, or another code.
  DWORD (*get)(HANDLE printer, LPCWSTR name, DWORD* type, BYTE* data, DWORD size,
               DWORD* needed);
  // Writes value `name`; ERROR_SUCCESS or an error code.
  DWORD (*set)(HANDLE printer, LPCWSTR name, DWORD type, const BYTE* data, DWORD size);
};

inline constexpr DWORD PRIVATE_DEVMODE_CHUNKS = 2;
inline constexpr DWORD PRIVATE_DEVMODE_CHUNK_SIZE[PRIVATE_DEVMODE_CHUNKS] = {1024, 220};
inline constexpr DWORD PRIVATE_DEVMODE_VALUE_TYPE = REG_BINARY;
// Characters of a chunk's value name with its terminator.
inline constexpr int PRIVATE_DEVMODE_NAME_CCH = 18;

// Results, the settings-transfer codes the stores report.
inline constexpr DWORD PRIVATE_DEVMODE_OK = 0;
inline constexpr DWORD PRIVATE_DEVMODE_READ_FAILED = 4;
inline constexpr DWORD PRIVATE_DEVMODE_WRITE_FAILED = 5;

// The spooler's printer data functions.
PrinterDataAccess SpoolerPrinterData();

// "Private DevMode" followed by `chunk` (1 or 2) as two decimal digits.
void PrivateDevModeValueName(DWORD chunk, WCHAR (&name)[PRIVATE_DEVMODE_NAME_CCH]);

// Reads the two chunks into `area`, which is zeroed first. PRIVATE_DEVMODE_OK
// only when chunk 01 gave exactly 1,024 bytes and chunk 02 exactly 220;
// otherwise PRIVATE_DEVMODE_READ_FAILED with the spooler's error of the failed
// read, or ERROR_INVALID_DATA for a value of the wrong size, in `*error`, and
// `area` zeroed again, so that nothing of a partial read is used.
DWORD ReadPrivateDevModeChunks(const PrinterDataAccess& store, HANDLE printer,
                               DevDMode* area, DWORD* error);

// Writes chunk 01 then chunk 02; the first failing write ends with
// PRIVATE_DEVMODE_WRITE_FAILED.
DWORD WritePrivateDevModeChunks(const PrinterDataAccess& store, HANDLE printer,
                                const DevDMode* area);

inline DWORD ReadPrivateDevModeChunks(HANDLE printer, DevDMode* area, DWORD* error) {
  return ReadPrivateDevModeChunks(SpoolerPrinterData(), printer, area, error);
}

inline DWORD WritePrivateDevModeChunks(HANDLE printer, const DevDMode* area) {
  return WritePrivateDevModeChunks(SpoolerPrinterData(), printer, area);
}
