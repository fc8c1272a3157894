// Numbers and keys of the data files.
#include <vx/vpd_reader.h>

#include <array>

namespace {

bool IsDigit(CHAR c) { return c >= '0' && c <= '9'; }

// Each byte with A-Z folded to a-z: keys are compared by the thousand while a
// module starts, so the fold is a lookup.
constexpr auto kFold = [] {
  std::array<BYTE, 256> fold{};
  for (int c = 0; c < 256; ++c) fold[c] = BYTE(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return fold;
}();

BYTE FoldCase(CHAR c) { return kFold[static_cast<BYTE>(c)]; }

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
  for (;; ++a, ++b) {
    if (FoldCase(*a) != FoldCase(*b)) return false;
    if (*a == 0) return true;
  }
}
