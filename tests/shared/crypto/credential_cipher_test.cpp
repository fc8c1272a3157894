/*
 * Exercises the DES and AES buffer ciphers that work in place on credential bytes, along with the
 * choice of the AES key material. The encrypt calls take the text length and the buffer capacity
 * apart, because padding makes the result longer than the text, and they return the new length or
 * 0 when they refuse. The decrypt calls return the text length, or an empty result for bytes they
 * cannot accept. Keys come from state shared by the whole process, which the last test resets to
 * see the refusal.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include <vx/credential_cipher.h>

#include "hex.h"
#include "key_fixture.h"

namespace {

using vx_test::KeyText;
using vx_test::ToHex;

using CredentialCipher = vx_test::CredentialKeysTest;

// 64 is already a multiple of 8, yet padding still adds a whole block, giving 72. Decryption then
// has room to put the terminator at index 64, right behind the text.
TEST_F(CredentialCipher, Des64BytesPadTo72AndTheTerminatorLandsAt64) {
  std::vector<std::uint8_t> data(72);
  for (int i = 0; i < 64; ++i) data[i] = static_cast<std::uint8_t>('a' + i % 26);
  const auto plain = std::vector<std::uint8_t>(data.begin(), data.begin() + 64);
  ASSERT_EQ(vx::DesEncryptBuffer(data.data(), 64, data.size(), true, 1, 0), 72u);
  const auto text_length = vx::DesDecryptBuffer(data.data(), 72, true, 1, 0);
  ASSERT_TRUE(text_length);
  EXPECT_EQ(*text_length, 64u);
  EXPECT_EQ(data[64], 0);
  EXPECT_EQ(ToHex(data.data(), 64), ToHex(plain));
}

TEST_F(CredentialCipher, DesWithoutPaddingLeavesTheTailClear) {
  std::uint8_t data[11] = {'0', '1', '2', '3', '4', '5', '6', '7', 'x', 'y', 'z'};
  // Without padding only whole 8-byte blocks are enciphered: of 11 bytes the first 8 change, the
  // last 3 stay readable, and the length remains 11.
  ASSERT_EQ(vx::DesEncryptBuffer(data, 11, sizeof data, false, 1, 0), 11u);
  EXPECT_EQ(std::memcmp(data + 8, "xyz", 3), 0);
  EXPECT_NE(std::memcmp(data, "01234567", 8), 0);
}

// Both capacities are one byte short: 8 bytes pad to 16 for DES, 16 bytes pad to 32 for AES. The
// capacity has to be checked before the first write, since the buffers must come back unchanged.
TEST_F(CredentialCipher, DesAndAesRefuseShortCapacity) {
  std::vector<std::uint8_t> des(15, 'a');
  EXPECT_EQ(vx::DesEncryptBuffer(des.data(), 8, des.size(), true, 1, 0), 0u);  // needs 16
  EXPECT_EQ(des, std::vector<std::uint8_t>(15, 'a'));
  std::vector<std::uint8_t> aes(31, 'a');
  EXPECT_EQ(vx::AesCbcEncryptText(aes.data(), 16, aes.size(), false, KeyText("55102833614077925046")), 0u);
  EXPECT_EQ(aes, std::vector<std::uint8_t>(31, 'a'));
}

// The pad values themselves (p - 1) are checked against OpenSSL in the
// credential form tests.
TEST_F(CredentialCipher, AesPadsToTheNextBlockAboveTheLength) {
  const auto material = KeyText("55102833614077925046");
  struct Case {
    // The padded length is (length / 16 + 1) * 16, so 15 gives 16 but 16 gives 32; at least one
    // padding byte is present even for whole blocks.
    std::size_t length, padded;
  } const cases[] = {{0, 16}, {5, 16}, {15, 16}, {16, 32}, {17, 32}};
  for (const auto& c : cases) {
    std::vector<std::uint8_t> data(c.padded, 0);
    for (std::size_t i = 0; i < c.length; ++i) data[i] = static_cast<std::uint8_t>('A' + i);
    const auto plain = data;
    ASSERT_EQ(vx::AesCbcEncryptText(data.data(), c.length, data.size(), false, material), c.padded);
    const auto text_length = vx::AesCbcDecryptText(data.data(), c.padded, material);
    ASSERT_TRUE(text_length);
    EXPECT_EQ(*text_length, c.length);
    EXPECT_EQ(data, plain) << "text back, padding zeroed, length " << c.length;
  }
}

// Damaged or foreign data: no result, and the buffer as it was.
TEST_F(CredentialCipher, BadLengthsAndPaddingAreRefusedUntouched) {
  const auto material = KeyText("55102833614077925046");
  for (std::size_t length : {0u, 7u, 12u, 17u}) {
    std::vector<std::uint8_t> data(length, 0x5a);
    EXPECT_FALSE(vx::DesDecryptBuffer(data.data(), length, true, 1, 0)) << length;
    if (length % 16 != 0 || length == 0) {
      EXPECT_FALSE(vx::AesCbcDecryptText(data.data(), length, material)) << length;
    }
    EXPECT_EQ(data, std::vector<std::uint8_t>(length, 0x5a));
  }
  // Whole blocks whose deciphered last byte is no valid pad value.
  std::vector<std::uint8_t> des(16, 'q');
  // The buffer is enciphered without padding, so this 9 survives as the last clear byte. It is too
  // large for an 8-byte block, and decryption with padding must notice that before it changes the
  // buffer.
  des[15] = 9;
  ASSERT_EQ(vx::DesEncryptBuffer(des.data(), 16, 16, false, 1, 0), 16u);
  const auto des_form = des;
  EXPECT_FALSE(vx::DesDecryptBuffer(des.data(), 16, true, 1, 0));
  EXPECT_EQ(des, des_form);
  std::vector<std::uint8_t> aes(16, 'q');
  // A pad value is the number of padding bytes minus one, 0 to 15 for AES, so 16 is the first
  // value out of range.
  aes[15] = 16;
  // With the flag set, the 16 bytes are enciphered as they stand and the length stays 16; with
  // false they would have grown to 32.
  ASSERT_EQ(vx::AesCbcEncryptText(aes.data(), 16, 16, true, material), 16u);
  const auto aes_form = aes;
  EXPECT_FALSE(vx::AesCbcDecryptText(aes.data(), 16, material));
  EXPECT_EQ(aes, aes_form);
}

TEST_F(CredentialCipher, TableKeysAreRearrangedAndCallerMaterialIsTakenAsItIs) {
  const auto* keys = vx::CredentialKeys();
  const auto table = vx::ChooseAesKeyMaterial(nullptr, 2, 21);
  ASSERT_TRUE(table);
  EXPECT_EQ(*table, vx::ScrambleKeyMaterial(*keys, vx::LookUpAesKeyRow(*keys, 2, 21).text));
  EXPECT_NE(*table, vx::LookUpAesKeyRow(*keys, 2, 21).text);
  const auto caller = KeyText("ABCDEFGHIJ0123456789");
  EXPECT_EQ(vx::ChooseAesKeyMaterial(&caller, 0, 0), caller);
  // Key id 0 names no table row, so without caller material there is nothing to choose and the
  // result is empty.
  EXPECT_FALSE(vx::ChooseAesKeyMaterial(nullptr, 0, 0));
}

TEST_F(CredentialCipher, NothingIsEncipheredWithoutAKeyFile) {
  vx::ResetCredentialKeysForTesting();
  // The initializer zeroes the rest of the array, so the string comparison below finds its
  // terminator.
  std::uint8_t data[16] = "secret";
  EXPECT_EQ(vx::DesEncryptBuffer(data, 6, sizeof data, true, 1, 0), 0u);
  EXPECT_EQ(vx::AesEncryptWithKeyId(data, 6, sizeof data, false, nullptr, 1, 0), 0u);
  EXPECT_STREQ(reinterpret_cast<char*>(data), "secret");
}

}  // namespace
