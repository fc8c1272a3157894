// The two walks over a section's items: the chain (each item names the next)
// and the index table (item i at the i-th offset).
#include <vx/vpd_reader.h>

#include "visited_offsets.h"

void VpdWalkChain(VpdFile* file, DWORD first, LONG count, const VpdChainVisitor& visit) {
  vpd::VisitedOffsets visited;
  DWORD offset = first;
  for (LONG i = 0; i < count && visited.FirstVisit(offset); ++i) {
    VpdStringItem item{};  // an item that cannot be read is empty and ends at 0
    VpdReadStringItem(file, offset, &item);
    visit(offset, item);
    offset = item.dwNext;
  }
}

void VpdWalkIndex(VpdFile* file, const VpdSectionDescriptor& descriptor, const VpdIndexVisitor& visit) {
  for (LONG i = 0; i < descriptor.nCount; ++i) {
    BYTE raw[4] = {};
    DWORD at = descriptor.dwIndexTable + DWORD(i) * 4;
    if (at < descriptor.dwIndexTable) return;  // the table would wrap around 4 GB
    if (VpdRead(file, raw, 4, at) != 4) return;
    visit(DWORD(raw[0]) | DWORD(raw[1]) << 8 | DWORD(raw[2]) << 16 | DWORD(raw[3]) << 24);
  }
}
