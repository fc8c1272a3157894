// Numbers and keys of the data files.
#include <vx/vpd_reader.h>

namespace {

bool IsDigit(CHAR c) { return c >= '0' && c <= '9'; }

CHAR FoldCase(CHAR c) { return (c >= 'A' && c <= 'Z') ? CHAR(c - 'A' + 'a') : c; }

}  // namespace

LONG VpdParseInt(LPCSTR text) {
  if (text == nullptr) return 0;
  while (*text == ' ') ++text;
  bool negative = false;
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  DWORD value = 0;  // unsigned, so that overflow wraps without undefined behaviour
  for (; IsDigit(*text); ++text) value = value * 10u + DWORD(*text - '0');
  return static_cast<LONG>(negative ? 0u - value : value);
}

LONG VpdKeyIndex(LPCSTR key) {
  if (key == nullptr) return 0;
  while (*key != 0 && !IsDigit(*key)) ++key;
  return VpdParseInt(key);
}

bool VpdKeyEquals(LPCSTR a, LPCSTR b) {
  if (a == nullptr || b == nullptr) return false;
  for (; *a != 0 && *b != 0; ++a, ++b) {
    if (FoldCase(*a) != FoldCase(*b)) return false;
  }
  return *a == *b;
}
