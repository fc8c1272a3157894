// Little-endian puts into, and bounded gets from, a file image.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace vpdc {

inline void PutU32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  if (b.size() < at + 4) b.resize(at + 4);
  for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

inline void PutBytes(std::vector<uint8_t>& b, size_t at, const void* data, size_t size) {
  if (b.size() < at + size) b.resize(at + size);
  if (size > 0) std::memcpy(b.data() + at, data, size);
}

inline uint32_t GetU32(const std::vector<uint8_t>& b, uint64_t at) {
  if (at + 4 > b.size()) return 0;
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

// An 8-bit text at `at` up to its NUL, at most `limit` bytes; bytes past the
// end of the image end the text. `terminated` says whether a NUL was met.
inline std::string GetText(const std::vector<uint8_t>& b, uint64_t at, size_t limit, bool* terminated = nullptr) {
  std::string out;
  if (terminated) *terminated = true;
  for (uint64_t i = at; i < b.size() && b[i] != 0; ++i) {
    if (out.size() == limit) {
      if (terminated) *terminated = false;
      break;
    }
    out += char(b[i]);
  }
  return out;
}

inline std::u16string GetWide(const std::vector<uint8_t>& b, uint64_t at, size_t limit) {
  std::u16string out;
  for (uint64_t i = at; i + 2 <= b.size() && out.size() < limit; i += 2) {
    char16_t u = char16_t(b[i] | b[i + 1] << 8);
    if (u == 0) break;
    out += u;
  }
  return out;
}

}  // namespace vpdc
