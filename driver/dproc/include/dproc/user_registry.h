// The per-user registry of the pages and the settings transfer: the SID text
// of a token's user, the user's key below HKEY_USERS\<SID>, the printer name
// per-user values are stored under, and the per-user per-page lists. The
// first three are entries over the shared copy the renderer links too.
// Results are Windows error codes unless said otherwise.
#pragma once

#include <string>

#include <plat/registry.h>
#include <plat/security.h>
#include <vx/inter_sheet_list.h>

namespace vx::dproc {

inline constexpr DWORD kPrinterNameUnits = 260;

// The SID text of the token's user into `capacity` characters: 0; 122 with
// the needed capacity (NUL counted) in *capacity when the buffer is null or
// short; 87 without `capacity`.
DWORD GetTokenUserSidString(HANDLE token, LPWSTR buffer, LPDWORD capacity);
// `path` (null: the root) in the calling user's hive, created when missing,
// with full access.
LONG OpenUserRegistryKey(LPCWSTR path, PHKEY key);
// The printer's per-user name into 260 characters: the name without leading
// backslashes, "<server>\<name>" when a server is given and the name lacks
// it, and for "CSR|<server>\<printer>" the server and the client-side
// rendering provider's "Printer Driver" value of that printer.
LONG ResolvePrinterName(LPCWSTR printer_name, LPCWSTR server_name, LPWSTR name);

// "Software\<vendor>\<driver>\<printer>" with the printer name's leading
// backslashes removed: a connection "\\server\queue" gives the two keys
// server\queue. Null names count as empty.
std::u16string UserPrinterKeyPath(LPCWSTR vendor, LPCWSTR printer_name, LPCWSTR driver_name);

// "Software\<vendor>\<driver>\<printer>\InterSheetList<number>" in the user's
// hive, created when missing; null when the printer name cannot be resolved.
HKEY OpenInterSheetListKey(LPCWSTR printer_name, LPCWSTR driver_name, LONG number);
// A new record (GlobalAlloc) with the stored list: empty when there is no
// key; the entries are those stored from 1 up to the first missing one or
// the stored count, and only as many are allocated. Null when memory is short.
InterSheetListRecord* ReadInterSheetList(LPCWSTR printer_name, LPCWSTR driver_name, LONG number);
// Writes name, entries, count and tab settings; FALSE at the first failure.
BOOL WriteInterSheetList(LPCWSTR printer_name, LPCWSTR driver_name, LONG number,
                         const InterSheetListRecord* list);
// Frees the entries and the record; null is allowed.
void FreeInterSheetList(InterSheetListRecord* list);

}  // namespace vx::dproc
