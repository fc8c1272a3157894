// Parsing a page range list text: the character and number checks and the
// split into entries and ranges.
#include <cstdint>
#include <new>

#include <dproc/page_range_list.h>

namespace vx::dproc {
namespace {

// Turns a text such as "5,4-2" into ranges, here 5-5 and 2-4, in the order of the text. The whole
// text is first checked for foreign characters, then split at commas, and each entry is split at
// its hyphen and its numbers checked. The first error decides the result and leaves the list
// empty. Order among entries and overlaps are not judged here.
constexpr std::u16string_view kDigits = u"0123456789";
constexpr std::u16string_view kListCharacters = u"0123456789,-";

// The value of a checked number; above 32 bits it stays just above them, so
// that it counts as above any highest page and never wraps.
uint64_t PageNumberValue(std::u16string_view digits) {
  constexpr uint64_t kTooLarge = uint64_t(UINT32_MAX) + 1;
  uint64_t value = 0;
  for (char16_t c : digits) {
    value = value * 10 + uint64_t(c - u'0');
    if (value >= kTooLarge) return kTooLarge;
  }
  return value;
}

// One entry: "n" or "n-m" (either order).
LONG ParseEntry(std::u16string_view entry, const PageRangeLimits& limits, PageRange* range) {
  // Without a hyphen, `before` is the whole entry and serves as both ends, so "7" becomes 7-7.
  // Only the first hyphen splits: in "1-2-3" the second part is "2-3", whose hyphen fails the
  // digit check. "-5" fails earlier with an empty number.
  const size_t hyphen = entry.find(u'-');
  const std::u16string_view before = entry.substr(0, hyphen);
  LONG result = CheckPageNumberText(before);
  if (result != kPageRangeOk) return result;
  const std::u16string_view after = hyphen == std::u16string_view::npos ? before : entry.substr(hyphen + 1);
  if (hyphen != std::u16string_view::npos && (result = CheckPageNumberText(after)) != kPageRangeOk) return result;
  const uint64_t a = PageNumberValue(before);
  const uint64_t b = PageNumberValue(after);
  // Tested on the 64-bit values, before the casts to DWORD below could cut off high bits.
  if (a > limits.highest_page || b > limits.highest_page) return kPageRangeAboveHighest;
  if (a == 0 || b == 0) return kPageRangeZero;
  *range = PageRange{DWORD(a < b ? a : b), DWORD(a < b ? b : a), 0, kPageRangeTextKind};
  return kPageRangeOk;
}

LONG ParseEntries(std::u16string_view text, const PageRangeLimits& limits, PageRangeList* ranges) {
  size_t start = 0;
  while (start < text.size()) {
    const size_t comma = text.find(u',', start);
    const std::u16string_view entry =
        text.substr(start, comma == std::u16string_view::npos ? std::u16string_view::npos : comma - start);
    // Catches a leading comma and two in a row, as in ",1" and "1,,2".
    if (entry.empty()) return kPageRangeMisplacedComma;
    PageRange range{};
    if (const LONG result = ParseEntry(entry, limits, &range); result != kPageRangeOk) return result;
    ranges->push_back(range);
    if (comma == std::u16string_view::npos) break;
    start = comma + 1;  // a comma that ends the text ends the list
  }
  return kPageRangeOk;
}

}  // namespace

// The first character outside `allowed` decides the error. A comma or hyphen is reported as
// misplaced only where the given set lacks it.
LONG CheckPageRangeCharacters(std::u16string_view text, std::u16string_view allowed) {
  if (text.empty()) return kPageRangeEmptyNumber;
  for (char16_t c : text) {
    if (allowed.find(c) != std::u16string_view::npos) continue;
    if (c == u',') return kPageRangeMisplacedComma;
    return c == u'-' ? kPageRangeMisplacedHyphen : kPageRangeBadCharacter;
  }
  return kPageRangeOk;
}

LONG CheckPageNumberText(std::u16string_view text) {
  if (const LONG result = CheckPageRangeCharacters(text, kDigits); result != kPageRangeOk) return result;
  // Any leading zero is refused, so "007" gives the same error as "0". The index is valid because
  // empty text has already failed above.
  return text[0] == u'0' ? kPageRangeZero : kPageRangeOk;
}

LONG ParsePageRangeText(std::u16string_view text, const PageRangeLimits& limits, PageRangeList* ranges) {
  if (ranges == nullptr) return kPageRangeBadArguments;
  ranges->clear();
  // Empty text is not an error here and yields an empty list; Normalize is the one that refuses
  // it.
  if (text.empty()) return kPageRangeOk;
  LONG result = CheckPageRangeCharacters(text, kListCharacters);
  if (result == kPageRangeOk) {
    try {
      result = ParseEntries(text, limits, ranges);
    } catch (const std::bad_alloc&) {
      result = kPageRangeNoMemory;
    }
  }
  // Drops the entries parsed before the error and frees their memory, so no caller sees half a
  // list.
  if (result != kPageRangeOk) PageRangeList().swap(*ranges);
  return result;
}

}  // namespace vx::dproc
