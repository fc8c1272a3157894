// The words of a source line: bare words, '=' and quoted texts (their body
// between the quotes, escapes untouched); '#' outside quotes ends the line.
#pragma once

#include <cstdint>
#include <sstream>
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

// Hands the words of every line of `text` to `parser.Line(words, number,
// &message)`, then calls `parser.Finish(&message)`; the first refusal ends the
// walk with "line N: message" or "end of file: message" in *error.
template <typename Parser>
bool ParseSourceLines(const std::string& text, Parser& parser, std::string* error) {
  std::istringstream in(text);
  std::string line;
  std::string message;
  std::vector<Token> tokens;
  for (int number = 1; std::getline(in, line); ++number) {
    message.clear();
    if (!Tokenize(line, &tokens, &message) || !parser.Line(tokens, number, &message)) {
      *error = "line " + std::to_string(number) + ": " + message;
      return false;
    }
  }
  message.clear();
  if (parser.Finish(&message)) return true;
  *error = "end of file: " + message;
  return false;
}

}  // namespace vpdc
