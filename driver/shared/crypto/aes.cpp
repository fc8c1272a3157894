// AES block cipher (FIPS 197), table-driven: each round of a column is four
// table look-ups and a round-key word. Decryption uses the equivalent inverse
// cipher, whose schedule AesInvertKey prepares.
#include <vx/aes.h>

#include "aes_tables.h"
#include "big_endian.h"

namespace vx {
namespace {

using crypto::LoadBe32;
using crypto::StoreBe32;

using aes_tables::kInvSBox;
using aes_tables::kSBox;
using aes_tables::kTd;
using aes_tables::kTe;

// Expands a key into round-key words, transforms 16-byte blocks as four big-endian column words,
// and chains whole blocks in CBC mode in place. AesSetKey comes first; encryption uses its
// schedule directly, while decryption needs that schedule passed through AesInvertKey exactly
// once. An inverted key no longer serves for encryption. Padding is left to the caller.
std::uint32_t SubWord(std::uint32_t w) {
  return aes_tables::Word(kSBox[w >> 24], kSBox[(w >> 16) & 0xff], kSBox[(w >> 8) & 0xff], kSBox[w & 0xff]);
}

// Multiplies one column by the inverse MixColumns matrix in GF(2^8); each result byte uses the
// factors 14, 11, 13 and 9, rotated by one position per row.
std::uint32_t InvMixColumn(std::uint32_t w) {
  using aes_tables::Mul;
  const std::uint8_t a[4] = {static_cast<std::uint8_t>(w >> 24), static_cast<std::uint8_t>(w >> 16),
                             static_cast<std::uint8_t>(w >> 8), static_cast<std::uint8_t>(w)};
  std::uint8_t r[4];
  for (int i = 0; i < 4; ++i) {
    r[i] = Mul(a[i], 14) ^ Mul(a[(i + 1) % 4], 11) ^ Mul(a[(i + 2) % 4], 13) ^ Mul(a[(i + 3) % 4], 9);
  }
  return aes_tables::Word(r[0], r[1], r[2], r[3]);
}

// Index 0 is the most significant byte: Byte(0x11223344, 1) is 0x22.
std::uint8_t Byte(std::uint32_t w, int index) { return static_cast<std::uint8_t>(w >> (24 - 8 * index)); }

}  // namespace

bool AesSetKey(AesKey& key, const std::uint8_t* bytes, std::size_t length) {
  if (length != 16 && length != 24 && length != 32) return false;
  const int nk = static_cast<int>(length / 4);
  // A 16-byte key gives nk 4, 10 rounds and 44 words; a 32-byte key gives nk 8, 14 rounds and 60
  // words.
  key.rounds = nk + 6;
  const int total = 4 * (key.rounds + 1);
  std::uint32_t rcon = 0x01000000;
  for (int i = 0; i < nk; ++i) key.words[i] = LoadBe32(bytes + 4 * i);
  for (int i = nk; i < total; ++i) {
    std::uint32_t temp = key.words[i - 1];
    if (i % nk == 0) {
      // Rotating right by 24 is rotating left by 8: 0x11223344 becomes 0x22334411 before
      // substitution.
      temp = SubWord(aes_tables::Rotr32(temp, 24)) ^ rcon;
      rcon = std::uint32_t{aes_tables::XTime(static_cast<std::uint8_t>(rcon >> 24))} << 24;
    } else if (nk > 6 && i % nk == 4) {
      temp = SubWord(temp);
    }
    key.words[i] = key.words[i - nk] ^ temp;
  }
  return true;
}

void AesInvertKey(AesKey& key) {
  // Reverses the order of the round keys but keeps the four words inside each. With 10 rounds,
  // words 0-3 trade with 40-43, and the middle key at 20 stays.
  for (int lo = 0, hi = 4 * key.rounds; lo < hi; lo += 4, hi -= 4) {
    for (int k = 0; k < 4; ++k) {
      const std::uint32_t t = key.words[lo + k];
      key.words[lo + k] = key.words[hi + k];
      key.words[hi + k] = t;
    }
  }
  // The first and last round keys are skipped because they are applied outside the rounds that mix
  // columns.
  for (int i = 4; i < 4 * key.rounds; ++i) key.words[i] = InvMixColumn(key.words[i]);
}

void AesEncryptBlock(const AesKey& key, const std::uint8_t in[16], std::uint8_t out[16]) {
  const std::uint32_t* rk = key.words;
  std::uint32_t s[4], t[4];
  // All input is loaded before any output is stored, so in and out may be the same buffer, as the
  // CBC functions require.
  for (int c = 0; c < 4; ++c) s[c] = LoadBe32(in + 4 * c) ^ rk[c];
  for (int round = 1; round < key.rounds; ++round) {
    rk += 4;
    for (int c = 0; c < 4; ++c) {
      // The column offsets 1, 2 and 3 perform ShiftRows; t is separate because every new column
      // still reads old ones.
      t[c] = kTe[0][Byte(s[c], 0)] ^ kTe[1][Byte(s[(c + 1) % 4], 1)] ^ kTe[2][Byte(s[(c + 2) % 4], 2)] ^
             kTe[3][Byte(s[(c + 3) % 4], 3)] ^ rk[c];
    }
    for (int c = 0; c < 4; ++c) s[c] = t[c];
  }
  rk += 4;
  // The last round has no MixColumns, hence the plain S-box in place of the tables.
  for (int c = 0; c < 4; ++c) {
    const std::uint32_t w = aes_tables::Word(kSBox[Byte(s[c], 0)], kSBox[Byte(s[(c + 1) % 4], 1)],
                                             kSBox[Byte(s[(c + 2) % 4], 2)], kSBox[Byte(s[(c + 3) % 4], 3)]);
    StoreBe32(out + 4 * c, w ^ rk[c]);
  }
}

void AesDecryptBlock(const AesKey& key, const std::uint8_t in[16], std::uint8_t out[16]) {
  const std::uint32_t* rk = key.words;
  std::uint32_t s[4], t[4];
  for (int c = 0; c < 4; ++c) s[c] = LoadBe32(in + 4 * c) ^ rk[c];
  for (int round = 1; round < key.rounds; ++round) {
    rk += 4;
    for (int c = 0; c < 4; ++c) {
      // Offsets 3, 2 and 1 shift the rows back, opposite to encryption.
      t[c] = kTd[0][Byte(s[c], 0)] ^ kTd[1][Byte(s[(c + 3) % 4], 1)] ^ kTd[2][Byte(s[(c + 2) % 4], 2)] ^
             kTd[3][Byte(s[(c + 1) % 4], 3)] ^ rk[c];
    }
    for (int c = 0; c < 4; ++c) s[c] = t[c];
  }
  rk += 4;
  for (int c = 0; c < 4; ++c) {
    const std::uint32_t w = aes_tables::Word(kInvSBox[Byte(s[c], 0)], kInvSBox[Byte(s[(c + 3) % 4], 1)],
                                             kInvSBox[Byte(s[(c + 2) % 4], 2)], kInvSBox[Byte(s[(c + 1) % 4], 3)]);
    StoreBe32(out + 4 * c, w ^ rk[c]);
  }
}

// The iv ends as the last ciphertext block, so a later call can continue the same chain; zero
// blocks leave it unchanged.
void AesCbcEncryptBlocks(const AesKey& key, std::uint8_t iv[16], std::uint8_t* data, std::size_t blocks) {
  for (std::size_t b = 0; b < blocks; ++b, data += kAesBlockSize) {
    for (std::size_t i = 0; i < kAesBlockSize; ++i) data[i] ^= iv[i];
    AesEncryptBlock(key, data, data);
    for (std::size_t i = 0; i < kAesBlockSize; ++i) iv[i] = data[i];
  }
}

void AesCbcDecryptBlocks(const AesKey& inverted_key, std::uint8_t iv[16], std::uint8_t* data,
                         std::size_t blocks) {
  std::uint8_t cipher[kAesBlockSize];
  for (std::size_t b = 0; b < blocks; ++b, data += kAesBlockSize) {
    // Decryption overwrites the ciphertext in place, yet the next block needs it as its chaining
    // value, so it is saved first.
    for (std::size_t i = 0; i < kAesBlockSize; ++i) cipher[i] = data[i];
    AesDecryptBlock(inverted_key, data, data);
    for (std::size_t i = 0; i < kAesBlockSize; ++i) {
      data[i] ^= iv[i];
      iv[i] = cipher[i];
    }
  }
}

}  // namespace vx
