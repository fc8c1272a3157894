// Display names of the choice tables: by key, and the ordered tables that
// list only the rows the section names, in its order.
#include <cstring>
#include <vector>

#include <vx/folded_key_index.h>

#include <dproc/text_loaders.h>

namespace vx::dproc {
namespace {

// The table's rows by keyword, the first of equal keywords kept, as FindRow
// finds them: a section's items find their rows without a walk each.
FoldedKeyIndex IndexRows(const ChoiceTable& table) {
  FoldedKeyIndex index;
  const DWORD rows = RowCount(table);
  index.Reserve(rows);
  for (DWORD row = 0; row < rows; ++row) index.Add(KeyField(RowKey(table, row), kOptionKeyCapacity), row);
  return index;
}

}  // namespace

BOOL LoadOptionNames(VpdFile* file, LPCSTR section, const ChoiceTable& table) {
  if (table.rows == nullptr) return FALSE;
  const FoldedKeyIndex rows = IndexRows(table);
  return ForEachChainedItem(file, section, [&](const VpdStringItem& item) {
    CHAR key[kVpdKeyTextCapacity];
    const DWORD length = VpdCopyKeyText(file, item.dwKey, key);
    const LONG row = rows.Find({key, length});
    if (row >= 0) ReadDisplayText(file, item.dwDisplay, RowName(table, DWORD(row)), table.name_capacity);
  });
}

BOOL LoadOrderedOptionNames(VpdFile* file, LPCSTR section, const ChoiceTable& table) {
  const DWORD entry_offset = VpdFindSection(file, section);
  VpdDirectoryEntry entry{};
  if (table.rows == nullptr || entry_offset == 0 || !VpdReadSectionHeader(file, entry_offset, &entry))
    return FALSE;
  VpdSectionDescriptor descriptor{};
  VpdReadDescriptor(file, entry_offset + kVpdDescriptorOffset, &descriptor);
  const DWORD rows = RowCount(table);
  const DWORD n = descriptor.nCount < 0 ? 0 : (DWORD(descriptor.nCount) < rows ? DWORD(descriptor.nCount) : rows);
  std::vector<BYTE> scratch;
  try {
    scratch.assign(SIZE_T(n + 1) * table.row_size, 0);
  } catch (const std::bad_alloc&) {
    return TRUE;  // the table stays as it was
  }
  const FoldedKeyIndex index = IndexRows(table);
  DWORD taken = 0;
  DWORD i = 0;
  VpdWalkIndex(file, descriptor, [&](DWORD item_offset) {
    if (i++ >= n) return;
    VpdStringItem item{};
    VpdReadStringItem(file, item_offset, &item);
    CHAR key[kVpdKeyTextCapacity];
    const DWORD length = VpdCopyKeyText(file, item.dwKey, key);
    const LONG row = index.Find({key, length});
    if (row < 0) return;
    ReadDisplayText(file, item.dwDisplay, RowName(table, DWORD(row)), table.name_capacity);
    std::memcpy(scratch.data() + SIZE_T(taken++) * table.row_size,
                table.rows + SIZE_T(row) * table.row_size, table.row_size);
  });
  // The end row keeps its size field: only its keyword is emptied.
  std::memcpy(scratch.data() + SIZE_T(taken) * table.row_size, table.rows + SIZE_T(rows) * table.row_size,
              table.row_size);
  std::memset(scratch.data() + SIZE_T(taken) * table.row_size + kOptionKeyOffset, 0, kOptionKeyCapacity);
  std::memcpy(table.rows, scratch.data(), SIZE_T(taken + 1) * table.row_size);
  return TRUE;
}

}  // namespace vx::dproc
