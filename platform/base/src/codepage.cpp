// MultiByteToWideChar and WideCharToMultiByte: argument checks, the size
// protocol (a zero destination length asks for the length needed; a short
// destination gets what fits and the call fails with
// ERROR_INSUFFICIENT_BUFFER), and the conversions by code page table or UTF-8.
#include <plat/codepage.h>
#include <plat/error.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "code_page_table.h"
#include "utf8_codec.h"

#define MB_COMPOSITE 0x00000002
#define MB_USEGLYPHCHARS 0x00000004
#define WC_COMPOSITECHECK 0x00000200
#define WC_DISCARDNS 0x00000010
#define WC_SEPCHARS 0x00000020
#define WC_DEFAULTCHAR 0x00000040

namespace {
using plat::cp::Table;

struct Decoded {
  std::u16string text;
  bool invalid = false;
};

Decoded DecodeUtf8(std::string_view src) {
  Decoded out;
  out.text.reserve(src.size());
  while (!src.empty()) {
    // A stretch of ASCII, most of any text, goes across byte for unit.
    size_t ascii = 0;
    while (ascii < src.size() && static_cast<unsigned char>(src[ascii]) < 0x80) ++ascii;
    out.text.append(src.begin(), src.begin() + static_cast<std::ptrdiff_t>(ascii));
    src.remove_prefix(ascii);
    if (src.empty()) break;
    plat::utf8::Decoded d = plat::utf8::DecodeOne(src);
    out.invalid |= !d.valid;
    plat::utf8::Append(out.text, d.code);
    src.remove_prefix(d.length);
  }
  return out;
}

struct Encoded {
  std::string bytes;
  bool used_default = false;
};

Encoded EncodeUtf8(std::u16string_view src) {
  Encoded out;
  while (!src.empty()) {
    plat::utf8::Decoded d = plat::utf8::DecodeOne(src);
    plat::utf8::Append(out.bytes, d.code);
    src.remove_prefix(d.length);
  }
  return out;
}

// The default character as bytes: the caller's first character (one byte, or a
// lead and trail pair), else '?'.
std::string_view DefaultBytes(const Table& table, LPCSTR default_char) {
  if (!default_char || !default_char[0]) return "?";
  if (table.IsLead(static_cast<uint8_t>(default_char[0])) && default_char[1]) return {default_char, 2};
  return {default_char, 1};
}

// The size protocol for a conversion that writes straight into `dst`: `convert`
// (dst, capacity) fills what fits and returns the whole length. A text whose
// result might not fit an int is measured first, so that a refusal writes
// nothing.
template <class Ch, class Convert>
int ConvertInto(Ch* dst, int dst_len, size_t src_size, size_t most_per_unit, Convert convert) {
  const bool may_overflow = src_size > static_cast<size_t>(INT_MAX) / most_per_unit;
  size_t needed = convert(dst, may_overflow ? 0 : static_cast<size_t>(dst_len));
  if (needed > static_cast<size_t>(INT_MAX)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (may_overflow && dst_len > 0) convert(dst, static_cast<size_t>(dst_len));
  if (dst_len == 0) return static_cast<int>(needed);
  if (needed > static_cast<size_t>(dst_len)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  return static_cast<int>(needed);
}

// A result built whole (the UTF-8 conversions) under the size protocol.
template <class Ch>
int Deliver(const std::basic_string<Ch>& result, Ch* dst, int dst_len) {
  return ConvertInto(dst, dst_len, result.size(), 1, [&](Ch* out, size_t capacity) {
    std::copy_n(result.data(), std::min(result.size(), capacity), out);
    return result.size();
  });
}

template <class In, class Out>
bool BadBuffers(const In* src, int src_len, const Out* dst, int dst_len) {
  if (!src || src_len == 0 || src_len < -1 || dst_len < 0 || (dst_len > 0 && !dst) ||
      (dst && static_cast<const void*>(src) == static_cast<const void*>(dst))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return true;
  }
  return false;
}

template <class Ch>
std::basic_string_view<Ch> Source(const Ch* src, int src_len) {
  if (src_len >= 0) return {src, static_cast<size_t>(src_len)};
  return {src, std::char_traits<Ch>::length(src) + 1};  // the NUL is converted too
}
}  // namespace

extern "C" int MultiByteToWideChar(UINT code_page, DWORD flags, LPCSTR src, int src_len, LPWSTR dst, int dst_len) {
  if (BadBuffers(src, src_len, dst, dst_len)) return 0;
  UINT cp = plat::cp::Resolve(code_page);
  const Table* table = cp == CP_UTF8 ? nullptr : plat::cp::TableFor(cp);
  if (cp != CP_UTF8 && !table) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  DWORD allowed = cp == CP_UTF8 ? MB_ERR_INVALID_CHARS
                                : MB_PRECOMPOSED | MB_COMPOSITE | MB_USEGLYPHCHARS | MB_ERR_INVALID_CHARS;
  if (flags & ~allowed) {
    SetLastError(ERROR_INVALID_FLAGS);
    return 0;
  }
  std::string_view in = Source(src, src_len);
  if (!table) {
    Decoded out = DecodeUtf8(in);
    if (out.invalid && (flags & MB_ERR_INVALID_CHARS)) {
      SetLastError(ERROR_NO_UNICODE_TRANSLATION);
      return 0;
    }
    return Deliver(out.text, dst, dst_len);
  }
  // An invalid sequence that fails the call must leave the destination as it was.
  bool invalid = false;
  if (flags & MB_ERR_INVALID_CHARS) {
    table->Decode(in, nullptr, 0, &invalid);
    if (invalid) {
      SetLastError(ERROR_NO_UNICODE_TRANSLATION);
      return 0;
    }
  }
  return ConvertInto(dst, dst_len, in.size(), 1,
                     [&](char16_t* out, size_t capacity) { return table->Decode(in, out, capacity, &invalid); });
}

extern "C" int WideCharToMultiByte(UINT code_page, DWORD flags, LPCWSTR src, int src_len, LPSTR dst, int dst_len,
                                   LPCSTR default_char, LPBOOL used_default_char) {
  if (BadBuffers(src, src_len, dst, dst_len)) return 0;
  UINT cp = plat::cp::Resolve(code_page);
  if (cp == CP_UTF8) {
    if (default_char || used_default_char) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    if (flags) {
      SetLastError(ERROR_INVALID_FLAGS);
      return 0;
    }
    return Deliver(EncodeUtf8(Source(src, src_len)).bytes, dst, dst_len);
  }
  const Table* table = plat::cp::TableFor(cp);
  if (!table) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (flags & ~DWORD{WC_NO_BEST_FIT_CHARS | WC_COMPOSITECHECK | WC_DISCARDNS | WC_SEPCHARS | WC_DEFAULTCHAR}) {
    SetLastError(ERROR_INVALID_FLAGS);
    return 0;
  }
  const std::u16string_view in = Source(src, src_len);
  const bool best_fit = !(flags & WC_NO_BEST_FIT_CHARS);
  const std::string_view fallback = DefaultBytes(*table, default_char);
  bool used = false;
  const int result = ConvertInto(dst, dst_len, in.size(), 2, [&](char* out, size_t capacity) {
    return table->Encode(in, best_fit, fallback, out, capacity, &used);
  });
  if (used_default_char) *used_default_char = used ? TRUE : FALSE;
  return result;
}
