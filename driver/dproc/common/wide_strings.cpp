// Wide string duplication and the split of a text at its first comma.
#include <cstring>

#include <plat/memory.h>

#include <dproc/common_helpers.h>

namespace vx::dproc {
namespace {

// Copies, joins and splits null-terminated wide strings. The duplicate and the joined text come
// from LocalAlloc and belong to the caller, who frees them with LocalFree, while the split fills
// buffers the caller provides.
size_t Length(LPCWSTR text) {
  size_t n = 0;
  while (text[n] != 0) ++n;
  return n;
}

// Capacity counts the terminator and must be at least 1; 300 characters into 260 leave 259 and a
// null.
void CopyCut(LPWSTR to, LPCWSTR from, size_t count, size_t capacity) {
  const size_t n = count < capacity - 1 ? count : capacity - 1;
  std::memcpy(to, from, n * sizeof(WCHAR));
  to[n] = 0;
}

}  // namespace

LPWSTR DupWideString(LPCWSTR text) {
  if (text == nullptr) return nullptr;
  const size_t n = Length(text);
  // LPTR zeroes the memory, so the copy needs no terminator written.
  auto* copy = static_cast<LPWSTR>(LocalAlloc(LPTR, (n + 2) * sizeof(WCHAR)));
  if (copy != nullptr) std::memcpy(copy, text, n * sizeof(WCHAR));
  return copy;
}

// Takes over `first`, which must come from LocalAlloc: it is freed even when the allocation fails,
// but not when an argument is null.
LPWSTR ConcatWideString(LPWSTR first, LPCWSTR second) {
  if (first == nullptr || second == nullptr) return nullptr;
  const size_t a = Length(first);
  const size_t b = Length(second);
  auto* joined = static_cast<LPWSTR>(LocalAlloc(LPTR, (a + b + 1) * sizeof(WCHAR)));
  if (joined != nullptr) {
    std::memcpy(joined, first, a * sizeof(WCHAR));
    std::memcpy(joined + a, second, b * sizeof(WCHAR));
  }
  LocalFree(first);
  return joined;
}

// The buffers must hold 260 and 96 characters. "a,b,c" gives "a" and "b,c"; without a comma both
// stay empty.
void SplitCommaPair(LPCWSTR text, LPWSTR first, LPVOID, LPWSTR second) {
  if (first != nullptr) std::memset(first, 0, 260 * sizeof(WCHAR));
  if (second != nullptr) std::memset(second, 0, 96 * sizeof(WCHAR));
  if (text == nullptr) return;
  size_t comma = 0;
  while (text[comma] != 0 && text[comma] != u',') ++comma;
  if (text[comma] == 0) return;
  if (first != nullptr) CopyCut(first, text, comma, 260);
  if (second != nullptr) CopyCut(second, text + comma + 1, Length(text + comma + 1), 96);
}

}  // namespace vx::dproc
