// Device-font text in the code page of the font's character set.
#include <plat/codepage.h>
#include <plat/wingdi.h>

#include "text/text_encoding.h"

namespace {

// Turns a string into the character codes a device font expects, chosen by the font's character
// set. EncodeDeviceText fills either bytes or units and says which through the wide flag, keeping
// one code per UTF-16 unit so that codes and glyph spacing can be paired by index.
// HasCodePageCodes is a separate test for whether a string survives conversion without
// substitutes.
bool IsSingleByteShiftJis(char16_t c) { return c <= 0x7E || (c >= 0xFF61 && c <= 0xFF9F); }

// One character in code page 932: its one or two bytes as a 16-bit code; 0
// when the code page has none for it.
WORD ShiftJisCode(char16_t c) {
  char bytes[2] = {};
  const int n = WideCharToMultiByte(932, 0, reinterpret_cast<LPCWSTR>(&c), 1, bytes, 2, nullptr, nullptr);
  // The lead byte goes in the high half: U+3042 converts to 82 A0 and gives 0x82A0.
  if (n == 2) return WORD(BYTE(bytes[0]) << 8 | BYTE(bytes[1]));
  return n == 1 ? BYTE(bytes[0]) : 0;
}

std::vector<BYTE> ToCodePage(const std::u16string& text, UINT code_page) {
  // Two bytes per unit are enough for the code pages used here, and the extra one keeps the buffer
  // from being empty, since a size of 0 would only ask for the length needed.
  std::vector<BYTE> out(text.size() * 2 + 1);
  const int n = WideCharToMultiByte(code_page, 0, reinterpret_cast<LPCWSTR>(text.data()), int(text.size()),
                                    reinterpret_cast<LPSTR>(out.data()), int(out.size()), nullptr, nullptr);
  out.resize(n > 0 ? size_t(n) : 0);
  return out;
}

}  // namespace

EncodedText EncodeDeviceText(const std::u16string& text, BYTE char_set) {
  EncodedText out;
  switch (char_set) {
    case ANSI_CHARSET:
      out.bytes = ToCodePage(text, 1252);
      // Forces one byte per unit: a failed conversion, which comes back empty, becomes a row of
      // question marks.
      out.bytes.resize(text.size(), '?');
      return out;
    case SYMBOL_CHARSET:
      out.wide = TRUE;
      for (char16_t c : text) out.units.push_back(WORD(c & 0xFF));
      return out;
    case SHIFTJIS_CHARSET: {
      out.doubleByte = TRUE;
      bool single = true;
      // One character outside the single-byte ranges makes the whole string wide, so "A" beside a
      // kanji goes as 0x0041.
      for (char16_t c : text) single = single && IsSingleByteShiftJis(c);
      if (single) {
        out.bytes = ToCodePage(text, 932);
        out.bytes.resize(text.size(), '?');
        return out;
      }
      out.wide = TRUE;
      for (char16_t c : text) out.units.push_back(ShiftJisCode(c));
      return out;
    }
    default:
      out.wide = TRUE;
      out.units.assign(text.begin(), text.end());
      return out;
  }
}

bool HasCodePageCodes(const WCHAR* text, ULONG count, UINT code_page) {
  // Answered early because converting 0 characters returns 0, which would read as a failure below.
  if (count == 0) return true;
  std::vector<char> out(size_t(count) * 2);
  BOOL used_default = FALSE;
  // The flag turns look-alike matches into the default character, so used_default reports them as
  // well.
  const int n = WideCharToMultiByte(code_page, WC_NO_BEST_FIT_CHARS, reinterpret_cast<LPCWSTR>(text), int(count),
                                    out.data(), int(out.size()), nullptr, &used_default);
  return n > 0 && !used_default;
}
