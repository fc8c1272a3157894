// AES (FIPS 197) with 128-, 192- and 256-bit keys, and the cipher block
// chaining loops of SP 800-38A. Blocks are loaded as big-endian 32-bit words.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vx {

inline constexpr std::size_t kAesBlockSize = 16;

// An expanded key: 4 x (rounds + 1) round-key words. After AesInvertKey it is
// the schedule of the equivalent inverse cipher (FIPS 197, 5.3.5).
struct AesKey {
  std::uint32_t words[60];
  int rounds;
};

// Key expansion (FIPS 197, 5.2); false for a key length other than 16, 24, 32.
bool AesSetKey(AesKey& key, const std::uint8_t* bytes, std::size_t length);
// Turns an encryption schedule into a decryption schedule: rounds in reverse
// order, InvMixColumns applied to the inner round keys.
void AesInvertKey(AesKey& key);

void AesEncryptBlock(const AesKey& key, const std::uint8_t in[16], std::uint8_t out[16]);
// `key` must have been passed through AesInvertKey.
void AesDecryptBlock(const AesKey& key, const std::uint8_t in[16], std::uint8_t out[16]);

// CBC over `blocks` whole blocks in place; `iv` is updated to the last
// ciphertext block so that calls can be chained.
void AesCbcEncryptBlocks(const AesKey& key, std::uint8_t iv[16], std::uint8_t* data, std::size_t blocks);
void AesCbcDecryptBlocks(const AesKey& inverted_key, std::uint8_t iv[16], std::uint8_t* data,
                         std::size_t blocks);

}  // namespace vx
