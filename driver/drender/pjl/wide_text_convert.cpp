// UTF-16 job texts into the 8-bit forms of PJL values.
#include <cstring>
#include <memory>
#include <new>

#include <plat/win.h>

#include "pjl/character_cut.h"
#include "pjl/job_value_sources.h"

namespace {

int WideLength(LPCWSTR text, int wide_length) {
  if (text == nullptr) return 0;
  // An explicit length is taken as it stands, even 0; a negative one means the text ends at its
  // NUL.
  if (wide_length >= 0) return wide_length;
  int n = 0;
  while (text[n] != 0) ++n;
  return n;
}

BOOL Convert(LPCWSTR text, int wide_length, LPSTR destination, DWORD size, UINT code_page, bool clear_first) {
  if (destination == nullptr) return FALSE;
  if (clear_first) std::memset(destination, 0, size);
  const int length = WideLength(text, wide_length);
  // One UTF-16 unit yields at most three UTF-8 bytes, and a surrogate pair needs four for two
  // units. Empty text gives capacity 0, so no buffer is made and the function returns FALSE.
  const size_t capacity = size_t(length) * 3;
  std::unique_ptr<char[]> temp(capacity > 0 ? new (std::nothrow) char[capacity]() : nullptr);
  if (temp == nullptr) return FALSE;
  // Without clear_first the destination is wiped only here, so null or empty text leaves its old
  // contents, whereas the UTF-8 form has already zeroed them.
  if (!clear_first) std::memset(destination, 0, size);
  const int produced = WideCharToMultiByte(code_page, 0, text, length, temp.get(), int(capacity), nullptr, nullptr);
  if (produced <= 0) return FALSE;
  const DWORD copied = CharacterCutLength(temp.get(), DWORD(produced), size, code_page);
  std::memcpy(destination, temp.get(), copied);
  if (copied < size) destination[copied] = 0;
  return TRUE;
}

}  // namespace

BOOL WideToCodePageText(LPCWSTR text, int wide_length, LPSTR destination, DWORD size, UINT code_page) {
  return Convert(text, wide_length, destination, size, code_page, false);
}

BOOL WideToUtf8Text(LPCWSTR text, int wide_length, LPSTR destination, DWORD size) {
  return Convert(text, wide_length, destination, size, CP_UTF8, true);
}
