// A choice table of VORMEX_U as the text loaders see it: rows of one size,
// each beginning with the common option-row head (size, keyword at byte 4,
// display name at byte 48), ended by a row whose keyword is empty.
#pragma once

#include <plat/types.h>

namespace vx::dproc {

constexpr DWORD kOptionKeyOffset = 4;
constexpr DWORD kOptionKeyCapacity = 32;
constexpr DWORD kOptionNameOffset = 48;

struct ChoiceTable {
  BYTE* rows = nullptr;
  DWORD row_size = 0;       // bytes from one row to the next
  DWORD name_capacity = 0;  // UTF-16 units of the display name, terminator included
  DWORD row_limit = 0;      // rows the array holds, end row included; 0: up to the end row
};

// The display name capacity of a row kind: 32 units for the rows whose name
// ends at byte 112 (240, 241, 256, 288, 112, 124 bytes), else 48.
DWORD OptionNameCapacity(DWORD row_size);
// A table over `rows` of `row_size` bytes with that kind's name capacity.
ChoiceTable MakeChoiceTable(void* rows, DWORD row_size, DWORD row_limit = 0);
// Rows the array holds: its limit, else the rows up to and with the end row.
DWORD RowLimit(const ChoiceTable& table);

LPCSTR RowKey(const ChoiceTable& table, DWORD row);  // never beyond its 32 bytes
LPWSTR RowName(const ChoiceTable& table, DWORD row);
// Rows before the end row.
DWORD RowCount(const ChoiceTable& table);

}  // namespace vx::dproc
