// The page range list checker: the normalised text, result code and doubled
// pages of hand-picked texts under the default limits and the Layout page's,
// the caller's text on refusal, and the building blocks' own codes.
#include <gtest/gtest.h>

#include <string>

#include <dproc/page_range_list.h>

namespace {

using namespace vx::dproc;

struct Outcome {
  LONG result;
  std::u16string text;     // the caller's text afterwards
  std::u16string doubled;  // empty when none was returned
};

Outcome Normalize(const std::u16string& input, const PageRangeLimits& limits) {
  std::u16string buffer = input;
  buffer.resize(buffer.size() > kPageRangeTextUnits ? buffer.size() + 1 : kPageRangeTextUnits + 1, u'\0');
  LPWSTR doubled = reinterpret_cast<LPWSTR>(1);
  Outcome out{NormalizePageRangeText(buffer.data(), &doubled, limits), std::u16string(buffer.c_str()), {}};
  if (doubled != nullptr) out.doubled = doubled;
  EXPECT_EQ(out.result == kPageRangeDoubled, doubled != nullptr) << "result " << out.result;
  FreePageRangeText(doubled);
  return out;
}

struct Case {
  const char16_t* input;
  LONG result;
  const char16_t* text;     // expected text afterwards (the input when refused)
  const char16_t* doubled;  // expected doubled pages, or empty
};

void RunCases(const Case* begin, const Case* end, const PageRangeLimits& limits) {
  for (const Case* c = begin; c != end; ++c) {
    const Outcome out = Normalize(c->input, limits);
    const std::string label(c->input, c->input + std::char_traits<char16_t>::length(c->input));
    EXPECT_EQ(out.result, c->result) << label;
    EXPECT_EQ(out.text, c->text) << label;
    EXPECT_EQ(out.doubled, c->doubled) << label;
  }
}

// Cases that come out alike under both limits.
const Case kCommonCases[] = {
    {u"2,4,6-10", 0, u"2,4,6-10", u""},
    {u"6-10,2,4", 0, u"2,4,6-10", u""},
    {u"10-6", 0, u"6-10", u""},
    {u"1,2,3", 0, u"1-3", u""},
    {u"1-3,4", 0, u"1-4", u""},
    {u"1,2,", 0, u"1-2", u""},
    {u"5-5", 0, u"5", u""},
    {u"1-5,3-8", 5, u"1-5,3-8", u"3-5"},
    {u"1-3,2-4,2-5", 5, u"1-3,2-4,2-5", u"2-4"},
    {u"7,1,7,2,2", 5, u"7,1,7,2,2", u"2,7"},
    {u",1", 10, u",1", u""},
    {u"1,,2", 10, u"1,,2", u""},
    {u",", 10, u",", u""},
    {u"1-2-3", 11, u"1-2-3", u""},
    {u"1-", 8, u"1-", u""},
    {u"-1", 8, u"-1", u""},
    {u"0", 7, u"0", u""},
    {u"01", 7, u"01", u""},
    {u"1-0", 7, u"1-0", u""},
    {u"1 2", 9, u"1 2", u""},
    {u"a", 9, u"a", u""},
    {u"", 2, u"", u""},
    {u"10000", 6, u"10000", u""},
    {u"2-10000", 6, u"2-10000", u""},
    // Numbers too long for 32 bits are above the highest page, never wrapped:
    // 4294967297 would wrap to 1.
    {u"4294967297", 6, u"4294967297", u""},
    {u"1-99999999999999999999999999", 6, u"1-99999999999999999999999999", u""},
};

TEST(PageRangeText, PartCasesUnderTheDefaultLimits) {
  RunCases(std::begin(kCommonCases), std::end(kCommonCases), PageRangeLimits{});
  const Case wide[] = {
      {u"1-31", 0, u"1-31", u""},
      {u"1-20,25-35", 0, u"1-20,25-35", u""},
      {u"1-9999", 0, u"1-9999", u""},
  };
  RunCases(std::begin(wide), std::end(wide), PageRangeLimits{});
}

TEST(PageRangeText, PartCasesUnderTheLayoutPageLimits) {
  RunCases(std::begin(kCommonCases), std::end(kCommonCases), kLayoutPageRangeLimits);
  const Case layout[] = {
      {u"1-30", 0, u"1-30", u""},
      {u"30-1", 0, u"1-30", u""},
      {u"1-31", 12, u"1-31", u""},
      {u"1-20,25-35", 12, u"1-20,25-35", u""},
      // Doubled pages are refused before the total is counted.
      {u"1-20,10-25", 5, u"1-20,10-25", u"10-20"},
      {u"9999", 0, u"9999", u""},
  };
  RunCases(std::begin(layout), std::end(layout), kLayoutPageRangeLimits);
}

std::u16string PageList(int first, int last, int step) {
  std::string text;
  for (int page = first; page <= last; page += step) text += (text.empty() ? "" : ",") + std::to_string(page);
  return std::u16string(text.begin(), text.end());
}

TEST(PageRangeText, LongInputsAreWrittenBackOnlyWhole) {
  // 1,2,...,100 (291 units) merges to 1-100.
  EXPECT_EQ(Normalize(PageList(1, 100, 1), PageRangeLimits{}).text, u"1-100");
  // 1,3,...,161 stays 268 units: a cut would name other pages, so it is refused.
  const std::u16string odd = PageList(1, 161, 2);
  const Outcome out = Normalize(odd, PageRangeLimits{});
  EXPECT_EQ(out.result, kPageRangeBadArguments);
  EXPECT_EQ(out.text, odd);
  // 1,3,...,99 takes 139 units and fits.
  EXPECT_EQ(Normalize(PageList(1, 99, 2), PageRangeLimits{}).result, kPageRangeOk);
}

TEST(PageRangeText, BadArgumentsClearTheOutPointer) {
  LPWSTR doubled = reinterpret_cast<LPWSTR>(1);
  EXPECT_EQ(NormalizePageRangeText(nullptr, &doubled), kPageRangeBadArguments);
  EXPECT_EQ(doubled, nullptr);
  WCHAR text[161] = u"1";
  EXPECT_EQ(NormalizePageRangeText(text, nullptr), kPageRangeBadArguments);
  FreePageRangeText(nullptr);
}

TEST(PageRangeBlocks, CharacterAndNumberChecks) {
  struct Check {
    const char16_t* text;
    LONG characters;  // against the digits and the hyphen
    LONG number;
  };
  const Check checks[] = {
      {u"", 8, 8},     {u"12", 0, 0},   {u"012", 0, 7},  {u"1,2", 10, 10},
      {u"1-2", 0, 11}, {u"1a", 9, 9},   {u"-", 0, 11},   {u"0", 0, 7},
  };
  for (const Check& c : checks) {
    EXPECT_EQ(CheckPageRangeCharacters(c.text, u"0123456789-"), c.characters) << int(c.text[0]);
    EXPECT_EQ(CheckPageNumberText(c.text), c.number) << int(c.text[0]);
  }
}

TEST(PageRangeBlocks, ParseOrderMergeAndFormat) {
  PageRangeList ranges;
  ASSERT_EQ(ParsePageRangeText(u"9,3-1,4", PageRangeLimits{}, &ranges), kPageRangeOk);
  ASSERT_EQ(ranges.size(), 3u);
  EXPECT_EQ(ranges[1].first, 1u);
  EXPECT_EQ(ranges[1].last, 3u);
  EXPECT_EQ(ranges[1].flag, 0);
  EXPECT_EQ(ranges[1].kind, kPageRangeTextKind);
  EXPECT_LT(ComparePageRanges(ranges[1], ranges[2]), 0);
  EXPECT_GT(ComparePageRanges(PageRange{1, 4}, PageRange{1, 3}), 0);
  EXPECT_EQ(ComparePageRanges(ranges[0], ranges[0]), 0);
  SortPageRanges(&ranges);
  MergePageRanges(&ranges);
  std::u16string text;
  ASSERT_EQ(FormatPageRanges(ranges, &text), kPageRangeOk);
  EXPECT_EQ(text, u"1-4,9");
  // An error leaves no ranges behind.
  EXPECT_EQ(ParsePageRangeText(u"1,2,x", PageRangeLimits{}, &ranges), kPageRangeBadCharacter);
  EXPECT_TRUE(ranges.empty());
}

TEST(PageRangeBlocks, DoubledPagesAreSoughtOnlyWithinAClass) {
  // The same pages in two classes (flag set, kind 1001) are not doubled.
  const PageRangeList ranges = {{1, 5, 0, kPageRangeTextKind}, {3, 8, 1, 1001}, {4, 6, 1, 1002}};
  PageRangeList doubled;
  EXPECT_EQ(CheckPageRanges(ranges, PageRangeLimits{}, &doubled), kPageRangeDoubled);
  ASSERT_EQ(doubled.size(), 1u);
  EXPECT_EQ(doubled[0].first, 4u);
  EXPECT_EQ(doubled[0].last, 6u);
  const PageRangeList apart = {{1, 5, 0, kPageRangeTextKind}, {3, 8, 1, 1001}};
  EXPECT_EQ(CheckPageRanges(apart, PageRangeLimits{}, &doubled), kPageRangeOk);
  EXPECT_TRUE(doubled.empty());
}

}  // namespace
