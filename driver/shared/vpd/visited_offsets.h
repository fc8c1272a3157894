// The offsets a chain walk has visited, so that a chain that loops back to an
// earlier entry or item in a malformed file ends there. Most chains are short:
// their first offsets are kept in place, and only a long chain needs a set.
#pragma once

#include <algorithm>
#include <array>
#include <unordered_set>

#include <plat/types.h>

namespace vpd {

class VisitedOffsets {
 public:
  // True the first time an offset is seen, false when the walk comes back.
  bool FirstVisit(DWORD offset) {
    if (std::find(first_.begin(), first_.begin() + count_, offset) != first_.begin() + count_) return false;
    if (count_ < first_.size()) {
      first_[count_++] = offset;
      return true;
    }
    return more_.insert(offset).second;
  }

 private:
  std::array<DWORD, 32> first_;
  size_t count_ = 0;
  std::unordered_set<DWORD> more_;
};

}  // namespace vpd
