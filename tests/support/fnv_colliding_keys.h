// Keys that all share one 32-bit FNV-1a hash of their UTF-16 units, made as
// anyone can make them: from the hash's start state a birthday search finds
// two different blocks of four letters or digits that lead to one state,
// then two more blocks from that state, and so on. A key takes one block of
// each pair, so `pairs` pairs give 2^pairs keys of 4 * pairs units. A table
// placing keys by that hash puts all of them in one chain. Shared by the
// tests and the benchmark of the settings text's index, with a settings text
// that carries such keys in a section of its own.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vx_test {

inline constexpr uint32_t kFnvStart = 2166136261u;

inline uint32_t Fnv1a(const std::u16string& units, uint32_t state = kFnvStart) {
  for (const char16_t unit : units) state = (state ^ unit) * 16777619u;
  return state;
}

// Block `n` of a fixed pseudo-random series of four letters or digits; the
// series is scrambled because blocks taken in counting order share their
// hash only after about a million tries.
inline std::u16string FnvBlock(uint64_t n) {
  static constexpr char16_t kDigits[] = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  uint64_t bits = (n + 1) * 0x9E3779B97F4A7C15ull;
  bits = (bits ^ (bits >> 31)) * 0xBF58476D1CE4E5B9ull;
  bits ^= bits >> 29;
  std::u16string block(4, u'0');
  for (char16_t& unit : block) {
    unit = kDigits[bits % 62];
    bits /= 62;
  }
  return block;
}

// Two different blocks that take `state` to one state (about 2^16 tries).
inline std::pair<std::u16string, std::u16string> FnvCollidingBlocks(uint32_t state) {
  std::unordered_map<uint32_t, uint64_t> seen;
  for (uint64_t n = 0;; ++n) {
    const std::u16string block = FnvBlock(n);
    const auto [at, fresh] = seen.emplace(Fnv1a(block, state), n);
    if (!fresh && FnvBlock(at->second) != block) return {FnvBlock(at->second), block};
  }
}

// 2^pairs different keys of one FNV-1a hash, always the same ones in the
// same order.
inline std::vector<std::u16string> FnvCollidingKeys(int pairs) {
  std::vector<std::u16string> keys{u""};
  uint32_t state = kFnvStart;
  for (int i = 0; i < pairs; ++i) {
    const auto [a, b] = FnvCollidingBlocks(state);
    state = Fnv1a(a, state);
    std::vector<std::u16string> longer;
    longer.reserve(keys.size() * 2);
    for (const std::u16string& key : keys) {
      longer.push_back(key + a);
      longer.push_back(key + b);
    }
    keys.swap(longer);
  }
  return keys;
}

// The settings text with a section of `keys` (letters and digits, each set
// to 1) added at its end.
inline std::string WithKeySection(std::string text, const std::vector<std::u16string>& keys) {
  if (!text.empty() && text.back() != '\n') text += "\r\n";
  text += "[ImportedNotes]\r\n";
  for (const std::u16string& key : keys) text += std::string(key.begin(), key.end()) + "=1\r\n";
  return text;
}

}  // namespace vx_test
