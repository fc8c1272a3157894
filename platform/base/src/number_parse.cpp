// _wtoi and _wtol: leading white space, an optional sign, decimal digits; the
// rest is ignored. A value out of range gives the nearest limit, as the C
// library does; a null string gives 0.
#include <plat/text.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {
bool IsSpace(char16_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

int32_t Parse(LPCWSTR s) {
  if (!s) return 0;
  while (IsSpace(*s)) ++s;
  bool negative = *s == '-';
  if (*s == '-' || *s == '+') ++s;
  int64_t value = 0;
  const int64_t limit = negative ? -int64_t{std::numeric_limits<int32_t>::min()} : std::numeric_limits<int32_t>::max();
  for (; *s >= '0' && *s <= '9'; ++s) value = std::min(value * 10 + (*s - '0'), limit);
  return static_cast<int32_t>(negative ? -value : value);
}
}  // namespace

extern "C" int _wtoi(LPCWSTR s) { return Parse(s); }
extern "C" LONG _wtol(LPCWSTR s) { return Parse(s); }
