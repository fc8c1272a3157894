// "PJL_Encryption": the first index entry points to {entry count, offset of
// the first entry}; 64-byte entries {name[32], decimal value[32]} follow back
// to back. Entries that do not lie inside the file are not read.
#include <algorithm>
#include <climits>
#include <cstdlib>

#include <vx/vpd_format.h>
#include <vx/vpd_reader.h>

#include "pjl/pjl_encryption_setting.h"
#include "pjl/pjl_file_bounds.h"
#include "pjl/pjl_templates.h"

namespace {

PjlEncryptionIds g_ids;

// The value as atoi reads it: blanks, a sign, digits; clamped to 32 bits.
LONG DecimalValue(const BYTE* field) {
  CHAR text[33] = {};
  std::memcpy(text, field, 32);
  const long value = std::strtol(text, nullptr, 10);
  return static_cast<LONG>(value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : value);
}

// Offset and count of the entries; false when the section or its head is
// missing or damaged.
bool EntryRange(VpdFile* file, DWORD size, DWORD* first, DWORD* count) {
  const DWORD header = FindPjlSection(file, kPjlSectionEncryption);
  BYTE body[8] = {}, index[4] = {}, head[8] = {};
  if (header == 0 || header > size || size - header < kVpdCommandBodyOffset + 8) return false;
  if (!pjl::ReadExact(file, header + kVpdCommandBodyOffset, body, 8) || pjl::GetU32(body) == 0) return false;
  const DWORD index_at = pjl::GetU32(body + 4);
  if (!pjl::Inside(size, index_at, 4) || !pjl::ReadExact(file, index_at, index, 4)) return false;
  const DWORD head_at = pjl::GetU32(index);
  if (!pjl::Inside(size, head_at, 8) || !pjl::ReadExact(file, head_at, head, 8)) return false;
  *first = pjl::GetU32(head + 4);
  if (*first > size) return false;
  *count = std::min(pjl::GetU32(head), (size - *first) / kPjlEncryptionEntrySize);
  return true;
}

}  // namespace

void ReadPjlEncryptionSetting(VpdFile* file) {
  const DWORD size = pjl::FileSize(file);
  DWORD first = 0, count = 0;
  if (!EntryRange(file, size, &first, &count)) return;
  VpdWalkFixedRecords(file, first, count, kPjlEncryptionEntrySize, [](DWORD, std::span<const BYTE> entry) {
    CHAR name[32];
    pjl::CopyName(name, entry.data(), 32);
    if (VpdKeyEquals(name, "EncKeyID")) g_ids.nKeyId = DecimalValue(entry.data() + 32);
    if (VpdKeyEquals(name, "ModelID")) g_ids.nModelId = DecimalValue(entry.data() + 32);
  });
}

PjlEncryptionIds GetPjlEncryptionIds() { return g_ids; }

void ResetPjlEncryptionIdsForTesting() { g_ids = PjlEncryptionIds{}; }
