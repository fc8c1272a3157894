// MultiByteToWideChar and WideCharToMultiByte: argument checks, the size
// protocol (a zero destination length asks for the length needed; a short
// destination gets what fits and the call fails with
// ERROR_INSUFFICIENT_BUFFER), and the conversions by code page table or UTF-8.
#include <plat/codepage.h>
#include <plat/error.h>

#include <algorithm>
#include <climits>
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
  while (!src.empty()) {
    plat::utf8::Decoded d = plat::utf8::DecodeOne(src);
    out.invalid |= !d.valid;
    plat::utf8::Append(out.text, d.code);
    src.remove_prefix(d.length);
  }
  return out;
}

// A lead byte with a byte that cannot be a trail byte is an invalid lead on its
// own, and the next byte is read afresh (so a NUL or a quote is never eaten);
// a lead and trail pair the code page leaves unassigned is one invalid character.
Decoded DecodeTable(const Table& table, std::string_view src) {
  Decoded out;
  size_t i = 0;
  while (i < src.size()) {
    auto b = static_cast<uint8_t>(src[i]);
    std::optional<char16_t> c;
    size_t length = 1;
    if (!table.IsLead(b)) {
      c = table.Single(b);
    } else if (i + 1 < src.size() && table.IsTrail(static_cast<uint8_t>(src[i + 1]))) {
      c = table.Double(b, static_cast<uint8_t>(src[i + 1]));
      length = 2;
    }
    out.invalid |= !c;
    out.text += c.value_or(table.unicode_default());
    i += length;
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
std::string DefaultBytes(const Table& table, LPCSTR default_char) {
  if (!default_char || !default_char[0]) return "?";
  if (table.IsLead(static_cast<uint8_t>(default_char[0])) && default_char[1]) return std::string(default_char, 2);
  return std::string(default_char, 1);
}

// A character outside the code page, a surrogate pair included, becomes one
// default character.
Encoded EncodeTable(const Table& table, std::u16string_view src, bool best_fit, const std::string& fallback) {
  Encoded out;
  while (!src.empty()) {
    plat::utf8::Decoded d = plat::utf8::DecodeOne(src);
    std::optional<uint16_t> code;
    if (d.valid && d.code < 0x10000) code = table.Encode(static_cast<char16_t>(d.code), best_fit);
    if (!code) {
      out.bytes += fallback;
      out.used_default = true;
    } else if (*code < 0x100) {
      out.bytes += static_cast<char>(*code);
    } else {
      out.bytes += static_cast<char>(*code >> 8);
      out.bytes += static_cast<char>(*code & 0xFF);
    }
    src.remove_prefix(d.length);
  }
  return out;
}

// Copies a result under the size protocol.
template <class Ch>
int Deliver(const std::basic_string<Ch>& result, Ch* dst, int dst_len) {
  if (result.size() > static_cast<size_t>(INT_MAX)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  int needed = static_cast<int>(result.size());
  if (dst_len == 0) return needed;
  std::copy_n(result.data(), std::min(needed, dst_len), dst);
  if (needed > dst_len) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  return needed;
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
  Decoded out = table ? DecodeTable(*table, in) : DecodeUtf8(in);
  if (out.invalid && (flags & MB_ERR_INVALID_CHARS)) {
    SetLastError(ERROR_NO_UNICODE_TRANSLATION);
    return 0;
  }
  return Deliver(out.text, dst, dst_len);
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
  Encoded out = EncodeTable(*table, Source(src, src_len), !(flags & WC_NO_BEST_FIT_CHARS),
                            DefaultBytes(*table, default_char));
  if (used_default_char) *used_default_char = out.used_default ? TRUE : FALSE;
  return Deliver(out.bytes, dst, dst_len);
}
