// Quoting and unquoting of the source format's texts.
#include "text_quote.h"

#include <cstdio>

namespace vpdc {

namespace {

// The lead byte carries the top bits and each further byte six more: U+00E9 gives C3 A9.
// Surrogates are not checked here; QuoteWide keeps unpaired ones away.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

void AppendUnitEscape(std::string& out, char16_t unit) {
  char buf[16];
  // At most eight characters and the NUL, as a unit has no more than four hex digits.
  std::snprintf(buf, sizeof buf, "\\u{%04X}", unsigned(unit));
  out += buf;
}

// Decodes one UTF-8 sequence at body[i]; 0 length when it is not valid.
size_t DecodeUtf8(std::string_view body, size_t i, char32_t* c) {
  unsigned char b = body[i];
  // The high bits of the lead byte give the length. A continuation byte such as 0x80 standing
  // first matches no pattern and gives 0.
  size_t len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
  if (len == 0 || i + len > body.size()) return 0;
  // Strips the length marker from the lead byte: the mask is 0x1F for two bytes, 0x0F for three
  // and 0x07 for four.
  char32_t v = len == 1 ? b : b & (0x7F >> len);
  for (size_t k = 1; k < len; ++k) {
    unsigned char t = body[i + k];
    if ((t & 0xC0) != 0x80) return 0;
    v = v << 6 | (t & 0x3F);
  }
  // Smallest code point for each length, indexed by length. It refuses overlong forms: C0 80
  // decodes to 0, below the 0x80 that two bytes require.
  static const char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (v < kMin[len] || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return 0;
  *c = v;
  return len;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string QuoteText(std::string_view bytes) {
  std::string out = "\"";
  // The bytes are taken as unsigned so that 0xE9 prints as \xE9; a signed char would fail the
  // range tests and widen to a negative number.
  for (unsigned char b : bytes) {
    if (b == '"' || b == '\\') {
      out += '\\';
      out += char(b);
    } else if (b >= 0x20 && b < 0x7F) {
      out += char(b);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", unsigned(b));
      out += buf;
    }
  }
  return out + "\"";
}

std::string QuoteWide(std::u16string_view units) {
  std::string out = "\"";
  for (size_t i = 0; i < units.size(); ++i) {
    char16_t u = units[i];
    if (u == u'"' || u == u'\\') {
      out += '\\';
      out += char(u);
    } else if (u < 0x20 || u == 0x7F) {
      AppendUnitEscape(out, u);
    } else if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
               units[i + 1] <= 0xDFFF) {
      // Joins a surrogate pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200, which is U+1F600. The
      // extra ++i consumes the low half.
      AppendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (units[i + 1] - 0xDC00));
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      // A lone surrogate has no valid UTF-8 form and DecodeUtf8 would refuse it, so it is written
      // as an escape.
      AppendUnitEscape(out, u);
    } else {
      AppendUtf8(out, u);
    }
  }
  return out + "\"";
}

// On failure *out holds what was read before the bad spot, so callers should use it only after
// true.
bool UnquoteText(std::string_view body, std::string* out, std::string* error) {
  out->clear();
  for (size_t i = 0; i < body.size(); ++i) {
    unsigned char c = body[i];
    if (c != '\\') {
      if (c < 0x20 || c >= 0x7F) {
        *error = "8-bit texts hold printable ASCII; write other bytes as \\xNN";
        return false;
      }
      *out += char(c);
      continue;
    }
    if (i + 1 < body.size() && (body[i + 1] == '"' || body[i + 1] == '\\')) {
      *out += body[++i];
    } else if (i + 3 < body.size() + 0 && body[i + 1] == 'x' && HexValue(body[i + 2]) >= 0 &&
               HexValue(body[i + 3]) >= 0) {
      *out += char(HexValue(body[i + 2]) * 16 + HexValue(body[i + 3]));
      // An escape has exactly two digits, so \x412 is the byte 0x41 followed by the character 2.
      // This moves i to the last digit and the loop's ++i steps past it.
      i += 3;
    } else {
      *error = "unknown escape in 8-bit text (use \\\" \\\\ or \\xNN)";
      return false;
    }
  }
  return true;
}

bool UnquoteWide(std::string_view body, std::u16string* out, std::string* error) {
  out->clear();
  // The loop header does not advance i; each branch adds the length of what it consumed.
  for (size_t i = 0; i < body.size();) {
    if (body[i] == '\\') {
      if (i + 1 < body.size() && (body[i + 1] == '"' || body[i + 1] == '\\')) {
        *out += char16_t(body[i + 1]);
        i += 2;
        continue;
      }
      size_t close = body.find('}', i);
      if (body.substr(i, 3) != "\\u{" || close == std::string_view::npos || close - i < 4 || close - i > 7) {
        *error = "unknown escape in wide text (use \\\" \\\\ or \\u{XXXX})";
        return false;
      }
      unsigned value = 0;
      for (size_t k = i + 3; k < close; ++k) {
        if (HexValue(body[k]) < 0) {
          *error = "bad hex digit in \\u{...}";
          return false;
        }
        value = value * 16 + unsigned(HexValue(body[k]));
      }
      if (value > 0xFFFF) {
        *error = "\\u{...} names one UTF-16 unit (at most FFFF)";
        return false;
      }
      *out += char16_t(value);
      i = close + 1;
      continue;
    }
    char32_t c = 0;
    size_t len = DecodeUtf8(body, i, &c);
    if (len == 0) {
      *error = "wide text is not valid UTF-8";
      return false;
    }
    // The reverse of the joining in QuoteWide: U+1F600 less 0x10000 is 0xF600, whose top ten bits
    // 0x3D give D83D and low ten bits 0x200 give DE00.
    if (c >= 0x10000) {
      *out += char16_t(0xD800 + ((c - 0x10000) >> 10));
      *out += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      *out += char16_t(c);
    }
    i += len;
  }
  return true;
}

}  // namespace vpdc
