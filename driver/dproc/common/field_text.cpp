// Texts in fixed-size wide and 8-bit fields; see dproc/field_text.h.
#include <dproc/field_text.h>

#include <cstring>

namespace vx::dproc {
namespace {

template <typename Char>
Char Lower(Char c) {
  return c >= 'A' && c <= 'Z' ? Char(c - 'A' + 'a') : c;
}

// Characters are read by copy: fields may sit at odd addresses inside
// packed records.
template <typename Char>
Char At(const Char* text, DWORD i) {
  Char c;
  std::memcpy(&c, reinterpret_cast<const BYTE*>(text) + SIZE_T(i) * sizeof(Char), sizeof c);
  return c;
}

template <typename Char>
bool Same(const Char* a, const Char* b, DWORD units, bool fold) {
  for (DWORD i = 0; i < units; ++i) {
    const Char x = fold ? Lower(At(a, i)) : At(a, i);
    const Char y = fold ? Lower(At(b, i)) : At(b, i);
    if (x != y) return false;
    if (x == 0) return true;
  }
  return true;
}

}  // namespace

void CopyText(WCHAR* field, LPCWSTR text, DWORD units) {
  if (units == 0) return;
  WCHAR buffer[1024] = {};
  DWORD n = 0;
  while (text != nullptr && n + 1 < units && n + 1 < 1024 && At(text, n) != 0) {
    buffer[n] = At(text, n);
    ++n;
  }
  // Fields may sit at odd addresses inside packed records.
  std::memcpy(field, buffer, SIZE_T(units < 1024 ? units : 1024) * sizeof(WCHAR));
}

bool SameText(const WCHAR* a, const WCHAR* b, DWORD units) { return Same(a, b, units, false); }
bool SameTextNoCase(const WCHAR* a, const WCHAR* b, DWORD units) { return Same(a, b, units, true); }
bool SameTextNoCase(const CHAR* a, const CHAR* b, DWORD units) { return Same(a, b, units, true); }

}  // namespace vx::dproc
