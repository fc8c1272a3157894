// Quoted texts of the source format. 8-bit texts hold printable ASCII, with
// \" \\ and \xNN for every other byte; wide texts hold UTF-8, with \" \\ and
// \u{XXXX} for control characters and unpaired surrogates.
#pragma once

#include <string>
#include <string_view>

namespace vpdc {

std::string QuoteText(std::string_view bytes);
std::string QuoteWide(std::u16string_view units);
// `body` is the text between the quotes; false with a message on error.
bool UnquoteText(std::string_view body, std::string* out, std::string* error);
bool UnquoteWide(std::string_view body, std::u16string* out, std::string* error);

}  // namespace vpdc
