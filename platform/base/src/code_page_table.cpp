// Tables built from iconv: to Unicode a byte (or byte pair) at a time, from
// Unicode in one conversion of every code point; plus the entries the
// platform's own code pages have and iconv does not.
#include "code_page_table.h"

#include <errno.h>
#include <iconv.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include <plat/codepage.h>

namespace plat::cp {
namespace {

class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error(std::string("iconv lacks ") + from + " -> " + to);
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts `in` completely, or returns the empty string.
  std::string Run(const char* in, size_t in_len) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char out[8];
    char* src = const_cast<char*>(in);
    char* dst = out;
    size_t dst_left = sizeof(out);
    if (iconv(cd_, &src, &in_len, &dst, &dst_left) == static_cast<size_t>(-1) || in_len) return {};
    if (iconv(cd_, nullptr, nullptr, &dst, &dst_left) == static_cast<size_t>(-1)) return {};
    return std::string(out, dst);
  }

 private:
  iconv_t cd_;
};

// One UTF-16LE unit from iconv output, or none.
std::optional<char16_t> OneUnit(const std::string& out) {
  if (out.size() != 2) return std::nullopt;
  return static_cast<char16_t>(static_cast<uint8_t>(out[0]) | static_cast<uint8_t>(out[1]) << 8);
}

// What iconv makes of one code point: up to two bytes; `size` 3 stands for more.
struct Encoded {
  uint8_t size = 0;
  char bytes[2] = {};
};

// What iconv makes of each code point U+0002..U+FFFF but the surrogates, from
// one conversion of them all, each followed by U+0001 as a mark (byte 0x01 in
// the code pages here). A character the code page lacks is stepped over, so
// the marks keep the code points apart. Empty when the marks do not come out
// one for each code point.
std::vector<Encoded> EncodeEach(const char* iconv_name) {
  const iconv_t cd = iconv_open((std::string(iconv_name) + "//IGNORE").c_str(), "UTF-16LE");
  if (cd == reinterpret_cast<iconv_t>(-1)) return {};
  std::string in;
  in.reserve(4 * 65536);
  for (uint32_t c = 2; c < 65536; ++c)
    if (c < 0xD800 || c > 0xDFFF) in += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8), '\x01', '\0'};
  std::string out(in.size(), '\0');  // at most two bytes and a mark for four bytes in
  // "//IGNORE" steps over what the code page lacks, and returns EILSEQ after
  // each stretch in which it did; a call that makes no progress stops at such
  // a character, which is stepped over here.
  char* dst = out.data();
  size_t dst_left = out.size();
  char* src = in.data();
  size_t src_left = in.size();
  while (src_left > 0) {
    const char* before = src;
    if (iconv(cd, &src, &src_left, &dst, &dst_left) != static_cast<size_t>(-1) || errno != EILSEQ) break;
    if (src != before) continue;
    if (src_left < 2 || (src[0] == 1 && src[1] == 0)) break;  // not at a character: give up
    src += 2;
    src_left -= 2;
  }
  iconv_close(cd);
  if (src_left != 0) return {};
  std::vector<Encoded> each(65536);
  const char* next = out.data();
  const char* const end = dst;
  for (size_t i = 0; i < in.size(); i += 4) {
    const char* mark = static_cast<const char*>(std::memchr(next, '\x01', static_cast<size_t>(end - next)));
    if (mark == nullptr) return {};
    Encoded& e = each[static_cast<uint8_t>(in[i]) | static_cast<uint8_t>(in[i + 1]) << 8];
    e.size = static_cast<uint8_t>(std::min<ptrdiff_t>(mark - next, 3));
    std::copy(next, next + std::min<ptrdiff_t>(mark - next, 2), e.bytes);
    next = mark + 1;
  }
  if (next != end) return {};
  return each;
}

}  // namespace

Table::Table(UINT id, const char* iconv_name, std::initializer_list<std::pair<uint8_t, uint8_t>> lead_bytes,
             char16_t unicode_default)
    : id_(id), unicode_default_(unicode_default) {
  for (auto [first, last] : lead_bytes)
    for (int b = first; b <= last; ++b) lead_[b] = true;
  LoadToUnicode(iconv_name);
  LoadFromUnicode(iconv_name);
}

