// The section directory: finding a section by name, reading its entry, its
// descriptor and its range block.
#include <vx/vpd_reader.h>

#include "le_bytes.h"
#include "read_record.h"
#include "section_index.h"

namespace vpd {

VpdDirectoryEntry DecodeDirectoryEntry(std::span<const BYTE> b) {
  VpdDirectoryEntry e{};
  vpd::GetText(b, 0, e.szName, sizeof(e.szName));
  e.dwFirstItem = vpd::GetU32(b, 32);
  vpd::GetBytes(b, 36, e.reserved, sizeof(e.reserved));
  e.dwNext = vpd::GetU32(b, 48);
  return e;
}

DWORD DirectoryEnd(VpdFile* file) {
  auto header = vpd::ReadRecord<8>(file, 0);
  return vpd::GetU32(header.bytes, 4);  // a short file leaves 0
}

}  // namespace vpd

void VpdWalkSections(VpdFile* file, const VpdSectionVisitor& visit) {
  vpd::WalkSectionChain(file, [&](DWORD offset, const VpdDirectoryEntry& entry, DWORD end) {
    if (offset < end) visit(offset, entry);
    return false;
  });
}

// A file held in memory cannot change under its reader, so its directory is
// indexed by the first lookup; one read through the file walks the chain.
DWORD VpdFindSection(VpdFile* file, LPCSTR name) {
  if (file == nullptr || name == nullptr) return 0;
  if (file->pCopy != nullptr) {
    if (file->pSections == nullptr) file->pSections = vpd::BuildSectionIndex(file);
    if (file->pSections != nullptr) return vpd::FindIndexedSection(*file->pSections, name);
  }
  DWORD found = 0;
  vpd::WalkSectionChain(file, [&](DWORD offset, const VpdDirectoryEntry& entry, DWORD end) {
    if (!VpdKeyEquals(entry.szName, name)) return false;
    found = offset < end ? offset : 0;
    return true;
  });
  return found;
}

BOOL VpdReadSectionHeader(VpdFile* file, DWORD offset, VpdDirectoryEntry* out) {
  if (file == nullptr || out == nullptr || offset == 0) return FALSE;
  auto raw = vpd::ReadRecord<sizeof(VpdDirectoryEntry)>(file, offset);
  if (!raw.Any()) return FALSE;
  *out = vpd::DecodeDirectoryEntry(raw.bytes);
  return TRUE;
}

BOOL VpdReadDescriptor(VpdFile* file, DWORD offset, VpdSectionDescriptor* out) {
  if (file == nullptr || out == nullptr) return FALSE;
  auto raw = vpd::ReadRecord<sizeof(VpdSectionDescriptor)>(file, offset);
  if (!raw.Any()) return FALSE;
  out->nCount = vpd::GetI32(raw.bytes, 0);
  out->dwDefaultItem = vpd::GetU32(raw.bytes, 4);
  out->dwIndexTable = vpd::GetU32(raw.bytes, 8);
  return TRUE;
}

// Six reads, as the block is laid out: the three parts nobody reads, then the
// three numbers. Any read that delivers nothing fails the whole call.
BOOL VpdReadRange(VpdFile* file, DWORD offset, VpdRange* out) {
  if (file == nullptr || out == nullptr) return FALSE;
  for (DWORD part = 0; part < 3; ++part) {
    if (!vpd::ReadRecord<12>(file, offset + part * 12).Any()) return FALSE;
  }
  auto min = vpd::ReadRecord<4>(file, offset + 36);
  auto max = vpd::ReadRecord<4>(file, offset + 40);
  auto def = vpd::ReadRecord<4>(file, offset + 44);
  if (!min.Any() || !max.Any() || !def.Any()) return FALSE;
  out->nMax = vpd::GetI32(max.bytes, 0);
  out->nMin = vpd::GetI32(min.bytes, 0);
  out->nDefault = vpd::GetI32(def.bytes, 0);
  return TRUE;
}
