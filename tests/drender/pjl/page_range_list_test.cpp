// Chapter page lists renumbered for tab sheets, and the block quicksort.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "pjl/page_range_list.h"

namespace {

// The entry starts zeroed, which is what terminates the copied texts. The copies are not
// bounds-checked, so a text must be shorter than its array.
ISPerPage Entry(const std::u16string& pages, LONG print_type, bool tab_paper, const std::u16string& tab_text) {
  ISPerPage e{};
  std::copy(pages.begin(), pages.end(), e.szPageNumber);
  e.nPrintType = print_type;
  e.fgUseTabPaper = tab_paper ? 1 : 0;
  std::copy(tab_text.begin(), tab_text.end(), e.TabText.szText);
  return e;
}

// Runs BuildChapterPageList into a '#'-filled buffer and reads no further than the size passed to
// it, so a list without a terminator would show up as trailing '#' characters.
std::string List(const std::vector<ISPerPage>& entries, const char* chapter, DWORD size = 64) {
  std::vector<char> out(size + 8, '#');
  BuildChapterPageList(entries.empty() ? nullptr : entries.data(), DWORD(entries.size()), chapter, out.data(), size);
  return std::string(out.data(), strnlen(out.data(), size));
}

// Each tab sheet moves the later pages on by one. With tab sheets at 2 and 6, page 1 stays, page 4
// has one sheet before it and becomes 5, and page 8 has two and becomes 10. The size includes the
// terminator: in 4 bytes "1,2" fits and ",3" does not.
TEST(ChapterPageList, CasesOfTheListRules) {
  // With this entry chapter page 3 stays 3, page 4 gives nothing and page 5 becomes 6.
  const ISPerPage tab3 = Entry(u"3", 0, true, u"Part B");
  struct Case {
    const char* what;
    std::vector<ISPerPage> entries;
    const char* chapter;
    DWORD size;
    const char* expected;
  } cases[] = {
      {"ranges sorted", {}, "3-4,1", 64, "1,3,4"},
      {"page after a tab sheet moves on", {tab3}, "5", 64, "6"},
      {"page before it stays", {tab3}, "3", 64, "3"},
      {"the tab sheet's own page is cleared", {tab3}, "4", 64, ""},
      {"a number that does not fit ends the list", {}, "1,2,3", 4, "1,2"},
      {"empty pieces are skipped", {}, ",,2,,1-1,", 64, "1,2"},
      {"overlapping ranges give each page once", {}, "2-4,3-5", 64, "2,3,4,5"},
      {"tab paper without a text inserts nothing", {Entry(u"3", 0, true, u"")}, "5", 64, "5"},
      {"another print type inserts nothing", {Entry(u"3", 1, true, u"T")}, "5", 64, "5"},
      {"two tab sheets", {Entry(u"2,6", 0, true, u"T")}, "1,4,8", 64, "1,5,10"},
      {"page 0 is never listed", {}, "0-2", 64, "1,2"},
      {"a range given backwards lists nothing", {}, "5-3,1", 64, "1"},
  };
  for (const Case& c : cases) EXPECT_EQ(List(c.entries, c.chapter, c.size), c.expected) << c.what;
}

TEST(ChapterPageList, EmptyChapterTextLeavesTheDestination) {
  char out[8] = "keep";
  BuildChapterPageList(nullptr, 0, "", out, sizeof(out));
  EXPECT_STREQ(out, "keep");
}

TEST(ChapterPageList, HugePageNumbersCostNoMemory) {
  EXPECT_EQ(List({}, "4000000000", 64), "4000000000");
  // Eleven characters and the NUL fill the 12 bytes exactly. The range must be cut off by the
  // destination's size, not expanded to four billion pages first.
  EXPECT_EQ(List({}, "1-4000000000", 12), "1,2,3,4,5,6");
}

// One entry gives a record for each of its ranges: "1-2, 7" makes two, with the blank after the
// comma skipped. The range index counts within the entry, the entry index across the array.
TEST(PerPageRanges, RecordsKeepEntryAndRangeIndexes) {
  const std::vector<ISPerPage> entries = {Entry(u"1-2, 7", 0, true, u"A"), Entry(u"12345678901234567890123456789", 2, false, u"")};
  const auto records = BuildPerPageRanges(entries.data(), DWORD(entries.size()));
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].dwFirstPage, 1u);
  EXPECT_EQ(records[0].dwLastPage, 2u);
  EXPECT_EQ(records[1].dwFirstPage, 7u);
  EXPECT_EQ(records[1].dwRangeIndex, 1u);
  EXPECT_EQ(records[1].dwTabFlag, 1u);
  EXPECT_EQ(records[2].dwEntryIndex, 1u);
  EXPECT_EQ(records[2].dwPrintType, 2u);
  EXPECT_EQ(records[2].dwTabFlag, 0u);
  // A piece is cut to 23 characters before it is read: 12345678901234567890123
  // modulo 2^32 (the number itself fits no integer type).
  EXPECT_EQ(records[2].dwFirstPage, 1900168395u);
}

// Orders by both members of the pair, so keys that compare equal are identical. An unstable sort
// must therefore give exactly the result of std::sort.
int CompareKeys(const void* a, const void* b) {
  const auto x = *static_cast<const std::pair<DWORD, DWORD>*>(a);
  const auto y = *static_cast<const std::pair<DWORD, DWORD>*>(b);
  return x < y ? -1 : y < x ? 1 : 0;
}

TEST(QuickSortBlocks, AgreesWithStdSortOnRandomKeys) {
  // The fixed seed makes a failure repeatable.
  std::mt19937 random(20261214);
  for (size_t count : {0u, 1u, 2u, 3u, 17u, 100u, 1000u}) {
    for (int round = 0; round < 5; ++round) {
      std::vector<std::pair<DWORD, DWORD>> keys(count);
      // Round 0 draws from 0 to 3, which allows only 16 different pairs, so the larger counts are
      // full of duplicates. The other rounds use the whole DWORD range.
      std::uniform_int_distribution<DWORD> range(0, round == 0 ? 3 : 0xFFFFFFFFu);
      for (auto& k : keys) k = {range(random), range(random)};
      auto expected = keys;
      std::sort(expected.begin(), expected.end());
      QuickSortBlocks(keys.data(), keys.size(), sizeof(keys[0]), CompareKeys);
      EXPECT_EQ(keys, expected) << count << " keys, round " << round;
    }
  }
}

// Ordered input is the classic worst case of a quicksort that takes its pivot from one end: the
// depth would grow with the 5000 keys.
TEST(QuickSortBlocks, SortedAndReversedInputs) {
  std::vector<std::pair<DWORD, DWORD>> up(5000), down(5000);
  for (DWORD i = 0; i < 5000; ++i) up[i] = {i, 0}, down[i] = {5000 - i, 0};
  auto expected = down;
  std::sort(expected.begin(), expected.end());
  QuickSortBlocks(down.data(), down.size(), sizeof(down[0]), CompareKeys);
  EXPECT_EQ(down, expected);
  auto same = up;
  QuickSortBlocks(up.data(), up.size(), sizeof(up[0]), CompareKeys);
  EXPECT_EQ(up, same);
}

}  // namespace
