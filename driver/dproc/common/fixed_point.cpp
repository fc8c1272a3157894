// Fixed-point numbers of the edit fields.
#include <algorithm>

#include <plat/text.h>

#include <dproc/common_helpers.h>

namespace vx::dproc {
namespace {

// Converts between typed decimal text and integers scaled by 10, 100 or 1000. Parsing and printing
// each have one shared routine, and the exported functions only fix the number of places.
bool IsDigit(WCHAR c) { return c >= u'0' && c <= u'9'; }

LONG StrToFixed(LPCWSTR text, int places) {
  if (text == nullptr) return 0;
  while (*text == u' ' || *text == u'\t') ++text;
  LONG sign = 1;
  if (*text == u'-') sign = -1, ++text;
  else if (*text == u'+') ++text;
  // Built in 64 bits and saturated: a long digit run gives the largest value.
  constexpr long long kLargest = 0x7FFFFFFF;
  long long whole = 0;
  // Capping after every digit keeps the next multiplication by 10 within 64 bits.
  for (; IsDigit(*text); ++text) whole = std::min(whole * 10 + (*text - u'0'), kLargest);
  long long decimals = 0;
  const bool point = *text == u'.';
  if (point) ++text;
  // Runs exactly places times, so missing decimals count as zeros and extra ones are dropped: with
  // 2 places "1.5" gives 150 and "1.239" gives 123.
  for (int i = 0; i < places; ++i) {
    decimals *= 10;
    if (!point || *text == 0) continue;
    // A character that is no digit holds its place as 0: "1.x5" gives 105.
    if (IsDigit(*text)) decimals += *text - u'0';
    ++text;
  }
  long long scale = 1;
  for (int i = 0; i < places; ++i) scale *= 10;
  return LONG(sign * std::min(whole * scale + decimals, kLargest));
}

void FixedToStr(LONG value, int places, LPWSTR buffer, DWORD capacity) {
  if (buffer == nullptr || capacity == 0) return;
  const LONG scale = places == 1 ? 10 : places == 2 ? 100 : 1000;
  // Widened before negation, because the lowest LONG has no positive counterpart in 32 bits.
  const long long magnitude = value < 0 ? -(long long)value : value;
  // The sign sits in the format since the whole part may be 0: -5 with 2 places prints "-0.05".
  // The index requires places from 1 to 3.
  const LPCWSTR formats[2][3] = {{u"%d.%01d", u"%d.%02d", u"%d.%03d"}, {u"-%d.%01d", u"-%d.%02d", u"-%d.%03d"}};
  _snwprintf(buffer, capacity, formats[value < 0][places - 1], int(magnitude / scale), int(magnitude % scale));
  buffer[capacity - 1] = 0;
}

}  // namespace

LONG StrToFixed2(LPCWSTR text) { return StrToFixed(text, 2); }
LONG StrToFixed3(LPCWSTR text) { return StrToFixed(text, 3); }
void FixedToStr1(LONG value, LPWSTR buffer, DWORD capacity) { FixedToStr(value, 1, buffer, capacity); }
void FixedToStr2(LONG value, LPWSTR buffer, DWORD capacity) { FixedToStr(value, 2, buffer, capacity); }
void FixedToStr3(LONG value, LPWSTR buffer, DWORD capacity) { FixedToStr(value, 3, buffer, capacity); }

}  // namespace vx::dproc
