// Text conversions through the ANSI code page for the formatter, which takes
// narrow strings in its wide forms and wide strings in its narrow ones.
#pragma once

#include <cstddef>
#include <string>

namespace plat::detail {
// ANSI text up to its NUL or `limit` characters, as UTF-16.
std::u16string Transcode(const char* text, size_t limit);
// UTF-16 text up to its NUL, as ANSI of at most `limit` bytes; a double-byte
// character that does not fit whole is left out.
std::string Transcode(const char16_t* text, size_t limit);
}  // namespace plat::detail
