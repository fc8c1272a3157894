// Walking the key/value records of a section.
#include "key_value_records.h"

#include <vx/vpd_reader.h>

namespace vx::model {

namespace {

// Finds a section by name for the model's readers, either to hand out its descriptor or to visit
// its records with keys and values of this width.
constexpr DWORD kFieldSize = 32;

}  // namespace

bool FindSectionDescriptor(VpdFile* file, LPCSTR section, DWORD* entry_offset,
                           VpdSectionDescriptor* descriptor) {
  DWORD offset = VpdFindSection(file, section);
  VpdDirectoryEntry entry{};
  // The offset is not tested by itself: a header that cannot be read is what makes a section
  // absent.
  if (!VpdReadSectionHeader(file, offset, &entry)) return false;
  *descriptor = VpdSectionDescriptor{};
  VpdReadDescriptor(file, offset + kVpdDescriptorOffset, descriptor);
  if (entry_offset != nullptr) *entry_offset = offset;
  return true;
}

bool WalkKeyValueRecords(VpdFile* file, LPCSTR section, const KeyValueVisitor& visit) {
  return VpdWalkRecords(file, section, kFieldSize, visit) != FALSE;
}

}  // namespace vx::model
