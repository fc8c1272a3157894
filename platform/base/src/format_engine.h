// The one formatting engine behind wsprintfW, _snwprintf, wsprintfA and
// _snprintf, a template over the character type. Conversions have the
// platform's meaning, not the host C library's:
//   - %s, %c take the formatter's own character type; %hs/%hc take narrow,
//     %ls/%lc/%ws/%wc wide; %S/%C take the other type. A string of the other
//     type is converted through the ANSI code page.
//   - l means 32 bits (LONG), I64/ll 64 bits, I/z/t/j pointer-sized or 64 bits,
//     h 16 bits.
//   - %p prints the pointer as upper-case hex digits, one per nibble.
//   - %n writes nothing (its argument is taken and ignored).
//   - An unknown conversion prints its character.
// The engine stores at most `room` characters and reports how many the whole
// format produces, so callers can tell truncation; callers terminate.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <type_traits>

#include "ansi_text.h"

namespace plat::format {

template <class Ch>
class Sink {
 public:
  Sink(Ch* dst, size_t room) : dst_(dst), room_(dst ? room : 0) {}
  void Put(Ch c) {
    if (stored_ < room_) dst_[stored_++] = c;
    ++total_;
  }
  void Repeat(Ch c, size_t count) {
    size_t n = std::min(count, room_ - stored_);
    std::fill_n(dst_ + stored_, n, c);
    stored_ += n;
    total_ += count;
  }
  template <class It>
  void Append(It first, size_t count) {
    size_t n = std::min(count, room_ - stored_);
    std::copy_n(first, n, dst_ + stored_);
    stored_ += n;
    total_ += count;
  }
  size_t total() const { return total_; }

 private:
  Ch* dst_;
  size_t room_;
  size_t stored_ = 0;
  size_t total_ = 0;
};

enum class Length { kDefault, kShort, kLong, kWide, kLongLong, kPointer };

struct Spec {
  bool left = false;
  bool plus = false;
  bool space = false;
  bool alt = false;
  bool zero = false;
  size_t width = 0;
  int precision = -1;  // -1: none
  Length length = Length::kDefault;
  char16_t conversion = 0;  // the conversion character; 0 when the format ended
};

// va_list wrapped so helpers can share one argument cursor.
struct Args {
  va_list ap;
};

// Narrow for the wide engine and wide for the narrow one.
template <class Ch>
using Other = std::conditional_t<std::is_same_v<Ch, char16_t>, char, char16_t>;

template <class Ch>
class Engine {
 public:
  Engine(Sink<Ch>& out, Args& args) : out_(out), args_(args) {}

  void Run(const Ch* fmt) {
    while (*fmt) {
      if (*fmt != '%') {
        out_.Put(*fmt++);
        continue;
      }
      ++fmt;
      Spec spec;
      fmt = ParseSpec(fmt, spec);
      if (spec.conversion == 0) return;  // the format ends inside a conversion
      Convert(spec);
    }
  }

 private:
  static constexpr size_t kMaxWidth = size_t{1} << 24;

  static size_t ParseNumber(const Ch*& p) {
    size_t n = 0;
    while (*p >= '0' && *p <= '9') n = std::min(n * 10 + static_cast<size_t>(*p++ - '0'), kMaxWidth);
    return n;
  }

  const Ch* ParseSpec(const Ch* p, Spec& spec) {
    for (;; ++p) {
      if (*p == '-') spec.left = true;
      else if (*p == '+') spec.plus = true;
      else if (*p == ' ') spec.space = true;
      else if (*p == '#') spec.alt = true;
      else if (*p == '0') spec.zero = true;
      else break;
    }
    if (*p == '*') {
      ++p;
      int w = va_arg(args_.ap, int);
      if (w < 0) spec.left = true;
      spec.width = std::min(static_cast<size_t>(w < 0 ? -static_cast<int64_t>(w) : w), kMaxWidth);
    } else {
      spec.width = ParseNumber(p);
    }
    if (*p == '.') {
      ++p;
      if (*p == '*') {
        ++p;
        int prec = va_arg(args_.ap, int);
        spec.precision = prec < 0 ? -1 : prec;
      } else {
        spec.precision = static_cast<int>(ParseNumber(p));
      }
    }
    p = ParseLength(p, spec);
    if (*p) spec.conversion = static_cast<char16_t>(static_cast<std::make_unsigned_t<Ch>>(*p++));
    return p;
  }

