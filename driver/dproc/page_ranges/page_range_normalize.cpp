// NormalizePageRangeText: the check of a page range list text and its
// normalised form, or the doubled pages as a text of their own.
#include <cstring>
#include <new>

#include <plat/memory.h>

#include <dproc/page_range_list.h>

namespace vx::dproc {
namespace {

// A GlobalAlloc copy, terminated; null when memory is short.
LPWSTR NewText(const std::u16string& text) {
  auto* copy = static_cast<LPWSTR>(GlobalAlloc(GPTR, (text.size() + 1) * sizeof(WCHAR)));
  if (copy != nullptr) std::memcpy(copy, text.data(), text.size() * sizeof(WCHAR));
  return copy;
}

LONG ReportDoubled(const PageRangeList& doubled, LPWSTR* out) {
  std::u16string text;
  if (const LONG result = FormatPageRanges(doubled, &text); result != kPageRangeOk) return result;
  *out = NewText(text);
  return *out != nullptr ? kPageRangeDoubled : kPageRangeNoMemory;
}

LONG Normalize(LPWSTR text, LPWSTR* doubled, const PageRangeLimits& limits) {
  PageRangeList ranges;
  LONG result = ParsePageRangeText(std::u16string_view(text), limits, &ranges);
  if (result != kPageRangeOk) return result;
  if (ranges.empty()) return kPageRangeBadArguments;
  SortPageRanges(&ranges);
  PageRangeList twice;
  result = CheckPageRanges(ranges, limits, &twice);
  if (result == kPageRangeDoubled) return ReportDoubled(twice, doubled);
  if (result != kPageRangeOk) return result;
  MergePageRanges(&ranges);
  std::u16string normal;
  if ((result = FormatPageRanges(ranges, &normal)) != kPageRangeOk) return result;
  // Never cut a list short: a cut would name other pages than the user did.
  if (normal.size() > kPageRangeTextUnits) return kPageRangeBadArguments;
  std::memcpy(text, normal.data(), normal.size() * sizeof(WCHAR));
  text[normal.size()] = 0;
  return kPageRangeOk;
}

}  // namespace

LONG NormalizePageRangeText(LPWSTR text, LPWSTR* doubled, const PageRangeLimits& limits) {
  if (doubled != nullptr) *doubled = nullptr;
  if (text == nullptr || doubled == nullptr) return kPageRangeBadArguments;
  try {
    return Normalize(text, doubled, limits);
  } catch (const std::bad_alloc&) {
    return kPageRangeNoMemory;
  }
}

void FreePageRangeText(LPWSTR text) {
  if (text != nullptr) GlobalFree(text);
}

}  // namespace vx::dproc
