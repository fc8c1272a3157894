// UTF-16 strings of the platform: the lstr* functions, number parsing and a
// wsprintfW-style formatter with the platform's meaning of the conversions
// (in the wide formatter %s takes a wide string, %hs and %S a narrow one).
// Every formatter call is bounded by the destination's capacity in characters
// and always terminates the destination when the capacity is not zero.
#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

#include <plat/types.h>

extern "C" {
int lstrlenW(LPCWSTR s);
int lstrlenA(LPCSTR s);
LPWSTR lstrcpyW(LPWSTR dst, LPCWSTR src);
LPWSTR lstrcpynW(LPWSTR dst, LPCWSTR src, int max_chars);
LPWSTR lstrcatW(LPWSTR dst, LPCWSTR src);
int lstrcmpW(LPCWSTR a, LPCWSTR b);
int lstrcmpiW(LPCWSTR a, LPCWSTR b);
int lstrcmpA(LPCSTR a, LPCSTR b);
int lstrcmpiA(LPCSTR a, LPCSTR b);
int _wtoi(LPCWSTR s);
LONG _wtol(LPCWSTR s);
int _wcsicmp(LPCWSTR a, LPCWSTR b);
int _wcsnicmp(LPCWSTR a, LPCWSTR b, size_t n);

// Formatter. wsprintfW assumes a 1024-character destination, like the
// platform's; the _snwprintf and StringCch forms take the capacity.
int wsprintfW(LPWSTR dst, LPCWSTR fmt, ...);
int wvsprintfW(LPWSTR dst, LPCWSTR fmt, va_list args);
int _snwprintf(LPWSTR dst, size_t capacity, LPCWSTR fmt, ...);
int _vsnwprintf(LPWSTR dst, size_t capacity, LPCWSTR fmt, va_list args);
int wsprintfA(LPSTR dst, LPCSTR fmt, ...);
int _snprintf(LPSTR dst, size_t capacity, LPCSTR fmt, ...);
}

namespace plat {
// Conversions between the platform's UTF-16 and the host's UTF-8 (file names,
// tool output). Unpaired surrogates become U+FFFD.
std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);
}  // namespace plat
