// Whole texts through a code page table: one pass over the source, writing
// straight into the caller's buffer.
#include "code_page_table.h"

#include <algorithm>

namespace plat::cp {
namespace {

// Writes units or bytes up to the capacity and counts them all.
template <class Ch>
class Output {
 public:
  Output(Ch* dst, size_t capacity) : dst_(dst), capacity_(capacity) {}
  void Put(Ch c) {
    if (length_ < capacity_) dst_[length_] = c;
    ++length_;
  }
  size_t length() const { return length_; }

 private:
  Ch* dst_;
  size_t capacity_;
  size_t length_ = 0;
};

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

size_t Table::Decode(std::string_view src, char16_t* dst, size_t capacity, bool* invalid) const {
  if (to_unicode_.size() == 256) return DecodeSingle(src, dst, capacity, invalid);
  Output<char16_t> out(dst, capacity);
  for (size_t i = 0; i < src.size(); ++i) {
    const auto b = static_cast<uint8_t>(src[i]);
    char16_t c = kUnmapped;
    if (!lead_[b]) {
      c = to_unicode_[b];
    } else if (i + 1 < src.size() && trail_[static_cast<uint8_t>(src[i + 1])]) {
      c = to_unicode_[256 + b * 256 + static_cast<uint8_t>(src[++i])];
    }
    if (c == kUnmapped) {
      *invalid = true;
      c = unicode_default_;
    }
    out.Put(c);
  }
  return out.length();
}

// One unit per byte: the part that fits is looked up straight into `dst`, the
// rest only checked.
size_t Table::DecodeSingle(std::string_view src, char16_t* dst, size_t capacity, bool* invalid) const {
  const char16_t* table = to_unicode_.data();
  const size_t fits = std::min(src.size(), capacity);
  bool unmapped = false;
  for (size_t i = 0; i < fits; ++i) {
    const char16_t c = table[static_cast<uint8_t>(src[i])];
    dst[i] = c;
    unmapped |= c == kUnmapped;
  }
  for (size_t i = fits; i < src.size(); ++i) unmapped |= table[static_cast<uint8_t>(src[i])] == kUnmapped;
  if (unmapped) {
    *invalid = true;
    for (size_t i = 0; i < fits; ++i)
      if (dst[i] == kUnmapped) dst[i] = unicode_default_;
  }
  return src.size();
}

size_t Table::Encode(std::u16string_view src, bool best_fit, std::string_view fallback, char* dst, size_t capacity,
                     bool* used_fallback) const {
  Output<char> out(dst, capacity);
  for (size_t i = 0; i < src.size(); ++i) {
    const char16_t c = src[i];
    uint16_t code = c == 0 ? 0 : from_unicode_[c];  // surrogates are never mapped
    const bool mapped = c == 0 || (code != 0 && (best_fit || !best_fit_[c]));
    if (!mapped) {
      if (IsHighSurrogate(c) && i + 1 < src.size() && IsLowSurrogate(src[i + 1])) ++i;  // one character
      for (char f : fallback) out.Put(f);
      *used_fallback = true;
    } else if (code < 0x100) {
      out.Put(static_cast<char>(code));
    } else {
      out.Put(static_cast<char>(code >> 8));
      out.Put(static_cast<char>(code & 0xFF));
    }
  }
  return out.length();
}

}  // namespace plat::cp
