// The chapter page list of a job, renumbered for inserted tab sheets.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "pjl/page_range_list.h"

namespace {

struct PageRange {
  DWORD first;
  DWORD last;
  auto operator<=>(const PageRange&) const = default;
};

bool IsBlank(unsigned c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A decimal number as atol reads it: blanks, one sign, digits; 0 without
// digits. Wraps around rather than overflowing.
template <typename Char>
DWORD ReadNumber(const std::basic_string<Char>& text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(unsigned(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  DWORD value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) value = value * 10 + DWORD(text[i] - '0');
  return negative ? 0u - value : value;
}

// The ranges of a list text: pieces between commas, empty ones skipped, each
// cut to 23 characters; "a-b" or "a".
template <typename Char>
std::vector<PageRange> SplitRanges(const std::basic_string<Char>& text) {
  std::vector<PageRange> out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t comma = text.find(Char(','), start);
    if (comma == std::basic_string<Char>::npos) comma = text.size();
    std::basic_string<Char> piece = text.substr(start, std::min<size_t>(comma - start, kPageRangePieceLength));
    start = comma + 1;
    if (piece.empty()) continue;
    const size_t dash = piece.find(Char('-'));
    if (dash == std::basic_string<Char>::npos) {
      out.push_back({ReadNumber(piece), ReadNumber(piece)});
    } else {
      out.push_back({ReadNumber(piece.substr(0, dash)), ReadNumber(piece.substr(dash + 1))});
    }
  }
  return out;
}

std::u16string PageNumberText(const ISPerPage& entry) {
  size_t n = 0;
  while (n < std::size(entry.szPageNumber) && entry.szPageNumber[n] != 0) ++n;
  return std::u16string(entry.szPageNumber, n);
}

bool HasTabText(const ISPerPage& entry) { return entry.fgUseTabPaper != 0 && entry.TabText.szText[0] != 0; }

int CompareByLastThenFirst(DWORD a_last, DWORD a_first, DWORD b_last, DWORD b_first) {
  if (a_last != b_last) return a_last < b_last ? -1 : 1;
  if (a_first != b_first) return a_first < b_first ? -1 : 1;
  return 0;
}

int CompareRecordPointers(const void* a, const void* b) {
  const auto* x = *static_cast<PerPageRangeRecord* const*>(a);
  const auto* y = *static_cast<PerPageRangeRecord* const*>(b);
  return CompareByLastThenFirst(x->dwLastPage, x->dwFirstPage, y->dwLastPage, y->dwFirstPage);
}

int ComparePairs(const void* a, const void* b) {
  const auto* x = static_cast<const PageRange*>(a);
  const auto* y = static_cast<const PageRange*>(b);
  return CompareByLastThenFirst(x->last, x->first, y->last, y->first);
}

bool InsertsTab(const PerPageRangeRecord& r) { return r.dwPrintType == 0 && r.dwTabFlag == 1; }

// Shifts the sorted records for the tab sheets they insert; returns the tab
// pages (each one's adjusted first page after its shift), in sorted order.
std::vector<DWORD> ShiftForTabSheets(const std::vector<PerPageRangeRecord*>& sorted) {
  std::vector<DWORD> tabs;
  for (size_t i = 0; i < sorted.size(); ++i) {
    PerPageRangeRecord& r = *sorted[i];
    if (!InsertsTab(r)) continue;
    const DWORD p = r.dwAdjustedFirstPage;
    r.dwAdjustedFirstPage = p + 1;
    r.dwAdjustedLastPage += 1;
    r.dwAdjustedPrintType = 1;
    for (size_t j = i + 1; j < sorted.size(); ++j) {
      if (sorted[j]->dwAdjustedFirstPage > p) ++sorted[j]->dwAdjustedFirstPage;
      if (sorted[j]->dwAdjustedLastPage > p) ++sorted[j]->dwAdjustedLastPage;
    }
  }
  for (const PerPageRangeRecord* r : sorted) {
    if (InsertsTab(*r)) tabs.push_back(r->dwAdjustedFirstPage);
  }
  return tabs;
}

// Appends one page number; false when it does not fit with the NUL.
bool AppendPage(LPSTR destination, DWORD size, size_t* used, DWORD page) {
  char number[16];
  const int n = std::snprintf(number, sizeof(number), *used == 0 ? "%ld" : ",%ld", long(page));
  if (n <= 0 || *used + size_t(n) + 1 > size) return false;
  std::memcpy(destination + *used, number, size_t(n) + 1);
  *used += size_t(n);
  return true;
}

// Writes the pages 1 to n marked by the ranges, without the tab pages. The
// marks are the ranges themselves, not an array of n flags, so that a huge
// page number costs no memory; the walk ends when the destination is full.
void WriteMarkedPages(const std::vector<PageRange>& ranges, const std::vector<DWORD>& tabs, LPSTR destination,
                      DWORD size) {
  if (size == 0) return;
  destination[0] = 0;
  const DWORD n = ranges.empty() ? 0 : ranges.back().last;
  std::vector<PageRange> marked;
  for (const PageRange& r : ranges) {
    if (std::max<DWORD>(r.first, 1) <= r.last) marked.push_back({std::max<DWORD>(r.first, 1), r.last});
  }
  std::sort(marked.begin(), marked.end());
  const std::set<DWORD> cleared(tabs.begin(), tabs.end());
  size_t used = 0;
  DWORD next = 1;  // pages below it are written or passed
  for (const PageRange& r : marked) {
    for (DWORD page = std::max(r.first, next); page <= r.last && page <= n; ++page) {
      next = page + 1;
      if (cleared.count(page)) continue;
      if (!AppendPage(destination, size, &used, page)) return;
      if (page == 0xFFFFFFFFu) return;
    }
  }
}

}  // namespace

std::vector<PerPageRangeRecord> BuildPerPageRanges(const ISPerPage* entries, DWORD count) {
  std::vector<PerPageRangeRecord> records;
  for (DWORD e = 0; entries != nullptr && e < count; ++e) {
    const ISPerPage& entry = entries[e];
    const auto ranges = SplitRanges(PageNumberText(entry));
    for (size_t r = 0; r < ranges.size(); ++r) {
      const auto [first, last] = ranges[r];
      records.push_back({DWORD(entry.nPrintType), DWORD(entry.nPrintType), HasTabText(entry) ? 1u : 0u, e,
                         DWORD(r), first, last, first, last});
    }
  }
  return records;
}

void BuildChapterPageList(const ISPerPage* entries, DWORD count, LPCSTR chapter, LPSTR destination, DWORD size) {
  if (chapter == nullptr || chapter[0] == 0 || destination == nullptr) return;
  std::vector<PerPageRangeRecord> records = BuildPerPageRanges(entries, count);
  std::vector<PerPageRangeRecord*> sorted;
  for (PerPageRangeRecord& r : records) sorted.push_back(&r);
  QuickSortBlocks(sorted.data(), sorted.size(), sizeof(PerPageRangeRecord*), CompareRecordPointers);
  const std::vector<DWORD> tabs = ShiftForTabSheets(sorted);

  std::vector<PageRange> pairs = SplitRanges(std::string(chapter));
  QuickSortBlocks(pairs.data(), pairs.size(), sizeof(PageRange), ComparePairs);
  for (DWORD q : tabs) {
    for (PageRange& pair : pairs) {
      if (pair.first > q) ++pair.first;
      if (pair.last > q) ++pair.last;
    }
  }
  WriteMarkedPages(pairs, tabs, destination, size);
}
