// Walking a choice list row by row.
#include <vx/option_entry.h>
#include <vx/vpd_reader.h>

// Walks a choice list with OptionNext until OptionIsRow rejects a row, either to count the rows or
// to find one by keyword or value.
int OptionRowCount(const void* list) {
  int count = 0;
  for (auto* row = static_cast<const OptionHead*>(list); OptionIsRow(row); row = OptionNext(row)) ++count;
  return count;
}

const OptionHead* OptionFindKeyword(const void* list, LPCSTR keyword) {
  for (auto* row = static_cast<const OptionHead*>(list); OptionIsRow(row); row = OptionNext(row)) {
    if (VpdKeyEquals(row->szKeyword, keyword)) return row;
  }
  return nullptr;
}

// The earliest row wins when values repeat. The result points into the list itself, so it lasts
// only as long as the list.
const OptionHead* OptionFindValue(const void* list, LONG value) {
  for (auto* row = static_cast<const OptionHead*>(list); OptionIsRow(row); row = OptionNext(row)) {
    if (row->nValue == value) return row;
  }
  return nullptr;
}
