// The words of a source line: bare words, '=' and quoted texts (their body
// between the quotes, escapes untouched); '#' outside quotes ends the line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vpdc {

struct Token {
  std::string text;     // the word, or the body of a quoted text
  bool quoted = false;
};

bool Tokenize(const std::string& line, std::vector<Token>* out, std::string* error);
// A decimal or 0x number word within [min, max].
bool ParseNumber(const Token& t, int64_t min, int64_t max, int64_t* out);

}  // namespace vpdc
