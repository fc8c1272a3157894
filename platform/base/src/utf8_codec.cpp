// UTF-8 decoding by the table of well-formed byte sequences: after the lead
// byte, the first trail byte's range depends on the lead (which rules out
// overlong forms, surrogates and code points above U+10FFFF), later ones are
// always 80..BF.
#include "utf8_codec.h"

namespace plat::utf8 {
namespace {
// What a lead byte demands of the bytes after it, and the payload bits it contributes itself. A
// trail_count of 0 marks a byte that cannot start a multi-byte sequence.
struct LeadRule {
  size_t trail_count;
  unsigned char first_low;
  unsigned char first_high;
  char32_t bits;
};

LeadRule RuleFor(unsigned char b) {
  if (b >= 0xC2 && b <= 0xDF) return {1, 0x80, 0xBF, b & 0x1Fu};
  if (b == 0xE0) return {2, 0xA0, 0xBF, 0};
  // Must come before the E1..EF test, which would also match ED and let encoded surrogates
  // through.
  if (b == 0xED) return {2, 0x80, 0x9F, 0xD};
  if (b >= 0xE1 && b <= 0xEF) return {2, 0x80, 0xBF, b & 0x0Fu};
  if (b == 0xF0) return {3, 0x90, 0xBF, 0};
  if (b >= 0xF1 && b <= 0xF3) return {3, 0x80, 0xBF, b & 0x07u};
  if (b == 0xF4) return {3, 0x80, 0x8F, 4};
  return {0, 0, 0, 0};
}
}  // namespace

Decoded DecodeOne(std::string_view bytes) {
  auto b = static_cast<unsigned char>(bytes[0]);
  if (b < 0x80) return {b, 1, true};
  LeadRule rule = RuleFor(b);
  if (rule.trail_count == 0) return {0xFFFD, 1, false};
  // Each trail byte adds six bits: E2 82 AC starts at 2, becomes 0x82, then 0x20AC.
  char32_t code = rule.bits;
  for (size_t k = 1; k <= rule.trail_count; ++k) {
    if (k >= bytes.size()) return {0xFFFD, k, false};
    auto t = static_cast<unsigned char>(bytes[k]);
    unsigned char low = k == 1 ? rule.first_low : 0x80;
    unsigned char high = k == 1 ? rule.first_high : 0xBF;
    // The offending byte is not counted, so the caller decodes it next: E2 82 41 gives one U+FFFD
    // of length 2, then 'A'.
    if (t < low || t > high) return {0xFFFD, k, false};
    code = (code << 6) | (t & 0x3Fu);
  }
  return {code, rule.trail_count + 1, true};
}

Decoded DecodeOne(std::u16string_view units) {
  char32_t c = units[0];
  if (c < 0xD800 || c > 0xDFFF) return {c, 1, true};
  // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
  if (c <= 0xDBFF && units.size() > 1 && units[1] >= 0xDC00 && units[1] <= 0xDFFF)
    return {0x10000 + ((c - 0xD800) << 10) + (units[1] - 0xDC00), 2, true};
  return {0xFFFD, 1, false};
}

// Does not check the code: it must be a scalar value up to U+10FFFF, which is what DecodeOne
// returns.
void Append(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

void Append(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out += static_cast<char16_t>(c);
    return;
  }
  // Leaves 20 bits, ten for each surrogate: 0x1F600 becomes 0xF600, hence D83D and DE00.
  c -= 0x10000;
  out += static_cast<char16_t>(0xD800 + (c >> 10));
  out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
}

}  // namespace plat::utf8
