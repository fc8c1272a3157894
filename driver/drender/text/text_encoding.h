// The character codes a string goes to the printer with, by the character
// set of the device font that prints it.
#pragma once

#include <string>
#include <vector>

#include <plat/types.h>

struct EncodedText {
  std::vector<BYTE> bytes;   // one byte per character, when not wide
  std::vector<WORD> units;   // one 16-bit code per character, when wide
  BOOL wide = FALSE;
  BOOL doubleByte = FALSE;   // Shift-JIS
};

// ANSI: code page 1252, one byte per character. Symbol: the low byte of
// each unit as a 16-bit code. Shift-JIS: code page 932 as bytes when every
// character has a single-byte code (ASCII and half-width katakana), else
// each character alone as one 16-bit code (lead byte x 256 + trail byte).
// Other sets: the units as they are.
EncodedText EncodeDeviceText(const std::u16string& text, BYTE char_set);

// Whether every character has a code of its own in `code_page`: none would
// become the code page's default character or a look-alike.
bool HasCodePageCodes(const WCHAR* text, ULONG count, UINT code_page);
