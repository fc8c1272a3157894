// The walk over a section's chained items with the visitor called in place:
// what VpdWalkChain does, for the loaders that visit thousands of items while
// a module starts.
#pragma once

#include <vx/vpd_reader.h>
#include <vx/vpd_visited_offsets.h>

// Each item of a chain as VpdWalkChain visits it: `count` items from `first`,
// never more than the file can hold, ending at an offset already visited;
// unreadable items arrive zeroed. `visit(offset, item)`.
template <typename Visit>
void VpdWalkChainWith(VpdFile* file, DWORD first, LONG count, Visit&& visit) {
  if (file == nullptr) return;
  // Items lie anywhere in the file, but no more of them than it can hold.
  const DWORD most = VpdFittingCount(file, 0, count, sizeof(VpdStringItem));
  vpd::VisitedOffsets visited;
  DWORD offset = first;
  for (DWORD i = 0; i < most && visited.FirstVisit(offset); ++i) {
    VpdStringItem item{};  // an item that cannot be read is empty and ends at 0
    VpdReadStringItem(file, offset, &item);
    ++file->nRecordsVisited;
    visit(offset, static_cast<const VpdStringItem&>(item));
    offset = item.dwNext;
  }
}
