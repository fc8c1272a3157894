// National language support: the facts of the user's locale that the driver
// reads, its country code (LOCALE_ICOUNTRY) and measurement system
// (LOCALE_IMEASURE), through GetLocaleInfoW with the platform's size protocol.
// The locale is a setting (plat::SetUserLocale); its default is English as
// written in the United Kingdom: country 44, metric.
#pragma once

#include <plat/base.h>

using LCTYPE = DWORD;

#define LOCALE_USER_DEFAULT 0x0400
#define LOCALE_SYSTEM_DEFAULT 0x0800
#define LOCALE_ICOUNTRY 0x00000005
#define LOCALE_IMEASURE 0x0000000D
#define LOCALE_NOUSEROVERRIDE 0x80000000u
#define LOCALE_RETURN_NUMBER 0x20000000u

extern "C" {
LCID GetUserDefaultLCID();
LCID GetSystemDefaultLCID();
// The value as text into `data` of `capacity` characters, the NUL counted;
// the characters needed when `capacity` is 0; 0 with ERROR_INSUFFICIENT_BUFFER
// when it does not fit, ERROR_INVALID_FLAGS for a value not kept and
// ERROR_INVALID_PARAMETER for another locale. With LOCALE_RETURN_NUMBER a
// DWORD (two characters) is written instead.
int GetLocaleInfoW(LCID locale, LCTYPE type, LPWSTR data, int capacity);
}

namespace plat {
struct UserLocale {
  LCID lcid = 0x0809;
  DWORD country = 44;
  DWORD measure = 0;  // 0 metric, 1 United States system
};
// The locale the user and the system default answer; UserLocale{} restores
// the default (the user area's test reset does so).
void SetUserLocale(const UserLocale& locale);
UserLocale CurrentUserLocale();
}  // namespace plat
