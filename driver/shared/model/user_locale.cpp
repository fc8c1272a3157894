// The user default locale's country code and measurement system.
#include <plat/win.h>
#include <vx/user_locale.h>

namespace vx {
namespace {

// The locale value as a decimal number; -1 when it cannot be read.
LONG ReadLocaleNumber(LCTYPE type) {
  WCHAR text[8] = {};
  const int length = GetLocaleInfoW(LOCALE_USER_DEFAULT, type, text, 8);
  if (length <= 1) return -1;
  LONG value = 0;
  for (int i = 0; i < length && text[i] != 0; ++i) {
    if (text[i] < u'0' || text[i] > u'9' || value > 100000) return -1;
    value = value * 10 + (text[i] - u'0');
  }
  return value;
}

}  // namespace

LONG GetUserCountryCode() {
  const LONG country = ReadLocaleNumber(LOCALE_ICOUNTRY);
  return country < 0 ? 0 : country;
}

BOOL IsUsMeasure() { return ReadLocaleNumber(LOCALE_IMEASURE) == 1; }

}  // namespace vx
