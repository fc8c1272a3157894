// Walking the records of a "records" section.
#include <algorithm>

#include <vx/vpd_reader.h>

#include "le_bytes.h"
#include "read_record.h"

namespace {

// Reaches a section's fixed-size records through two offsets, the first entry of the index table
// and then the record table it points to, and hands them to a visitor, either raw or split into
// key and value texts.
constexpr DWORD kKeySize = 32;

}  // namespace

BOOL VpdWalkRecordTable(VpdFile* file, LPCSTR section, DWORD record_size, const VpdFixedRecordVisitor& visit) {
  const DWORD entry_offset = VpdFindSection(file, section);
  VpdDirectoryEntry entry{};
  if (!VpdReadSectionHeader(file, entry_offset, &entry)) return FALSE;
  VpdSectionDescriptor descriptor{};
  VpdReadDescriptor(file, entry_offset + kVpdDescriptorOffset, &descriptor);
  auto index = vpd::ReadRecord<4>(file, descriptor.dwIndexTable);
  // A section that exists but holds no records still gives TRUE; FALSE means its header could not
  // be read.
  if (descriptor.nCount < 1 || !index.Whole()) return TRUE;
  auto table = vpd::ReadRecord<sizeof(VpdRecordTable)>(file, vpd::GetU32(index.bytes, 0));
  if (!table.Whole()) return TRUE;
  VpdWalkFixedRecords(file, vpd::GetU32(table.bytes, 8), vpd::GetI32(table.bytes, 0), record_size, visit);
  return TRUE;
}

BOOL VpdWalkRecords(VpdFile* file, LPCSTR section, DWORD value_size, const VpdRecordVisitor& visit) {
  value_size = std::min(value_size, kVpdMaxRecordValue);
  // A value_size of 64 makes records of 96 bytes with the value at byte 32. Both texts are locals,
  // so the visitor must copy what it keeps.
  return VpdWalkRecordTable(file, section, kKeySize + value_size, [&](DWORD, std::span<const BYTE> record) {
    CHAR key[kKeySize];
    CHAR value[kVpdMaxRecordValue];
    vpd::GetText(record, 0, key, kKeySize);
    vpd::GetText(record, kKeySize, value, value_size);
    visit(key, value);
  });
}