  static bool Next(const Ch*& p, const char* text) {
    const Ch* q = p;
    for (; *text; ++text, ++q)
      if (*q != *text) return false;
    p = q;
    return true;
  }

  static const Ch* ParseLength(const Ch* p, Spec& spec) {
    if (Next(p, "I64") || Next(p, "ll") || Next(p, "j")) spec.length = Length::kLongLong;
    else if (Next(p, "I32") || Next(p, "l")) spec.length = Length::kLong;
    else if (Next(p, "I") || Next(p, "z") || Next(p, "t")) spec.length = Length::kPointer;
    else if (Next(p, "hh") || Next(p, "h")) spec.length = Length::kShort;
    else if (Next(p, "w")) spec.length = Length::kWide;
    return p;
  }

  void Convert(const Spec& spec) {
    switch (spec.conversion) {
      case 'd': case 'i': return Signed(spec);
      case 'u': return Unsigned(spec, 10, false);
      case 'x': return Unsigned(spec, 16, false);
      case 'X': return Unsigned(spec, 16, true);
      case 'o': return Unsigned(spec, 8, false);
      case 'p': return Pointer(spec);
      case 'c': case 'C': return Character(spec);
      case 's': case 'S': return String(spec);
      case 'e': case 'E': case 'f': case 'F': case 'g': case 'G': case 'a': case 'A': return Floating(spec);
      case 'n': (void)va_arg(args_.ap, void*); return;
      default: out_.Put(static_cast<Ch>(spec.conversion)); return;
    }
  }

  // Whether a %c/%s conversion takes the formatter's own character type.
  static bool TakesOwnType(const Spec& spec) {
    bool wide_own = std::is_same_v<Ch, char16_t>;
    bool upper = spec.conversion == 'C' || spec.conversion == 'S';
    if (spec.length == Length::kShort) return !wide_own;
    if (spec.length == Length::kLong || spec.length == Length::kWide) return wide_own;
    return !upper;
  }

  // ---- integers ----
  void Signed(const Spec& spec) {
    int64_t v;
    switch (spec.length) {
      case Length::kShort: v = static_cast<int16_t>(va_arg(args_.ap, int)); break;
      case Length::kLongLong: v = va_arg(args_.ap, long long); break;
      case Length::kPointer: v = va_arg(args_.ap, intptr_t); break;
      default: v = va_arg(args_.ap, int); break;
    }
    uint64_t magnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    char sign = v < 0 ? '-' : spec.plus ? '+' : spec.space ? ' ' : 0;
    Integer(spec, magnitude, 10, false, sign);
  }

  void Unsigned(const Spec& spec, unsigned base, bool upper) {
    uint64_t v;
    switch (spec.length) {
      case Length::kShort: v = static_cast<uint16_t>(va_arg(args_.ap, unsigned)); break;
      case Length::kLongLong: v = va_arg(args_.ap, unsigned long long); break;
      case Length::kPointer: v = va_arg(args_.ap, uintptr_t); break;
      default: v = va_arg(args_.ap, unsigned); break;
    }
    Integer(spec, v, base, upper, 0);
  }

  void Pointer(Spec spec) {
    uintptr_t v = reinterpret_cast<uintptr_t>(va_arg(args_.ap, void*));
    spec.precision = static_cast<int>(2 * sizeof(void*));
    Integer(spec, v, 16, true, 0);
  }

