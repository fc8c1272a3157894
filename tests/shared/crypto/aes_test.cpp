/*
 * Checks the AES block cipher, the 256-bit key schedule and CBC mode against published vectors.
 * One key object serves both directions: AesSetKey prepares it for encryption and AesInvertKey
 * turns it in place into the decryption form, so the round trips encrypt first and invert
 * afterwards. The CBC calls rewrite the data in place and keep their chaining block in a buffer
 * the caller owns.
 */
#include <gtest/gtest.h>

#include <vx/aes.h>

#include "hex.h"

namespace {

using vx_test::FromHex;
using vx_test::ToHex;

// FIPS 197, Appendix C: one block with 128-, 192- and 256-bit keys.
TEST(Aes, Fips197ExampleVectorsBothWays) {
  struct Case {
    const char* key;
    const char* cipher;
  } const cases[] = {
      {"000102030405060708090a0b0c0d0e0f", "69c4e0d86a7b0430d8cdb78070b4c55a"},
      {"000102030405060708090a0b0c0d0e0f1011121314151617", "dda97ca4864cdfe06eaf70a0ec0d7191"},
      {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f", "8ea2b7ca516745bfeafc49904b496089"},
  };
  const auto plain = FromHex("00112233445566778899aabbccddeeff");
  for (const auto& c : cases) {
    const auto key_bytes = FromHex(c.key);
    vx::AesKey key;
    ASSERT_TRUE(vx::AesSetKey(key, key_bytes.data(), key_bytes.size()));
    std::uint8_t block[16];
    vx::AesEncryptBlock(key, plain.data(), block);
    EXPECT_EQ(ToHex(block, 16), c.cipher) << key_bytes.size() * 8 << "-bit key";
    vx::AesInvertKey(key);
    // Input and output are the same block, so this also checks that decryption works in place.
    vx::AesDecryptBlock(key, block, block);
    EXPECT_EQ(ToHex(block, 16), ToHex(plain)) << key_bytes.size() * 8 << "-bit key";
  }
}

// FIPS 197, Appendix A.3: the last words of the expanded 256-bit key.
TEST(Aes, Fips197KeyExpansion256) {
  const auto key_bytes = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
  vx::AesKey key;
  ASSERT_TRUE(vx::AesSetKey(key, key_bytes.data(), key_bytes.size()));
  EXPECT_EQ(key.rounds, 14);
  // Words 0 to 7 are the 32-byte key itself, so word 8 is the first derived one. 14 rounds need 15
  // round keys of 4 words, which makes word 59 the last.
  EXPECT_EQ(key.words[8], 0x9ba35411u);
  EXPECT_EQ(key.words[59], 0x706c631eu);
}

TEST(Aes, KeyLengthsOtherThan16_24_32AreRefused) {
  std::uint8_t bytes[33] = {};
  vx::AesKey key;
  for (std::size_t length : {0u, 15u, 20u, 31u, 33u}) EXPECT_FALSE(vx::AesSetKey(key, bytes, length)) << length;
}

// SP 800-38A, F.2.5 and F.2.6: CBC-AES256, four blocks.
TEST(Aes, Sp80038aCbcAes256BothWays) {
  const auto key_bytes = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
  const auto iv = FromHex("000102030405060708090a0b0c0d0e0f");
  const auto plain = FromHex(
      "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
      "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
  const std::string cipher =
      "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
      "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b";
  vx::AesKey key;
  ASSERT_TRUE(vx::AesSetKey(key, key_bytes.data(), key_bytes.size()));
  auto data = plain;
  std::uint8_t chain[16];
  std::copy(iv.begin(), iv.end(), chain);
  vx::AesCbcEncryptBlocks(key, chain, data.data(), 4);
  EXPECT_EQ(ToHex(data), cipher);

  vx::AesInvertKey(key);
  // Decryption has to start from the IV again, and chain served the encryption as its working
  // buffer.
  std::copy(iv.begin(), iv.end(), chain);
  // Two calls of two blocks: the chaining value carries over.
  vx::AesCbcDecryptBlocks(key, chain, data.data(), 2);
  // Byte 32 starts the third block, which CBC combines with the second cipher block. If the first
  // call did not leave that block in chain, the third block would come back garbled.
  vx::AesCbcDecryptBlocks(key, chain, data.data() + 32, 2);
  EXPECT_EQ(ToHex(data), ToHex(plain));
}

}  // namespace
