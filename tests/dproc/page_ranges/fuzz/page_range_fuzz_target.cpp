// Fuzz target of the page range list checker. Each input byte is one text
// unit (at most 2048); the text is checked under the default limits and the
// Layout page's. An accepted text must come back within 160 units and
// normalise to itself; a doubled-pages text must be released.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <dproc/page_range_list.h>

namespace {

using namespace vx::dproc;

constexpr size_t kMaxUnits = 2048;

void Check(const uint8_t* data, size_t size, const PageRangeLimits& limits) {
  std::vector<WCHAR> text(size > kPageRangeTextUnits ? size + 1 : kPageRangeTextUnits + 1, 0);
  for (size_t i = 0; i < size; ++i) text[i] = WCHAR(data[i]);
  LPWSTR doubled = nullptr;
  const LONG result = NormalizePageRangeText(text.data(), &doubled, limits);
  if ((result == kPageRangeDoubled) != (doubled != nullptr)) std::abort();
  FreePageRangeText(doubled);
  if (result != kPageRangeOk) return;
  const std::u16string normal(text.data());
  if (normal.size() > kPageRangeTextUnits) std::abort();
  if (NormalizePageRangeText(text.data(), &doubled, limits) != kPageRangeOk || normal != text.data()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxUnits) size = kMaxUnits;
  Check(data, size, PageRangeLimits{});
  Check(data, size, kLayoutPageRangeLimits);
  return 0;
}
