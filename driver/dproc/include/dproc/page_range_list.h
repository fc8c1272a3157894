// Page range lists: the text in which a user names pages of a document
// ("2,4,6-10"). The checker parses the text, refuses malformed or out-of-range
// input with a result code, finds pages named twice, limits the total number
// of pages and writes the list back sorted and merged. The Layout page checks
// its chapter start pages with it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <plat/types.h>

namespace vx::dproc {

// One range of pages (16 bytes in memory).
struct PageRange {
  DWORD first;  // first page
  DWORD last;   // last page; equal to first for a single page
  LONG flag;    // 0 for ranges parsed from text
  LONG kind;    // kPageRangeTextKind for ranges parsed from text
};
static_assert(sizeof(PageRange) == 16);

inline constexpr LONG kPageRangeTextKind = 0x7FFF;

using PageRangeList = std::vector<PageRange>;

// Result codes of the checker and its building blocks.
enum PageRangeResult : LONG {
  kPageRangeOk = 0,
  kPageRangeBadArguments = 2,     // bad arguments, or nothing to check
  kPageRangeEmptyPiece = 3,       // a range formatted to an empty piece of text
  kPageRangeNoMemory = 4,
  kPageRangeDoubled = 5,          // pages named more than once
  kPageRangeAboveHighest = 6,     // a page above the highest page number
  kPageRangeZero = 7,             // page zero, or a number with a leading zero
  kPageRangeEmptyNumber = 8,      // a hyphen with nothing before or after it
  kPageRangeBadCharacter = 9,     // not a digit, comma or hyphen
  kPageRangeMisplacedComma = 10,  // an empty entry before a comma
  kPageRangeMisplacedHyphen = 11, // more than one hyphen in an entry
  kPageRangeTooManyPages = 12,    // more pages than the largest total
};

// The highest page number and the largest total number of pages.
struct PageRangeLimits {
  DWORD highest_page = 9999;
  DWORD max_total_pages = 9999;
};
// The Layout page's chapter start pages.
inline constexpr PageRangeLimits kLayoutPageRangeLimits{9999, 30};

// The normalised text is at most this many units before its terminator.
inline constexpr DWORD kPageRangeTextUnits = 160;

// Every character of `text` in `allowed`: 0. An empty text gives 8; else the
// first other character decides: a comma 10, a hyphen 11, anything else 9.
LONG CheckPageRangeCharacters(std::u16string_view text, std::u16string_view allowed);
// A page number: digits only (8, 9, 10, 11 as above) without a leading zero (7).
LONG CheckPageNumberText(std::u16string_view text);
// Parses `text` into `ranges` (replaced); an empty text gives 0 and no ranges.
// On an error `ranges` is left empty.
LONG ParsePageRangeText(std::u16string_view text, const PageRangeLimits& limits, PageRangeList* ranges);
// Order by first page, then last page: negative, zero or positive.
int ComparePageRanges(const PageRange& a, const PageRange& b);
void SortPageRanges(PageRangeList* ranges);
// Joins overlapping and adjacent neighbours of a sorted list in place.
void MergePageRanges(PageRangeList* ranges);
// The pages that two ranges of one class share, sorted and merged, into
// `doubled`: 5 when there are any, else 0 (4 when memory is short).
LONG FindDoubledPages(const PageRangeList& sorted, PageRangeList* doubled);
// Doubled pages (5, with them in `doubled`), then the total (12), else 0.
LONG CheckPageRanges(const PageRangeList& ranges, const PageRangeLimits& limits, PageRangeList* doubled);
// "2,4,6-10": the ranges in list order, joined by commas.
LONG FormatPageRanges(const PageRangeList& ranges, std::u16string* text);

// Checks `text` and, on success, writes it back normalised: at most 160 units
// and the terminator (the buffer holds at least 161). A result that would not
// fit is refused with 2 and the text is left as it was. On 5 `*doubled`
// receives a new text of the doubled pages, released with
// FreePageRangeText; in every other case it is null.
LONG NormalizePageRangeText(LPWSTR text, LPWSTR* doubled, const PageRangeLimits& limits = {});
// Releases a text NormalizePageRangeText returned; null is ignored.
void FreePageRangeText(LPWSTR text);

}  // namespace vx::dproc
