// FormatWideString over the platform's bounded wide formatter.
#include <cstdarg>

#include <plat/text.h>

#include "text/format_wide_string.h"

// Formats with _vsnwprintf, then writes the last terminator itself, because that call leaves a
// full or cut buffer unterminated; unusable arguments return -1 before anything is written.
int FormatWideString(LPWSTR buffer, size_t capacity, LPCWSTR format, ...) {
  if (buffer == nullptr || capacity == 0 || format == nullptr) return -1;
  va_list args;
  va_start(args, format);
  const int written = _vsnwprintf(buffer, capacity, format, args);
  va_end(args);
  buffer[capacity - 1] = 0;
  return written;
}
