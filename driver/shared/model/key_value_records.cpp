// Walking the key/value records of a section.
#include "key_value_records.h"

#include <vx/vpd_reader.h>

#include "../vpd/le_bytes.h"
#include "../vpd/read_record.h"

namespace vx::model {

namespace {

constexpr DWORD kRecordSize = 64;
constexpr DWORD kFieldSize = 32;

}  // namespace

bool FindSectionDescriptor(VpdFile* file, LPCSTR section, DWORD* entry_offset,
                           VpdSectionDescriptor* descriptor) {
  DWORD offset = VpdFindSection(file, section);
  VpdDirectoryEntry entry{};
  if (!VpdReadSectionHeader(file, offset, &entry)) return false;
  *descriptor = VpdSectionDescriptor{};
  VpdReadDescriptor(file, offset + kVpdDescriptorOffset, descriptor);
  if (entry_offset != nullptr) *entry_offset = offset;
  return true;
}

bool WalkKeyValueRecords(VpdFile* file, LPCSTR section, const KeyValueVisitor& visit) {
  VpdSectionDescriptor descriptor{};
  if (!FindSectionDescriptor(file, section, nullptr, &descriptor)) return false;
  DWORD table_offset = 0;
  if (descriptor.nCount < 1 || !VpdReadU32(file, descriptor.dwIndexTable, &table_offset)) return true;
  VpdRecordTable table{};
  if (!VpdReadRecordTable(file, table_offset, &table)) return true;
  DWORD at = table.dwFirstRecord;
  for (LONG i = 0; i < table.nCount; ++i, at += kRecordSize) {
    if (at > 0xFFFFFFFFu - kRecordSize) return true;
    auto raw = vpd::ReadRecord<kRecordSize>(file, at);
    if (!raw.Whole()) return true;
    CHAR key[kFieldSize];
    CHAR value[kFieldSize];
    vpd::GetText(raw.bytes, 0, key, kFieldSize);
    vpd::GetText(raw.bytes, kFieldSize, value, kFieldSize);
    visit(key, value);
  }
  return true;
}

}  // namespace vx::model
