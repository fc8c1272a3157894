// The six message tables of VORMEX_U: movable, zero-filled blocks of 999
// entries of 290 UTF-16 units; entry N holds the text whose key carries the
// number N. Allocated at attach, filled from the device description, freed at
// detach.
#pragma once

#include <plat/types.h>

namespace vx::dproc {

constexpr DWORD kMessageEntries = 999;
constexpr DWORD kMessageEntryUnits = 290;
constexpr SIZE_T kMessageTableBytes = SIZE_T(kMessageEntries) * kMessageEntryUnits * sizeof(WCHAR);
static_assert(kMessageTableBytes == 579420);

enum MessageTableId : DWORD {
  kMessageStr,
  kChgMessageStr,
  kCstMessageStr,
  kToolChipStr,
  kViewTipsStr,
  kHintStr,
  kMessageTableCount
};

// Section names, in the order of the ids (and of allocation and loading).
extern const LPCSTR kMessageTableSections[kMessageTableCount];

// A movable zero-filled table; null when memory is short.
HGLOBAL AllocateMessageTable();
// Copies entry `index` of `table` (null, or an index beyond 998, gives an
// empty text) into `out`, cut at `capacity`; returns the units copied.
DWORD ReadMessageEntry(HGLOBAL table, DWORD index, LPWSTR out, DWORD capacity);
// The format of a range refusal in `out` (cut at `capacity`): "MessageStr"
// entry 2, a blank line, then entry `entry`; in both a backslash and the
// character after it become a line feed and a blank.
void RangeMessageFormat(DWORD entry, LPWSTR out, DWORD capacity);

}  // namespace vx::dproc
