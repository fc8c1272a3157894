// The offsets a chain walk has visited, so that a chain that loops back to an
// earlier entry or item in a malformed file ends there.
#pragma once

#include <unordered_set>

#include <plat/types.h>

namespace vpd {

class VisitedOffsets {
 public:
  // True the first time an offset is seen, false when the walk comes back.
  bool FirstVisit(DWORD offset) { return seen_.insert(offset).second; }

 private:
  std::unordered_set<DWORD> seen_;
};

}  // namespace vpd
