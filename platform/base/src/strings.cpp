// Length, copy and concatenation of zero-terminated strings. A null argument
// makes the call fail (null result, nothing written) instead of faulting.
#include <plat/text.h>

#include <cstring>

extern "C" int lstrlenW(LPCWSTR s) { return s ? static_cast<int>(std::char_traits<char16_t>::length(s)) : 0; }

extern "C" int lstrlenA(LPCSTR s) { return s ? static_cast<int>(std::strlen(s)) : 0; }

extern "C" LPWSTR lstrcpyW(LPWSTR dst, LPCWSTR src) {
  if (!dst || !src) return nullptr;
  std::memmove(dst, src, (std::char_traits<char16_t>::length(src) + 1) * sizeof(WCHAR));
  return dst;
}

// Copies at most max_chars - 1 characters and always terminates; with
// max_chars 0 nothing is written. A negative length is refused rather than
// read as unbounded.
extern "C" LPWSTR lstrcpynW(LPWSTR dst, LPCWSTR src, int max_chars) {
  if (!dst || !src || max_chars < 0) return nullptr;
  if (max_chars == 0) return dst;
  int n = 0;
  while (n < max_chars - 1 && src[n]) {
    dst[n] = src[n];
    ++n;
  }
  dst[n] = 0;
  return dst;
}

extern "C" LPWSTR lstrcatW(LPWSTR dst, LPCWSTR src) {
  if (!dst || !src) return nullptr;
  lstrcpyW(dst + lstrlenW(dst), src);
  return dst;
}