  void Integer(const Spec& spec, uint64_t v, unsigned base, bool upper, char sign) {
    char digits[24];
    size_t n = 0;
    const char* set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    for (uint64_t rest = v; rest; rest /= base) digits[n++] = set[rest % base];
    size_t min_digits = spec.precision < 0 ? 1 : static_cast<size_t>(spec.precision);
    char prefix[3] = {};
    size_t prefix_len = 0;
    if (sign) prefix[prefix_len++] = sign;
    if (spec.alt && v != 0 && base == 16) {
      prefix[prefix_len++] = '0';
      prefix[prefix_len++] = upper ? 'X' : 'x';
    }
    if (spec.alt && base == 8 && n >= min_digits) min_digits = n + 1;
    size_t zeros = min_digits > n ? min_digits - n : 0;
    size_t body = prefix_len + zeros + n;
    if (spec.zero && !spec.left && spec.precision < 0 && spec.width > body) {
      zeros += spec.width - body;
      body = spec.width;
    }
    size_t pad = spec.width > body ? spec.width - body : 0;
    if (!spec.left) out_.Repeat(' ', pad);
    out_.Append(prefix, prefix_len);
    out_.Repeat('0', zeros);
    while (n) out_.Put(static_cast<Ch>(digits[--n]));
    if (spec.left) out_.Repeat(' ', pad);
  }

  // ---- characters and strings ----
  void Character(const Spec& spec) {
    std::basic_string<Ch> text;
    if (TakesOwnType(spec)) {
      text.assign(1, static_cast<Ch>(va_arg(args_.ap, int)));
    } else {
      Other<Ch> c[2] = {static_cast<Other<Ch>>(va_arg(args_.ap, int)), 0};
      text = detail::Transcode(c, 1);
      if (c[0] == 0) text.assign(1, Ch{0});
    }
    Padded(spec, text.data(), text.size());
  }

  void String(const Spec& spec) {
    size_t limit = spec.precision < 0 ? SIZE_MAX : static_cast<size_t>(spec.precision);
    if (TakesOwnType(spec)) {
      const Ch* s = va_arg(args_.ap, const Ch*);
      if (!s) return Null(spec, limit);
      size_t n = 0;
      while (n < limit && s[n]) ++n;
      return Padded(spec, s, n);
    }
    const Other<Ch>* s = va_arg(args_.ap, const Other<Ch>*);
    if (!s) return Null(spec, limit);
    std::basic_string<Ch> text = detail::Transcode(s, limit);
    Padded(spec, text.data(), text.size());
  }

  void Null(const Spec& spec, size_t limit) {
    static constexpr char kNull[] = "(null)";
    Padded(spec, kNull, std::min(limit, sizeof(kNull) - 1));
  }

  template <class In>
  void Padded(const Spec& spec, const In* text, size_t n) {
    size_t pad = spec.width > n ? spec.width - n : 0;
    if (!spec.left) out_.Repeat(spec.zero ? '0' : ' ', pad);
    out_.Append(text, n);
    if (spec.left) out_.Repeat(' ', pad);
  }

  // ---- floating point: the host's digits, the platform's flags ----
  void Floating(const Spec& spec) {
    double v = va_arg(args_.ap, double);
    char fmt[16];
    char* f = fmt;
    *f++ = '%';
    if (spec.left) *f++ = '-';
    if (spec.plus) *f++ = '+';
    if (spec.space) *f++ = ' ';
    if (spec.alt) *f++ = '#';
    if (spec.zero) *f++ = '0';
    *f++ = '*';
    *f++ = '.';
    *f++ = '*';
    *f++ = static_cast<char>(spec.conversion);
    *f = 0;
    int width = static_cast<int>(spec.width);
    int precision = spec.precision < 0 ? 6 : std::min(spec.precision, 400);
    int len = std::snprintf(nullptr, 0, fmt, width, precision, v);
    if (len <= 0) return;
    std::string text(static_cast<size_t>(len) + 1, '\0');
    std::snprintf(text.data(), text.size(), fmt, width, precision, v);
    out_.Append(text.data(), static_cast<size_t>(len));
  }

  Sink<Ch>& out_;
  Args& args_;
};

// Formats `fmt` into at most `room` characters of `dst` (not terminated) and
// returns the length of the whole output.
template <class Ch>
size_t Format(Ch* dst, size_t room, const Ch* fmt, va_list ap) {
  Sink<Ch> out(dst, room);
  Args args;
  va_copy(args.ap, ap);
  Engine<Ch>(out, args).Run(fmt);
  va_end(args.ap);
  return out.total();
}

}  // namespace plat::format
