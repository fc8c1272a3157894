// Splitting a source line into words and quoted texts, and reading numbers.
#include <cstdlib>

#include "source_tokens.h"

namespace vpdc {

bool Tokenize(const std::string& line, std::vector<Token>* out, std::string* error) {
  out->clear();
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      return true;
    } else if (c == '=') {
      out->push_back({"=", false});
      ++i;
    } else if (c == '"') {
      // j steps two bytes over a backslash, so the quote in \" does not end the text. A backslash
      // at the end of the line carries j past size(), hence >= in the test below.
      size_t j = i + 1;
      while (j < line.size() && line[j] != '"') j += line[j] == '\\' ? 2 : 1;
      if (j >= line.size()) {
        *error = "text without its closing quote";
        return false;
      }
      out->push_back({line.substr(i + 1, j - i - 1), true});
      i = j + 1;
    } else {
      // A quote or '=' also ends a bare word, so name="x"/OMIT gives four tokens: name, =, x and
      // /OMIT.
      size_t j = i;
      while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '=' && line[j] != '"' &&
             line[j] != '#' && line[j] != '\r')
        ++j;
      out->push_back({line.substr(i, j - i), false});
      i = j;
    }
  }
  return true;
}

bool ParseNumber(const Token& t, int64_t min, int64_t max, int64_t* out) {
  if (t.quoted || t.text.empty()) return false;
  char* end = nullptr;
  // Base 0 also takes a leading 0 as octal: 010 is 8. The *end test refuses trailing characters,
  // as in 12x.
  long long v = std::strtoll(t.text.c_str(), &end, 0);
  if (*end != 0 || v < min || v > max) return false;
  *out = v;
  return true;
}

}  // namespace vpdc
