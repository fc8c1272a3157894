// UTF-8 one character at a time, shared by the host conversions (plat::ToUtf8,
// plat::FromUtf8) and code page 65001. A malformed sequence is reported with
// the length of its longest well-formed start (at least one byte), so each
// such stretch becomes one U+FFFD as on the platform.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace plat::utf8 {

struct Decoded {
  char32_t code;  // U+FFFD when !valid
  size_t length;  // bytes taken, at least 1
  bool valid;
};

// Decodes the character at the front of a non-empty `bytes`.
Decoded DecodeOne(std::string_view bytes);

// Reads the character at the front of non-empty UTF-16: a surrogate pair is
// one character; an unpaired surrogate is reported invalid (U+FFFD).
Decoded DecodeOne(std::u16string_view units);

void Append(std::string& out, char32_t code);
void Append(std::u16string& out, char32_t code);

}  // namespace plat::utf8
