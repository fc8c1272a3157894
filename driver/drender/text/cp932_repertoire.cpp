// Repertoire test over range tables generated from the code page 932 table.
#include "text/cp932_repertoire.h"

#include <algorithm>

namespace {

// Finds a code unit by binary search in one of two range tables, split at 0x8000; each must be
// sorted by low.
struct CodeRange {
  WCHAR low;
  WCHAR high;
};

#include "cp932_repertoire_table.inc"

template <size_t N>
BOOL InRanges(const CodeRange (&ranges)[N], WCHAR unit) {
  const CodeRange* end = ranges + N;
  const CodeRange* found =
      std::upper_bound(ranges, end, unit, [](WCHAR u, const CodeRange& r) { return u < r.low; });
  // Only the range before `found` can hold the unit; found == ranges means it lies below them all.
  return found != ranges && unit <= (found - 1)->high ? TRUE : FALSE;
}

}  // namespace

BOOL IsCp932CharBelow8000(WCHAR unit) { return unit < 0x8000 ? InRanges(kBelow8000, unit) : FALSE; }

BOOL IsCp932Char(WCHAR unit) { return unit < 0x8000 ? IsCp932CharBelow8000(unit) : InRanges(kFrom8000, unit); }
