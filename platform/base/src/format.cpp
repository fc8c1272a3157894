// The formatter's entry points: wsprintfW/wsprintfA assume the platform's
// 1024-character destination; _snwprintf/_snprintf take the capacity and
// return -1 when the output was cut. Every form terminates the destination
// whenever it has room for anything at all (the platform's _snwprintf leaves a
// full buffer unterminated; here the last character gives way to the NUL).
#include <plat/text.h>

#include <cerrno>

#include "format_engine.h"

namespace {
constexpr size_t kWsprintfCapacity = 1024;

// The bounded form: the length written, or -1 when the output did not fit.
// A null destination with capacity 0 asks for the length the output needs.
template <class Ch>
int Bounded(Ch* dst, size_t capacity, const Ch* fmt, va_list args) {
  if (!fmt || (!dst && capacity)) {
    errno = EINVAL;
    return -1;
  }
  size_t room = capacity ? capacity - 1 : 0;
  size_t total = plat::format::Format(dst, room, fmt, args);
  if (capacity) dst[std::min(total, room)] = 0;
  if (!dst || total <= room) return static_cast<int>(std::min<size_t>(total, INT_MAX));
  return -1;
}

// The wsprintf form: the number of characters stored.
template <class Ch>
int Capped(Ch* dst, const Ch* fmt, va_list args) {
  if (!dst || !fmt) return 0;
  size_t room = kWsprintfCapacity - 1;
  size_t stored = std::min(plat::format::Format(dst, room, fmt, args), room);
  dst[stored] = 0;
  return static_cast<int>(stored);
}
}  // namespace

extern "C" int wvsprintfW(LPWSTR dst, LPCWSTR fmt, va_list args) { return Capped(dst, fmt, args); }

extern "C" int wsprintfW(LPWSTR dst, LPCWSTR fmt, ...) {
  va_list args;
  va_start(args, fmt);
  int n = Capped(dst, fmt, args);
  va_end(args);
  return n;
}

extern "C" int _vsnwprintf(LPWSTR dst, size_t capacity, LPCWSTR fmt, va_list args) {
  return Bounded(dst, capacity, fmt, args);
}

extern "C" int _snwprintf(LPWSTR dst, size_t capacity, LPCWSTR fmt, ...) {
  va_list args;
  va_start(args, fmt);
  int n = Bounded(dst, capacity, fmt, args);
  va_end(args);
  return n;
}

extern "C" int wsprintfA(LPSTR dst, LPCSTR fmt, ...) {
  va_list args;
  va_start(args, fmt);
  int n = Capped(dst, fmt, args);
  va_end(args);
  return n;
}

extern "C" int _snprintf(LPSTR dst, size_t capacity, LPCSTR fmt, ...) {
  va_list args;
  va_start(args, fmt);
  int n = Bounded(dst, capacity, fmt, args);
  va_end(args);
  return n;
}
