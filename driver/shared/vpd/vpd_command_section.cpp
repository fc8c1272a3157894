// The 40-byte section headers of VORMEX_M.VPD, chained from offset 8.
#include <vx/vpd_reader.h>

#include "le_bytes.h"
#include "read_record.h"
#include <vx/vpd_visited_offsets.h>

// Section lookup walks a linked chain of headers, decoding one at a time and comparing names
// without regard to case. A header cut by the end of the file fails the read and leaves `out`
// untouched, which ends the lookup with 0.
BOOL VpdReadCommandSectionHeader(VpdFile* file, DWORD offset, VpdCommandSectionHeader* out) {
  if (file == nullptr || out == nullptr) return FALSE;
  auto raw = vpd::ReadRecord<sizeof(VpdCommandSectionHeader)>(file, offset);
  if (!raw.Whole()) return FALSE;
  vpd::GetText(raw.bytes, 0, out->szName, sizeof(out->szName));
  out->dwFirstItem = vpd::GetU32(raw.bytes, 32);
  out->dwNext = vpd::GetU32(raw.bytes, 36);
  return TRUE;
}

DWORD VpdFindCommandSection(VpdFile* file, LPCSTR name) {
  if (file == nullptr || name == nullptr) return 0;
  auto header = vpd::ReadRecord<sizeof(VpdFileHeader)>(file, 0);
  // A file too short to reach this field gives 0, so the loop never starts.
  const DWORD end = vpd::GetU32(header.bytes, 4);
  vpd::VisitedOffsets visited;
  // A header at 8 whose link is 8 again stops here.
  for (DWORD offset = kVpdDirectoryStart; offset < end && visited.FirstVisit(offset);) {
    VpdCommandSectionHeader section{};
    if (!VpdReadCommandSectionHeader(file, offset, &section)) return 0;
    if (VpdKeyEquals(section.szName, name)) return offset;
    offset = section.dwNext;
  }
  return 0;
}
