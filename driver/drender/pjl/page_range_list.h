// Page-range lists: the chapter pages of a job ("1,3-5") renumbered for the
// tab sheets that its per-page entries insert, and the block quicksort that
// orders the ranges.
#pragma once

#include <cstddef>
#include <vector>

#include <plat/types.h>
#include <vx/isperpage.h>

// One page range of a per-page entry.
struct PerPageRangeRecord {
  DWORD dwPrintType;          // the entry's nPrintType
  DWORD dwAdjustedPrintType;  // 1 once the range inserts a tab sheet
  DWORD dwTabFlag;            // tab paper with a tab text
  DWORD dwEntryIndex;         // 0-based
  DWORD dwRangeIndex;         // 0-based position among the entry's ranges
  DWORD dwFirstPage;          // as listed
  DWORD dwLastPage;
  DWORD dwAdjustedFirstPage;  // after the tab sheets before it
  DWORD dwAdjustedLastPage;
};
static_assert(sizeof(PerPageRangeRecord) == 36);

constexpr DWORD kPageRangePieceLength = 23;  // characters of one piece, longer ones are cut

// Sorts `count` blocks of `size` bytes by a three-way comparison: the first
// block of a range is the pivot; blocks after it that compare greater move to
// the back. The order of blocks that compare equal is not defined.
using BlockCompare = int (*)(const void* a, const void* b);
void QuickSortBlocks(void* base, size_t count, size_t size, BlockCompare compare);

// The range records of per-page entries, in entry order (unsorted).
std::vector<PerPageRangeRecord> BuildPerPageRanges(const ISPerPage* entries, DWORD count);

// Writes the chapter page list into `destination` ("%ld", then ",%ld" per
// page; a page that does not fit with the NUL ends the list). An empty
// chapter text leaves the destination untouched.
void BuildChapterPageList(const ISPerPage* entries, DWORD count, LPCSTR chapter, LPSTR destination, DWORD size);
