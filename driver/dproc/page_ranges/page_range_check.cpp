// Ordering, merging and checking page range lists, and their text form.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <new>

#include <dproc/page_range_list.h>

namespace vx::dproc {
namespace {

// Ranges are compared for doubled pages only within one class.
bool SameClass(const PageRange& a, const PageRange& b) {
  // The two special kinds count as one class and all other kinds as another; flags matter only as
  // zero or not. Flags 1 and 2 therefore do not separate two ranges, but 0 and 1 do.
  auto special = [](LONG kind) { return kind == 1001 || kind == 1002; };
  return (a.flag != 0) == (b.flag != 0) && special(a.kind) == special(b.kind);
}

void CollectIntersections(const PageRangeList& sorted, PageRangeList* doubled) {
  for (size_t i = 0; i < sorted.size(); ++i) {
    const PageRange& a = sorted[i];
    // Depends on the order by first page: once a range starts after a.last, so do all later ones.
    // For 1-5, 3-8, 7-9 the pairs give 3-5 and 7-8.
    for (size_t j = i + 1; j < sorted.size() && sorted[j].first <= a.last; ++j) {
      const PageRange& b = sorted[j];
      if (!SameClass(a, b)) continue;
      // b starts no earlier than a, so the overlap begins at b.first. For 1-9 and 3-4 it is 3-4.
      doubled->push_back(PageRange{b.first, std::min(a.last, b.last), a.flag, a.kind});
    }
  }
}

}  // namespace

int ComparePageRanges(const PageRange& a, const PageRange& b) {
  if (a.first != b.first) return a.first < b.first ? -1 : 1;
  if (a.last != b.last) return a.last < b.last ? -1 : 1;
  return 0;
}

void SortPageRanges(PageRangeList* ranges) {
  // Flag and kind take no part in the order; the stable sort keeps ranges with equal pages in the
  // order they came.
  std::stable_sort(ranges->begin(), ranges->end(),
                   [](const PageRange& a, const PageRange& b) { return ComparePageRanges(a, b) < 0; });
}

// Expects sorted ranges and also joins neighbours that merely touch. Working from the back,
// erasing entry i leaves the indexes still to come valid: 1-3, 4-6, 8-9 becomes 1-6, 8-9. The
// joined range keeps the flag and kind of the earlier one.
void MergePageRanges(PageRangeList* ranges) {
  for (size_t i = ranges->size(); i-- > 1;) {
    PageRange& range = (*ranges)[i - 1];
    const PageRange& next = (*ranges)[i];
    // Widened to 64 bits, since adding 1 to the highest 32-bit page would wrap to 0.
    if (uint64_t(next.first) > uint64_t(range.last) + 1) continue;
    range.first = std::min(range.first, next.first);
    range.last = std::max(range.last, next.last);
    ranges->erase(ranges->begin() + ptrdiff_t(i));
  }
}

LONG FindDoubledPages(const PageRangeList& sorted, PageRangeList* doubled) {
  doubled->clear();
  try {
    CollectIntersections(sorted, doubled);
  } catch (const std::bad_alloc&) {
    PageRangeList().swap(*doubled);
    return kPageRangeNoMemory;
  }
  if (doubled->empty()) return kPageRangeOk;
  // The overlaps come out grouped by their first range, not in page order, and merging needs them
  // sorted.
  SortPageRanges(doubled);
  MergePageRanges(doubled);
  return kPageRangeDoubled;
}

// Sorts a copy, so the caller's order is kept. Doubled pages are reported before the total is
// looked at.
LONG CheckPageRanges(const PageRangeList& ranges, const PageRangeLimits& limits, PageRangeList* doubled) {
  PageRangeList sorted;
  try {
    sorted = ranges;
  } catch (const std::bad_alloc&) {
    return kPageRangeNoMemory;
  }
  SortPageRanges(&sorted);
  if (const LONG result = FindDoubledPages(sorted, doubled); result != kPageRangeOk) return result;
  uint64_t total = 0;
  // Both ends count, so 1-5 and 8-8 make 6 pages. The sum is 64-bit because a single range can
  // span nearly all 32-bit values.
  for (const PageRange& range : sorted) total += uint64_t(range.last) - range.first + 1;
  return total > limits.max_total_pages ? kPageRangeTooManyPages : kPageRangeOk;
}

LONG FormatPageRanges(const PageRangeList& ranges, std::u16string* text) {
  try {
    text->clear();
    for (size_t i = 0; i < ranges.size(); ++i) {
      const PageRange& r = ranges[i];
      const char* comma = i == 0 ? "" : ",";
      // Holds the longest piece: a comma, two ten-digit numbers, a hyphen and the NUL take 23
      // characters.
      char piece[32];
      const int n = r.first < r.last ? std::snprintf(piece, sizeof piece, "%s%u-%u", comma, r.first, r.last)
                                     : std::snprintf(piece, sizeof piece, "%s%u", comma, r.first);
      if (n <= 0) return kPageRangeEmptyPiece;
      text->append(piece, piece + n);
    }
  } catch (const std::bad_alloc&) {
    return kPageRangeNoMemory;
  }
  return kPageRangeOk;
}

}  // namespace vx::dproc
