// Hex text <-> bytes for the cipher tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vx_test {

// Each pair of digits makes one byte, high digit first, and an unpaired last digit is dropped.
inline std::vector<std::uint8_t> FromHex(std::string_view hex) {
  std::vector<std::uint8_t> out;
  // Setting bit 0x20 folds upper case to lower, so 'A' (0x41) becomes 'a' and gives 10. The input
  // must hold hex digits only.
  auto nibble = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    out.push_back(static_cast<std::uint8_t>(nibble(hex[i]) * 16 + nibble(hex[i + 1])));
  }
  return out;
}

inline std::string ToHex(const std::uint8_t* data, std::size_t length) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < length; ++i) {
    out += kDigits[data[i] >> 4];
    out += kDigits[data[i] & 15];
  }
  return out;
}

inline std::string ToHex(const std::vector<std::uint8_t>& data) { return ToHex(data.data(), data.size()); }

}  // namespace vx_test
