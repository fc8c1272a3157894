/*
 * Checks single-block DES against published known answers in both directions. A key schedule is
 * built for one direction, and the same block routine then enciphers or deciphers according to it.
 * Crypt wraps these steps so that the tables can be written as hex strings and 64-bit numbers,
 * while Value turns a hex result back into a number for the reverse run. The last test covers the
 * second way to set a key, from single hex digits instead of bytes.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include <vx/des.h>

#include "hex.h"

namespace {

using vx_test::FromHex;
using vx_test::ToHex;

std::string Crypt(const std::string& key_hex, std::uint64_t block_value, int direction) {
  const auto key = FromHex(key_hex);
  vx::DesKeySchedule schedule;
  // The direction goes into the schedule and not into DesCryptBlock, so a fresh schedule is built
  // for each call.
  vx::DesSetKeyBytes(schedule, key.data(), direction);
  std::uint8_t block[8];
  // The most significant byte goes first: i = 0 shifts by 56 and i = 7 by 0, so 0x0123456789abcdef
  // is stored as 01 23 and so on up to ef.
  for (int i = 0; i < 8; ++i) block[i] = static_cast<std::uint8_t>(block_value >> (56 - 8 * i));
  vx::DesCryptBlock(schedule, block);
  return ToHex(block, 8);
}

// Sixteen hex digits fill 64 bits exactly; a longer string with a larger value would make stoull
// throw.
std::uint64_t Value(const std::string& hex) { return std::stoull(hex, nullptr, 16); }

// SP 800-17, variable plaintext known-answer test: key 0101010101010101 and
// plaintexts with a single bit set, from the most significant down.
TEST(Des, VariablePlaintextKnownAnswers) {
  const char* const expected[64] = {
      "95f8a5e5dd31d900", "dd7f121ca5015619", "2e8653104f3834ea", "4bd388ff6cd81d4f", "20b9e767b2fb1456",
      "55579380d77138ef", "6cc5defaaf04512f", "0d9f279ba5d87260", "d9031b0271bd5a0a", "424250b37c3dd951",
      "b8061b7ecd9a21e5", "f15d0f286b65bd28", "add0cc8d6e5deba1", "e6d5f82752ad63d1", "ecbfe3bd3f591a5e",
      "f356834379d165cd", "2b9f982f20037fa9", "889de068a16f0be6", "e19e275d846a1298", "329a8ed523d71aec",
      "e7fce22557d23c97", "12a9f5817ff2d65d", "a484c3ad38dc9c19", "fbe00a8a1ef8ad72", "750d079407521363",
      "64feed9c724c2faf", "f02b263b328e2b60", "9d64555a9a10b852", "d106ff0bed5255d7", "e1652c6b138c64a5",
      "e428581186ec8f46", "aeb5f5ede22d1a36", "e943d7568aec0c5c", "df98c8276f54b04b", "b160e4680f6c696f",
      "fa0752b07d9c4ab8", "ca3a2b036dbc8502", "5e0905517bb59bcf", "814eeb3b91d90726", "4d49db1532919c9f",
      "25eb5fc3f8cf0621", "ab6a20c0620d1c6f", "79e90dbc98f92cca", "866ecedd8072bb0e", "8b54536f2f3e64a8",
      "ea51d3975595b86b", "caffc6ac4542de31", "8dd45a2ddf90796c", "1029d55e880ec2d0", "5d86cb23639dbea9",
      "1d1ca853ae7c0c5f", "ce332329248f3228", "8405d1abe24fb942", "e643d78090ca4207", "48221b9937748a23",
      "dd7c0bbd61fafd54", "2fbc291a570db5c4", "e07c30d7e4e26e12", "0953e2258e8e90a1", "5b711bc4ceebf2ee",
      "cc083f1e6d9e85f6", "d2fd8867d50d2dfe", "06e7ea22ce92708f", "166b40b44aba4bd6"};
  for (int i = 0; i < 64; ++i) {
    // Counts from the top as DES numbers its bits: i = 0 gives 0x8000000000000000 and i = 63 gives
    // 1.
    const std::uint64_t plain = std::uint64_t{1} << (63 - i);
    EXPECT_EQ(Crypt("0101010101010101", plain, vx::kDesEncrypt), expected[i]) << "bit " << i;
    // Compared as numbers, because plain exists only as an integer here; the line above compares
    // hex strings and so checks leading zeros as well.
    EXPECT_EQ(Value(Crypt("0101010101010101", Value(expected[i]), vx::kDesDecrypt)), plain) << "bit " << i;
  }
}

// SP 800-17 variable key and substitution table tests (a selection), and the
// worked examples everyone checks DES against.
TEST(Des, KeyAndSubstitutionKnownAnswers) {
  struct Case {
    // The low bit of each key byte is parity, which DES leaves out of the key. That is why the
    // single-bit rows step from 02 in the first byte straight to 80 in the second.
    const char* key;
    const char* plain;
    const char* cipher;
  } const cases[] = {
      {"8001010101010101", "0000000000000000", "95a8d72813daa94d"},
      {"4001010101010101", "0000000000000000", "0eec1487dd8c26d5"},
      {"2001010101010101", "0000000000000000", "7ad16ffb79c45926"},
      {"1001010101010101", "0000000000000000", "d3746294ca6a6cf3"},
      {"0801010101010101", "0000000000000000", "809f5f873c1fd761"},
      {"0401010101010101", "0000000000000000", "c02faffec989d1fc"},
      {"0201010101010101", "0000000000000000", "4615aa1d33e72f10"},
      {"0180010101010101", "0000000000000000", "2055123350c00858"},
      {"7ca110454a1a6e57", "01a1d6d039776742", "690f5b0d9a26939b"},
      {"0131d9619dc1376e", "5cd54ca83def57da", "7a389d10354bd271"},
      {"07a1133e4a0b2686", "0248d43806f67172", "868ebb51cab4599a"},
      {"3849674c2602319e", "51454b582ddf440a", "7178876e01f19b2a"},
      {"04b915ba43feb5b6", "42fd443059577fa2", "af37fb421f8c4095"},
      {"0113b970fd34f2ce", "059b5e0851cf143a", "86a560f10ec6d85b"},
      {"0170f175468fb5e6", "0756d8e0774761d2", "0cd3da020021dc09"},
      {"43297fad38e373fe", "762514b829bf486a", "ea676b2cb7db2b7a"},
      {"07a7137045da2a16", "3bdd119049372802", "dfd64a815caf1a0f"},
      {"04689104c2fd3b2f", "26955f6835af609a", "5c513c9c4886c088"},
      {"133457799bbcdff1", "0123456789abcdef", "85e813540f0ab405"},
      {"0123456789abcdef", "4e6f772069732074", "3fa40e8a984d4815"},  // "Now is t"
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Crypt(c.key, Value(c.plain), vx::kDesEncrypt), c.cipher) << c.key;
    // The reverse run swaps the columns: the cipher value goes in, and the plain text must come
    // back with its leading zeros.
    EXPECT_EQ(Crypt(c.key, Value(c.cipher), vx::kDesDecrypt), c.plain) << c.key;
  }
}

TEST(Des, KeyValuesAreTakenMostSignificantFirst) {
  // One hex digit per entry, high digit of each byte first: 1, 3, 3, 4 stand for the bytes 13 34.
  // Together they spell 133457799bbcdff1, a key from the table above, so the same plain text must
  // give the same cipher. Swapped digits would build another key and fail.
  const std::uint8_t values[16] = {1, 3, 3, 4, 5, 7, 7, 9, 9, 0xb, 0xb, 0xc, 0xd, 0xf, 0xf, 1};
  vx::DesKeySchedule schedule;
  vx::DesSetKey(schedule, values, vx::kDesEncrypt);
  auto block = FromHex("0123456789abcdef");
  vx::DesCryptBlock(schedule, block.data());
  EXPECT_EQ(ToHex(block), "85e813540f0ab405");
}

}  // namespace
