// The two walks over a section's items: the chain (each item names the next)
// and the index table (item i at the i-th offset).
#include <vx/vpd_reader.h>

#include "le_bytes.h"
#include "visited_offsets.h"

void VpdWalkChain(VpdFile* file, DWORD first, LONG count, const VpdChainVisitor& visit) {
  if (file == nullptr) return;
  // Items lie anywhere in the file, but no more of them than it can hold.
  const DWORD most = VpdFittingCount(file, 0, count, sizeof(VpdStringItem));
  vpd::VisitedOffsets visited;
  DWORD offset = first;
  for (DWORD i = 0; i < most && visited.FirstVisit(offset); ++i) {
    VpdStringItem item{};  // an item that cannot be read is empty and ends at 0
    VpdReadStringItem(file, offset, &item);
    ++file->nRecordsVisited;
    visit(offset, item);
    offset = item.dwNext;
  }
}

void VpdWalkIndex(VpdFile* file, const VpdSectionDescriptor& descriptor, const VpdIndexVisitor& visit) {
  VpdWalkFixedRecords(file, descriptor.dwIndexTable, descriptor.nCount, 4,
                      [&](DWORD, std::span<const BYTE> entry) { visit(vpd::GetU32(entry, 0)); });
}
