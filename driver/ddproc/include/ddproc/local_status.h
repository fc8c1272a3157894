// The device status of a printer on a local port: a small job asks the
// device for it and names a reply file, the component serving the port
// writes the reply (an INI text, section "PrinterStatus"), and the module
// reads it into a PrinterStatusBlock. The block's keys then give the same
// answers the network questions give: installed options as choice keys
// (UsbOptionTable) and input-tray media as media-type list keys
// (UsbTrayStatusMaps).
#pragma once

#include <cstddef>

#include <plat/types.h>
#include <vx/device_query.h>

namespace vx::ddproc {

#pragma pack(push, 1)
struct StatusCondition {
  LPCSTR pszKey;    // null or empty: always holds
  LPCSTR pszValue;
};
// One way an option can be installed (80 bytes); no condition: the default.
struct StatusCandidate {
  ULONGLONG ullCount;
  StatusCondition conditions[4];
  LPCSTR pszResult;
};
struct StatusOptionRow {
  LPCSTR pszOption;
  ULONGLONG ullCount;
  const StatusCandidate* pCandidates;
};
#pragma pack(pop)
static_assert(sizeof(StatusCandidate) == 80 && offsetof(StatusCandidate, pszResult) == 72);
static_assert(sizeof(StatusOptionRow) == 24);

constexpr size_t kUsbOptionRows = 31;
const StatusOptionRow* UsbOptionTable();

// A tray's reported paper type, colour and second side (an empty condition
// always holds) and the key of the media-type list row it names; the first
// row whose conditions hold gives the key.
struct StatusMediaRow {
  LPCSTR type, colour, second_side, key;
};
constexpr size_t kUsbMediaRows = 16;
const StatusMediaRow* UsbMediaTable();

// The longest key list a reply may have.
constexpr DWORD kMaxStatusKeyList = 64 * 1024;

// Prints the status job on `printer`, waits for the reply (five tries a
// second apart), reads and deletes it; null without a reply.
PrinterStatusBlock* GetPrinterStatus(HANDLE printer);
// The reply file read into a block (null when it cannot be read or its key
// list is longer than kMaxStatusKeyList), and its release (null allowed).
PrinterStatusBlock* DDProc_ReadStatusFile(LPCSTR path);
void DeletePrinterStatus(PrinterStatusBlock* block);
// The value of `key` (exact match), or null.
LPCSTR DDProc_FindStatusValue(const PrinterStatusBlock* block, LPCSTR key);
// The result of the first of the row's candidates whose conditions hold, or null.
LPCSTR DDProc_MatchStatusCandidate(const PrinterStatusBlock* block, const StatusOptionRow& row);

BOOL QueryOptionsFromStatus(const PrinterStatusBlock* block, DWORD count, OptionQueryItem* items);
BOOL QueryTraysFromStatus(const PrinterStatusBlock* block, DWORD count, TrayStatusRecord* records);
// The network form: this model does not ask; every record is cleared.
BOOL InputTrayStatus(LPCSTR host, DWORD count, TrayStatusRecord* records);

}  // namespace vx::ddproc
