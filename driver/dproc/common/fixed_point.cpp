// Fixed-point numbers of the edit fields.
#include <plat/text.h>

#include <dproc/common_helpers.h>

namespace vx::dproc {
namespace {

bool IsDigit(WCHAR c) { return c >= u'0' && c <= u'9'; }

LONG StrToFixed(LPCWSTR text, int places) {
  if (text == nullptr) return 0;
  while (*text == u' ' || *text == u'\t') ++text;
  LONG sign = 1;
  if (*text == u'-') sign = -1, ++text;
  else if (*text == u'+') ++text;
  LONG whole = 0;
  for (; IsDigit(*text); ++text) whole = whole * 10 + (*text - u'0');
  LONG decimals = 0;
  const bool point = *text == u'.';
  if (point) ++text;
  for (int i = 0; i < places; ++i) {
    decimals *= 10;
    if (!point || *text == 0) continue;
    if (IsDigit(*text)) decimals += *text - u'0';
    ++text;
  }
  LONG scale = 1;
  for (int i = 0; i < places; ++i) scale *= 10;
  return sign * (whole * scale + decimals);
}

void FixedToStr(LONG value, int places, LPWSTR buffer, DWORD capacity) {
  if (buffer == nullptr || capacity == 0) return;
  const LONG scale = places == 1 ? 10 : places == 2 ? 100 : 1000;
  const long long magnitude = value < 0 ? -(long long)value : value;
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
