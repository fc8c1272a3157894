// Walking the key/value records of a "records" section.
#include <algorithm>

#include <vx/vpd_reader.h>

#include "le_bytes.h"

namespace {

constexpr DWORD kKeySize = 32;

}  // namespace

BOOL VpdWalkRecords(VpdFile* file, LPCSTR section, DWORD value_size, const VpdRecordVisitor& visit) {
  const DWORD entry_offset = VpdFindSection(file, section);
  VpdDirectoryEntry entry{};
  if (!VpdReadSectionHeader(file, entry_offset, &entry)) return FALSE;
  VpdSectionDescriptor descriptor{};
  VpdReadDescriptor(file, entry_offset + kVpdDescriptorOffset, &descriptor);
  DWORD table_offset = 0;
  VpdRecordTable table{};
  if (descriptor.nCount < 1 || !VpdReadU32(file, descriptor.dwIndexTable, &table_offset) ||
      !VpdReadRecordTable(file, table_offset, &table))
    return TRUE;
  value_size = std::min(value_size, kVpdMaxRecordValue);
  const DWORD record_size = kKeySize + value_size;
  BYTE record[kKeySize + kVpdMaxRecordValue];
  DWORD at = table.dwFirstRecord;
  for (LONG i = 0; i < table.nCount && at <= 0xFFFFFFFFu - record_size; ++i, at += record_size) {
    if (VpdRead(file, record, record_size, at) != record_size) break;  // a cut record ends the walk
    CHAR key[kKeySize];
    CHAR value[kVpdMaxRecordValue];
    const std::span<const BYTE> bytes(record, record_size);
    vpd::GetText(bytes, 0, key, kKeySize);
    vpd::GetText(bytes, kKeySize, value, value_size);
    visit(key, value);
  }
  return TRUE;
}
