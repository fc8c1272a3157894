// Cutting texts at a character boundary of their code set.
#include <plat/codepage.h>

#include "pjl/character_cut.h"

namespace {

bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// A UTF-8 character begins at any byte that is not a continuation byte.
DWORD Utf8Cut(LPCSTR text, DWORD limit) {
  DWORD cut = limit;
  while (cut > 0 && IsUtf8Continuation(text[cut])) --cut;
  return cut;
}

// Any other code page is read from the start: a lead byte of a double-byte
// code page takes the byte after it along; a single-byte one has none.
DWORD CodePageCut(LPCSTR text, DWORD limit, UINT code_page) {
  DWORD at = 0;
  while (at < limit) {
    const DWORD step = IsDBCSLeadByteEx(code_page, static_cast<BYTE>(text[at])) ? 2 : 1;
    if (at + step > limit) break;
    at += step;
  }
  return at;
}

}  // namespace

DWORD CharacterCutLength(LPCSTR text, DWORD length, DWORD limit, UINT code_page) {
  if (text == nullptr || length <= limit) return text == nullptr ? 0 : length;
  return code_page == CP_UTF8 ? Utf8Cut(text, limit) : CodePageCut(text, limit, code_page);
}