void Table::LoadToUnicode(const char* iconv_name) {
  Converter decode("UTF-16LE", iconv_name);
  to_unicode_.assign(lead_.any() ? 256 + 65536 : 256, kUnmapped);
  for (int b = 0; b < 256; ++b) {
    char in = static_cast<char>(b);
    if (!lead_[b])
      if (auto c = OneUnit(decode.Run(&in, 1))) to_unicode_[b] = *c;
  }
  for (int lead = 0x80; lead < 256; ++lead) {
    if (!lead_[lead]) continue;
    for (int trail = 1; trail < 256; ++trail) {
      char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      if (auto c = OneUnit(decode.Run(in, 2))) {
        to_unicode_[256 + lead * 256 + trail] = *c;
        trail_[trail] = true;
      }
    }
  }
}

void Table::LoadFromUnicode(const char* iconv_name) {
  from_unicode_.assign(65536, 0);
  best_fit_.assign(65536, false);
  const std::vector<Encoded> each = EncodeEach(iconv_name);
  Converter encode(iconv_name, "UTF-16LE");
  for (uint32_t c = 1; c < 65536; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    std::string out;
    if (each.empty() || c == 1) {
      char in[2] = {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
      out = encode.Run(in, 2);
    } else {
      if (each[c].size > 2) continue;
      out = std::string(each[c].bytes, each[c].size);
    }
    if (out.empty() || out.size() > 2) continue;
    auto b0 = static_cast<uint8_t>(out[0]);
    uint16_t code = out.size() == 1 ? b0 : static_cast<uint16_t>(b0 << 8 | static_cast<uint8_t>(out[1]));
    from_unicode_[c] = code;
    auto back = out.size() == 1 ? Single(b0) : Double(b0, static_cast<uint8_t>(out[1]));
    best_fit_[c] = back != static_cast<char16_t>(c);
  }
}

void Table::AddSingle(uint8_t b, char16_t c) {
  if (to_unicode_[b] == kUnmapped && !lead_[b]) to_unicode_[b] = c;
  if (from_unicode_[c] == 0) from_unicode_[c] = b;
}

std::optional<char16_t> Table::Single(uint8_t b) const {
  if (to_unicode_[b] == kUnmapped) return std::nullopt;
  return to_unicode_[b];
}

std::optional<char16_t> Table::Double(uint8_t lead, uint8_t trail) const {
  if (to_unicode_.size() == 256 || !lead_[lead]) return std::nullopt;
  char16_t c = to_unicode_[256 + lead * 256 + trail];
  if (c == kUnmapped) return std::nullopt;
  return c;
}

namespace {
Table Make1252() {
  Table t(1252, "CP1252", {}, u'?');
  // The five bytes 1252 leaves undefined stand for the C1 controls of the same value.
  for (uint8_t b : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) t.AddSingle(b, b);
  return t;
}

Table Make932() {
  Table t(932, "CP932", {{0x81, 0x9F}, {0xE0, 0xFC}}, u'\u30FB');
  // Single bytes the platform's 932 defines beyond iconv's.
  t.AddSingle(0x80, u'\u0080');
  t.AddSingle(0xA0, u'\uF8F0');
  t.AddSingle(0xFD, u'\uF8F1');
  t.AddSingle(0xFE, u'\uF8F2');
  t.AddSingle(0xFF, u'\uF8F3');
  return t;
}
}  // namespace

// A table whose iconv converter is missing (a host without glibc's gconv
// modules) leaves its code page unavailable instead of failing the process.
template <class Make>
std::unique_ptr<const Table> Build(Make make) {
  try {
    return std::make_unique<const Table>(make());
  } catch (const std::exception&) {
    return nullptr;
  }
}

const Table* TableFor(UINT code_page) {
  switch (code_page) {
    case 1252: {
      static const auto table = Build(Make1252);
      return table.get();
    }
    case 932: {
      static const auto table = Build(Make932);
      return table.get();
    }
    case 437: {
      static const auto table = Build([] { return Table(437, "CP437", {}, u'?'); });
      return table.get();
    }
    default:
      return nullptr;
  }
}

}  // namespace plat::cp
