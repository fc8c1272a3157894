// String comparison. The lstrcmp family orders as the platform's word sort
// does for the text the driver handles: letters compare without case first,
// and only strings that differ in case alone order lower case before upper;
// the result is -1, 0 or 1, and a null string sorts first. The narrow forms
// read their text in the ANSI code page. The C library forms (_wcsicmp,
// _wcsnicmp) compare code units after folding A-Z, and return the difference.
#include <plat/codepage.h>
#include <plat/text.h>

#include <climits>
#include <optional>
#include <string>

namespace {

// Lower case for the letters of Latin-1, Latin Extended-A, Greek, Cyrillic and
// the full-width forms; other characters unchanged.
char16_t Fold(char16_t c) {
  if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 32 : c;
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) ||
      (c >= 0x410 && c <= 0x42F) || (c >= 0xFF21 && c <= 0xFF3A))
    return c + 32;
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  if (c == 0x178) return 0xFF;
  bool odd_upper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
  if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149)
    return odd_upper ? (c % 2 ? c + 1 : c) : (c % 2 ? c : c + 1);
  return c;
}

int Compare(LPCWSTR a, LPCWSTR b, bool ignore_case) {
  if (!a || !b) return a ? 1 : b ? -1 : 0;
  int case_order = 0;  // lower case first, decided at the first case difference
  for (size_t i = 0;; ++i) {
    char16_t fa = Fold(a[i]), fb = Fold(b[i]);
    if (fa != fb) return fa < fb ? -1 : 1;
    if (!a[i]) return ignore_case ? 0 : case_order;
    if (!case_order && a[i] != b[i]) case_order = a[i] == fa ? -1 : 1;
  }
}

std::u16string Widen(LPCSTR s) {
  int n = MultiByteToWideChar(CP_ACP, 0, s, -1, nullptr, 0);
  std::u16string out(static_cast<size_t>(n), u'\0');
  if (n) MultiByteToWideChar(CP_ACP, 0, s, -1, out.data(), n);
  return out;
}

// The comparison of two strings while both are ASCII, which every ANSI code
// page reads as the same code units; nullopt at the first other byte.
std::optional<int> CompareAscii(LPCSTR a, LPCSTR b, bool ignore_case) {
  int case_order = 0;
  for (size_t i = 0;; ++i) {
    const auto ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
    if (ca >= 0x80 || cb >= 0x80) return std::nullopt;
    const char16_t fa = Fold(ca), fb = Fold(cb);
    if (fa != fb) return fa < fb ? -1 : 1;
    if (!ca) return ignore_case ? 0 : case_order;
    if (!case_order && ca != cb) case_order = ca == fa ? -1 : 1;
  }
}

int CompareA(LPCSTR a, LPCSTR b, bool ignore_case) {
  if (!a || !b) return a ? 1 : b ? -1 : 0;
  if (const std::optional<int> ascii = CompareAscii(a, b, ignore_case)) return *ascii;
  return Compare(Widen(a).c_str(), Widen(b).c_str(), ignore_case);
}

char16_t FoldAscii(char16_t c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }

constexpr int kCompareError = INT_MAX;  // what the C library returns for a null argument
}  // namespace

extern "C" int lstrcmpW(LPCWSTR a, LPCWSTR b) { return Compare(a, b, false); }
extern "C" int lstrcmpiW(LPCWSTR a, LPCWSTR b) { return Compare(a, b, true); }
extern "C" int lstrcmpA(LPCSTR a, LPCSTR b) { return CompareA(a, b, false); }
extern "C" int lstrcmpiA(LPCSTR a, LPCSTR b) { return CompareA(a, b, true); }

extern "C" int _wcsnicmp(LPCWSTR a, LPCWSTR b, size_t n) {
  if (!a || !b) return kCompareError;
  for (size_t i = 0; i < n; ++i) {
    int d = FoldAscii(a[i]) - FoldAscii(b[i]);
    if (d || !a[i]) return d;
  }
  return 0;
}

extern "C" int _wcsicmp(LPCWSTR a, LPCWSTR b) { return _wcsnicmp(a, b, SIZE_MAX); }
