// Template texts without their quoting and escapes.
#include <cctype>

#include "pjl_header/pjl_template_line.h"
#include "pjl_header/pjl_template_text.h"

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The byte of a "\x" escape at `p` (after the x); advances past what it uses.
// A first character that is not a digit leaves the high bits 0; the second
// character is consumed whatever it is.
char HexEscape(LPCSTR& p) {
  int value = 0;
  const int high = HexValue(*p);
  if (high >= 0) value = high << 4;
  if (*p == 0) return char(value);
  ++p;
  if (*p == 0) return char(value);
  const int low = HexValue(*p);
  if (low >= 0) value += low;
  ++p;
  return char(value);
}

}  // namespace

DWORD UnescapeTemplateText(LPCSTR text, LPSTR destination, DWORD capacity) {
  DWORD n = 0;
  LPCSTR p = text == nullptr ? "" : text;
  if (*p == '"') ++p;
  while (*p != 0 && *p != '"') {
    char c = *p++;
    if (c == '\\') {
      if (*p == 0) break;
      const char e = *p++;
      switch (e) {
        case 'n': c = '\n'; break;
        case 'r': c = '\r'; break;
        case 'x': c = HexEscape(p); break;
        default: c = e; break;
      }
    }
    if (destination != nullptr && n + 1 < capacity) destination[n++] = c;
  }
  if (destination != nullptr && capacity > 0) destination[n] = 0;
  return n;
}
