// The shared pieces of the device-access wire.
#include <plat/device_access_wire.h>

namespace plat::outside::dlapi {
namespace {

// The ranges are spelled out, so the answer does not depend on the locale as isalnum would.
bool IsPlain(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Checks length and characters only, not the shape of the name. Slashes, blanks and line ends are
// refused, so the text cannot spill into other parts of a request; a colon is let through.
bool IsHostText(std::string_view host) {
  if (host.empty() || host.size() > 253) return false;
  for (const char c : host)
    if (!IsPlain(static_cast<unsigned char>(c)) && c != ':') return false;
  return true;
}

std::string PercentEncode(std::string_view text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  // In the worst case each byte becomes three characters, so the text never has to grow again.
  out.reserve(text.size() * 3);
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (IsPlain(byte)) {
      out.push_back(c);
    } else {
      // The high half of the byte comes first: '=' is 0x3D, giving kHex[3] and kHex[13], so "%3D".
      out.push_back('%');
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 15]);
    }
  }
  return out;
}

// Only % sequences are translated; a plus sign stays a plus sign. On false, `*out` holds what was
// decoded up to the bad sequence.
bool PercentDecode(std::string_view text, std::string* out) {
  out->clear();
  out->reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out->push_back(text[i]);
      continue;
    }
    // Two characters must follow the %. "%4" fails as 0 + 2 >= 2, while "%41" passes and gives 4 *
    // 16 + 1 = 65, 'A'.
    if (i + 2 >= text.size()) return false;
    const int high = HexValue(text[i + 1]), low = HexValue(text[i + 2]);
    if (high < 0 || low < 0) return false;
    out->push_back(char(high * 16 + low));
    i += 2;
  }
  return true;
}

// Encoding the value keeps a line end or % in it from upsetting ParseLines. The key is written as
// it stands, so it must hold neither '=' nor a line end.
void AppendLine(std::string* body, std::string_view key, std::string_view value) {
  body->append(key);
  body->push_back('=');
  body->append(PercentEncode(value));
  body->push_back('\n');
}

// Reads what AppendLine writes, also with CRLF line ends, blank lines or no line end after the
// last line. On false, the lines before the bad one are already in `*out`.
bool ParseLines(std::string_view body, std::map<std::string, std::string>* out) {
  out->clear();
  while (!body.empty()) {
    const size_t end = body.find('\n');
    std::string_view line = body.substr(0, end);
    body = end == std::string_view::npos ? std::string_view() : body.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    // The first '=' divides the line, so later ones belong to the value. "key=" gives an empty
    // value; "=value" is malformed.
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos || equals == 0) return false;
    std::string value;
    if (!PercentDecode(line.substr(equals + 1), &value)) return false;
    // emplace does not overwrite, so the first of several lines with the same key counts.
    out->emplace(std::string(line.substr(0, equals)), std::move(value));
  }
  return true;
}

std::string FailureBody(int result, std::string_view detail) {
  std::string body;
  AppendLine(&body, "result", std::to_string(result));
  if (!detail.empty()) AppendLine(&body, "detail", detail);
  return body;
}

}  // namespace plat::outside::dlapi
