// The user's locale: a setting that GetLocaleInfoW answers for the user and
// system default locales and for the locale's own identifier.
#include <cstring>
#include <mutex>
#include <string>

#include <plat/error.h>
#include <plat/winnls.h>

namespace {

std::mutex g_locale_mutex;
plat::UserLocale g_locale;

// Zero is accepted along with the two default identifiers. The caller passes its own copy of the
// setting, so no lock is needed here.
bool Known(LCID locale, const plat::UserLocale& current) {
  return locale == LOCALE_USER_DEFAULT || locale == LOCALE_SYSTEM_DEFAULT || locale == 0 ||
         locale == current.lcid;
}

int Fail(DWORD error) {
  SetLastError(error);
  return 0;
}

}  // namespace

namespace plat {
void SetUserLocale(const UserLocale& locale) {
  std::lock_guard lock(g_locale_mutex);
  g_locale = locale;
}

UserLocale CurrentUserLocale() {
  std::lock_guard lock(g_locale_mutex);
  return g_locale;
}
}  // namespace plat

extern "C" LCID GetUserDefaultLCID() { return plat::CurrentUserLocale().lcid; }
extern "C" LCID GetSystemDefaultLCID() { return plat::CurrentUserLocale().lcid; }

extern "C" int GetLocaleInfoW(LCID locale, LCTYPE type, LPWSTR data, int capacity) {
  // One copy serves both the identifier check and the value, so a SetUserLocale on another thread
  // cannot come between them.
  const plat::UserLocale current = plat::CurrentUserLocale();
  // A null buffer is allowed only with capacity 0, which asks for the needed size.
  if (capacity < 0 || (capacity > 0 && data == nullptr) || !Known(locale, current))
    return Fail(ERROR_INVALID_PARAMETER);
  const bool number = (type & LOCALE_RETURN_NUMBER) != 0;
  DWORD value = 0;
  switch (type & ~(LOCALE_RETURN_NUMBER | LOCALE_NOUSEROVERRIDE)) {
    case LOCALE_ICOUNTRY: value = current.country; break;
    case LOCALE_IMEASURE: value = current.measure; break;
    default: return Fail(ERROR_INVALID_FLAGS);
  }
  if (number) {
    // Sizes are counted in WCHARs, so a 4-byte DWORD takes 2 of them, with no terminator.
    constexpr int kNeeded = sizeof(DWORD) / sizeof(WCHAR);
    if (capacity == 0) return kNeeded;
    if (capacity < kNeeded) return Fail(ERROR_INSUFFICIENT_BUFFER);
    // Copied as bytes because a WCHAR buffer need not be aligned for a DWORD.
    std::memcpy(data, &value, sizeof value);
    return kNeeded;
  }
  const std::string digits = std::to_string(value);
  // One more for the terminator: country 49 gives "49" and needs 3, so a capacity of 2 fails with
  // nothing written.
  const int needed = static_cast<int>(digits.size()) + 1;
  if (capacity == 0) return needed;
  if (capacity < needed) return Fail(ERROR_INSUFFICIENT_BUFFER);
  for (size_t i = 0; i < digits.size(); ++i) data[i] = static_cast<WCHAR>(digits[i]);
  data[digits.size()] = u'\0';
  return needed;
}
