// Row access of the module's choice tables for the text loaders.
#include <dproc/choice_table.h>

#include <vx/vpd_reader.h>

namespace vx::dproc {

DWORD OptionNameCapacity(DWORD row_size) {
  switch (row_size) {
    case 112: case 124: case 240: case 241: case 256: case 288: return 32;
    default: return 48;
  }
}

ChoiceTable MakeChoiceTable(void* rows, DWORD row_size, DWORD row_limit) {
  return ChoiceTable{static_cast<BYTE*>(rows), row_size, OptionNameCapacity(row_size), row_limit};
}

LPCSTR RowKey(const ChoiceTable& table, DWORD row) {
  return reinterpret_cast<LPCSTR>(table.rows + SIZE_T(row) * table.row_size + kOptionKeyOffset);
}

LPWSTR RowName(const ChoiceTable& table, DWORD row) {
  return reinterpret_cast<LPWSTR>(table.rows + SIZE_T(row) * table.row_size + kOptionNameOffset);
}

namespace {
// A keyword in its 32 bytes, terminated even when the field is full.
struct RowKeyText {
  CHAR text[kOptionKeyCapacity + 1] = {};
  RowKeyText(const ChoiceTable& table, DWORD row) {
    const LPCSTR key = RowKey(table, row);
    for (DWORD i = 0; i < kOptionKeyCapacity && key[i] != 0; ++i) text[i] = key[i];
  }
};
}  // namespace

DWORD RowCount(const ChoiceTable& table) {
  if (table.rows == nullptr) return 0;
  DWORD count = 0;
  while (RowKey(table, count)[0] != 0) ++count;
  return count;
}

DWORD RowLimit(const ChoiceTable& table) {
  return table.row_limit != 0 ? table.row_limit : RowCount(table) + 1;
}

}  // namespace vx::dproc
