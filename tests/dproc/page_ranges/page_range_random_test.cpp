// Random texts over "0123456789,- a" under both limits. Every accepted text
// names the same pages before and after (a page set expanded here, not by
// the checker), comes out sorted and merged within 160 units and normalises
// to itself. Well-formed texts are also judged here: doubled pages give 5,
// else too many pages 12, else 0.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <dproc/page_range_list.h>

namespace {

using namespace vx::dproc;

using Pages = std::map<unsigned long long, int>;  // page -> times named

// The entries of a well-formed text ("n" or "n-m", no leading zeros, an
// optional trailing comma); nothing for any other text.
std::optional<std::vector<std::pair<unsigned long long, unsigned long long>>> Entries(const std::string& text) {
  std::vector<std::pair<unsigned long long, unsigned long long>> entries;
  auto number = [](const std::string& digits) -> std::optional<unsigned long long> {
    if (digits.empty() || digits.size() > 12 || digits[0] == '0') return std::nullopt;
    for (char c : digits) if (c < '0' || c > '9') return std::nullopt;
    return std::stoull(digits);
  };
  size_t start = 0;
  while (start < text.size()) {
    size_t comma = text.find(',', start);
    const std::string entry = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    const size_t hyphen = entry.find('-');
    auto a = number(entry.substr(0, hyphen));
    auto b = hyphen == std::string::npos ? a : number(entry.substr(hyphen + 1));
    if (!a || !b) return std::nullopt;
    entries.push_back({std::min(*a, *b), std::max(*a, *b)});
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return entries;
}

Pages Expand(const std::vector<std::pair<unsigned long long, unsigned long long>>& entries) {
  Pages pages;
  for (auto [first, last] : entries)
    for (unsigned long long page = first; page <= last; ++page) ++pages[page];
  return pages;
}

std::set<unsigned long long> PageSet(const Pages& pages) {
  std::set<unsigned long long> set;
  for (auto [page, times] : pages) set.insert(page);
  return set;
}

// The output has no doubled, overlapping or adjacent entries, in order.
bool SortedAndMerged(const std::vector<std::pair<unsigned long long, unsigned long long>>& entries) {
  for (size_t i = 1; i < entries.size(); ++i)
    if (entries[i].first <= entries[i - 1].second + 1) return false;
  return true;
}

std::string RandomText(std::mt19937& random) {
  static const char kDigitsFirst[] = "123456789";
  static const char kAll[] = "0123456789,- a";
  std::uniform_int_distribution<int> length(0, random() % 8 == 0 ? 200 : 14);
  std::string text;
  for (int i = 0, n = length(random); i < n; ++i) {
    // Mostly digits of a plausible number, so that many texts are accepted.
    const unsigned pick = random() % 20;
    if (pick < 12) text += kDigitsFirst[random() % 9];
    else if (pick < 15) text += ',';
    else if (pick < 17) text += '-';
    else text += kAll[random() % (sizeof kAll - 1)];
  }
  return text;
}

void RunRandomTexts(const PageRangeLimits& limits, unsigned seed) {
  std::mt19937 random(seed);
  int accepted = 0;
  for (int round = 0; round < 20000; ++round) {
    const std::string input = RandomText(random);
    std::u16string buffer(input.begin(), input.end());
    buffer.resize(std::max<size_t>(buffer.size(), kPageRangeTextUnits) + 1, u'\0');
    LPWSTR doubled = nullptr;
    const LONG result = NormalizePageRangeText(buffer.data(), &doubled, limits);
    FreePageRangeText(doubled);
    const std::u16string wide(buffer.c_str());
    const std::string output(wide.begin(), wide.end());
    const auto entries = Entries(input);
    if (entries && !entries->empty()) {
      bool above = false;
      for (auto [first, last] : *entries) above = above || last > limits.highest_page;
      const Pages pages = above ? Pages{} : Expand(*entries);
      bool twice = false;
      for (auto [page, times] : pages) twice = twice || times > 1;
      const LONG expected = above ? kPageRangeAboveHighest
                            : twice ? kPageRangeDoubled
                            : pages.size() > limits.max_total_pages ? kPageRangeTooManyPages
                                                                    : kPageRangeOk;
      // A list too long to write back is refused with 2.
      if (!(expected == kPageRangeOk && result == kPageRangeBadArguments && input.size() > kPageRangeTextUnits)) {
        ASSERT_EQ(result, expected) << input;
      }
    }
    if (result != kPageRangeOk) {
      ASSERT_EQ(output, input) << "a refused text is left as it was";
      continue;
    }
    ++accepted;
    ASSERT_TRUE(entries.has_value()) << input;
    const auto out = Entries(output);
    ASSERT_TRUE(out.has_value()) << input << " -> " << output;
    ASSERT_EQ(PageSet(Expand(*out)), PageSet(Expand(*entries))) << input << " -> " << output;
    ASSERT_TRUE(SortedAndMerged(*out)) << output;
    ASSERT_LE(output.size(), kPageRangeTextUnits);
    ASSERT_NE(output.back(), ',');
    std::u16string again = buffer;
    ASSERT_EQ(NormalizePageRangeText(again.data(), &doubled, limits), kPageRangeOk) << output;
    ASSERT_EQ(std::u16string(again.c_str()), wide);
  }
  EXPECT_GT(accepted, 1000);  // the generator reaches the accepting paths
}

TEST(PageRangeRandom, AcceptedTextsKeepTheirPagesUnderTheDefaultLimits) {
  RunRandomTexts(PageRangeLimits{}, 20240601);
}

TEST(PageRangeRandom, AcceptedTextsKeepTheirPagesUnderTheLayoutPageLimits) {
  RunRandomTexts(kLayoutPageRangeLimits, 77);
}

}  // namespace
