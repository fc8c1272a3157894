// The byte <-> UTF-16 tables of the single- and double-byte code pages (1252,
// 437, 932), built once per process from glibc iconv. A mapping iconv gives
// only from Unicode to the code page (U+00A5 to 0x5C in 932, say) is kept as a
// best fit: used unless the caller asks for WC_NO_BEST_FIT_CHARS.
#pragma once

#include <bitset>
#include <initializer_list>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <plat/types.h>

namespace plat::cp {

class Table {
 public:
  // `lead_bytes` lists the code page's lead byte ranges as (first, last)
  // pairs; a single-byte code page has none.
  Table(UINT id, const char* iconv_name, std::initializer_list<std::pair<uint8_t, uint8_t>> lead_bytes,
        char16_t unicode_default);

  UINT id() const { return id_; }
  bool IsLead(uint8_t b) const { return lead_[b]; }
  // Whether `b` can follow a lead byte in some character of the code page.
  bool IsTrail(uint8_t b) const { return trail_[b]; }
  std::optional<char16_t> Single(uint8_t b) const;
  std::optional<char16_t> Double(uint8_t lead, uint8_t trail) const;
  // What an unmappable byte sequence decodes to.
  char16_t unicode_default() const { return unicode_default_; }

  // Whole-text conversions. Each converts all of `src`, writes the first
  // `capacity` units or bytes of the result to `dst` and returns the length of
  // the whole result, so one call both measures and fills.
  //
  // A lead byte with a byte that cannot be a trail byte is an invalid lead on
  // its own and the next byte is read afresh (a NUL or a quote is never
  // eaten); a lead and trail pair the code page leaves unassigned is one
  // invalid character. Either sets *invalid and decodes as unicode_default().
  size_t Decode(std::string_view src, char16_t* dst, size_t capacity, bool* invalid) const;
  // A character outside the code page, a surrogate pair included, becomes
  // `fallback` (one character's bytes) and sets *used_fallback.
  size_t Encode(std::u16string_view src, bool best_fit, std::string_view fallback, char* dst, size_t capacity,
                bool* used_fallback) const;

  // Adds a mapping both ways (the code page's own entries iconv lacks).
  void AddSingle(uint8_t b, char16_t c);

 private:
  static constexpr char16_t kUnmapped = 0xFFFF;  // a noncharacter: no code page maps it

  size_t DecodeSingle(std::string_view src, char16_t* dst, size_t capacity, bool* invalid) const;
  void LoadToUnicode(const char* iconv_name);
  void LoadFromUnicode(const char* iconv_name);

  UINT id_;
  char16_t unicode_default_;
  std::bitset<256> lead_;
  std::bitset<256> trail_;
  std::vector<char16_t> to_unicode_;  // [byte] then, for double-byte pages, [256 + lead * 256 + trail]
  std::vector<uint16_t> from_unicode_;  // 0: unmapped (U+0000 is always byte 0)
  std::vector<bool> best_fit_;
};

// The table of a code page (CP_ACP and CP_OEMCP already resolved), or null
// when the platform does not have it.
const Table* TableFor(UINT code_page);

// CP_ACP and CP_OEMCP as the process's code pages; other values unchanged.
UINT Resolve(UINT code_page);

}  // namespace plat::cp
