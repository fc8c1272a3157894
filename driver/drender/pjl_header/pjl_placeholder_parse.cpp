// Reading the fields of a placeholder "%s{source(name),maxlen,charset,cipher}".
// Every search stays before the placeholder's closing brace, so a field that
// is missing is an error rather than a piece of the text after it.
#include <cctype>
#include <cstring>
#include <string_view>

#include "pjl_header/pjl_template_line.h"
#include "pjl_header/pjl_template_text.h"

namespace {

// A prefix test: "utf8" and "UTF8x" both match "UTF8", while an empty or shorter field does not.
// The casts keep negative chars out of tolower, where they are undefined.
bool StartsNoCase(std::string_view field, std::string_view word) {
  if (field.size() < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(field[i])) != std::tolower(static_cast<unsigned char>(word[i])))
      return false;
  return true;
}

// Optional spaces, an optional sign, decimal digits; stops at anything else.
LONG ParseLimit(std::string_view field) {
  size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
  LONG value = 0;
  // No overflow check is needed, as the caller admits at most three characters: " 64" gives 64,
  // "-1" gives -1, and an empty field gives 0.
  for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) value = value * 10 + (field[i] - '0');
  return negative ? -value : value;
}

}  // namespace

// On any failure *out is left as it was, because it is first assigned after the last check.
bool ParsePjlPlaceholder(LPCSTR text, PjlPlaceholder* out) {
  if (text == nullptr || std::strncmp(text, "%s{", 3) != 0) return false;
  const std::string_view all(text);
  const size_t close = all.find('}');
  if (close == std::string_view::npos) return false;
  // For "%s{API(User),64,UTF8,AES}" the body is "API(User),64,UTF8,AES", with open 3, name_end 8
  // and the commas at 9, 12 and 17.
  const std::string_view body = all.substr(3, close - 3);
  const size_t open = body.find('(');
  const size_t name_end = open == std::string_view::npos ? open : body.find(')', open + 1);
  if (name_end == std::string_view::npos) return false;
  // The search starts after the ")", so a comma inside the parentheses belongs to the name.
  const size_t comma1 = body.find(',', name_end + 1);
  // npos must be handed on by hand: npos + 1 wraps to 0, and the search would find the first comma
  // again.
  const size_t comma2 = comma1 == std::string_view::npos ? comma1 : body.find(',', comma1 + 1);
  const size_t comma3 = comma2 == std::string_view::npos ? comma2 : body.find(',', comma2 + 1);
  // A missing earlier comma has carried npos down to here, so this one test covers all three.
  if (comma3 == std::string_view::npos) return false;
  const std::string_view name = body.substr(open + 1, name_end - open - 1);
  const std::string_view limit = body.substr(comma1 + 1, comma2 - comma1 - 1);
  // The name may have 31 characters, which leaves its terminator. Three characters of limit keep
  // maxlen at 999 or less.
  if (name.size() >= sizeof out->name || limit.size() >= 4) return false;
  *out = PjlPlaceholder{};
  out->api_source = StartsNoCase(body.substr(0, open), "API");
  // No terminator is copied; the zeroed struct supplies it.
  std::memcpy(out->name, name.data(), name.size());
  out->maxlen = ParseLimit(limit);
  out->use_utf8 = StartsNoCase(body.substr(comma2 + 1, comma3 - comma2 - 1), "UTF8");
  const std::string_view cipher = body.substr(comma3 + 1);
  // Any other word leaves the mark at kPjlCipherNone.
  if (StartsNoCase(cipher, "DES")) out->cipher = kPjlCipherDes;
  if (StartsNoCase(cipher, "AES")) out->cipher = kPjlCipherAes;
  return true;
}
