// The AES tables, computed at compile time from their definitions in FIPS 197:
// the S-box (5.1.1: multiplicative inverse in GF(2^8), then the affine
// transformation), its inverse (5.3.2), and the round tables that fold
// SubBytes/ShiftRows/MixColumns (and their inverses) into four look-ups per
// column.
#pragma once

#include <array>
#include <cstdint>

namespace vx::aes_tables {

constexpr std::uint8_t XTime(std::uint8_t b) {
  return static_cast<std::uint8_t>((b << 1) ^ ((b & 0x80) ? 0x1b : 0));
}

// Multiplication in GF(2^8) modulo x^8 + x^4 + x^3 + x + 1 (FIPS 197, 4.2).
constexpr std::uint8_t Mul(std::uint8_t a, std::uint8_t b) {
  std::uint8_t product = 0;
  while (b) {
    if (b & 1) product ^= a;
    a = XTime(a);
    b >>= 1;
  }
  return product;
}

// The powers of {03}, which generates the 255 non-zero elements, and their
// logarithms: power[i] = {03}^i for i < 255, log[power[i]] = i.
struct Powers {
  std::array<std::uint8_t, 256> power{};
  std::array<std::uint8_t, 256> log{};
};

constexpr Powers MakePowers() {
  Powers p;
  std::uint8_t x = 1;
  for (int i = 0; i < 255; ++i) {
    p.power[i] = x;
    p.log[x] = static_cast<std::uint8_t>(i);
    x = static_cast<std::uint8_t>(x ^ XTime(x));  // x times {03}
  }
  return p;
}

constexpr Powers kPowers = MakePowers();

// The multiplicative inverse, {03}^(255 - log a) (and 0 for 0): a table walk
// rather than a^254 by repeated multiplication, so the tables stay within
// every compiler's limit on compile-time steps.
constexpr std::uint8_t Inverse(std::uint8_t a) {
  return a ? kPowers.power[(255 - kPowers.log[a]) % 255] : 0;
}

constexpr std::uint8_t Rotl8(std::uint8_t b, int n) {
  return static_cast<std::uint8_t>((b << n) | (b >> (8 - n)));
}

constexpr std::array<std::uint8_t, 256> MakeSBox() {
  std::array<std::uint8_t, 256> box{};
  for (int x = 0; x < 256; ++x) {
    const std::uint8_t b = Inverse(static_cast<std::uint8_t>(x));
    box[x] = static_cast<std::uint8_t>(b ^ Rotl8(b, 1) ^ Rotl8(b, 2) ^ Rotl8(b, 3) ^ Rotl8(b, 4) ^ 0x63);
  }
  return box;
}

constexpr std::array<std::uint8_t, 256> kSBox = MakeSBox();

constexpr std::array<std::uint8_t, 256> MakeInvSBox() {
  std::array<std::uint8_t, 256> box{};
  for (int x = 0; x < 256; ++x) box[kSBox[x]] = static_cast<std::uint8_t>(x);
  return box;
}

constexpr std::array<std::uint8_t, 256> kInvSBox = MakeInvSBox();

// Spot checks against the printed S-box (FIPS 197, Figure 7) and its inverse.
static_assert(kSBox[0x00] == 0x63 && kSBox[0x01] == 0x7c && kSBox[0x53] == 0xed && kSBox[0xff] == 0x16);
static_assert(kInvSBox[0x00] == 0x52 && kInvSBox[0xed] == 0x53);

constexpr std::uint32_t Word(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) {
  return (std::uint32_t{b0} << 24) | (std::uint32_t{b1} << 16) | (std::uint32_t{b2} << 8) | b3;
}

constexpr std::uint32_t Rotr32(std::uint32_t w, int n) { return (w >> n) | (w << (32 - n)); }

// Te[0][x] is the MixColumns column {2,1,1,3} times S[x]; Te[k] is Te[0]
// rotated right by 8k bits.
constexpr std::array<std::array<std::uint32_t, 256>, 4> MakeEncryptTables() {
  std::array<std::array<std::uint32_t, 256>, 4> t{};
  for (int x = 0; x < 256; ++x) {
    const std::uint8_t s = kSBox[x];
    t[0][x] = Word(Mul(s, 2), s, s, Mul(s, 3));
    for (int k = 1; k < 4; ++k) t[k][x] = Rotr32(t[0][x], 8 * k);
  }
  return t;
}

// Td[0][x] is the InvMixColumns column {14,9,13,11} times InvS[x].
constexpr std::array<std::array<std::uint32_t, 256>, 4> MakeDecryptTables() {
  std::array<std::array<std::uint32_t, 256>, 4> t{};
  for (int x = 0; x < 256; ++x) {
    const std::uint8_t s = kInvSBox[x];
    t[0][x] = Word(Mul(s, 14), Mul(s, 9), Mul(s, 13), Mul(s, 11));
    for (int k = 1; k < 4; ++k) t[k][x] = Rotr32(t[0][x], 8 * k);
  }
  return t;
}

inline constexpr auto kTe = MakeEncryptTables();
inline constexpr auto kTd = MakeDecryptTables();

}  // namespace vx::aes_tables
