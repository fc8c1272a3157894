/*
 * Tests the stored form of credentials from clear text to enciphered bytes and back, in place in
 * one buffer. The mode, key id and model id are settings shared by the whole process, so a test
 * sets them before it calls the wrappers; a per-printer key text goes in as an argument. The small
 * helpers here rebuild the expected key and clear bytes independently of the wrappers, and OpenSSL
 * deciphers the forms as a second opinion. Other tests cover refusals, where the result is 0 and
 * the buffer must be unchanged, and the derivation of the printer key text from backup bytes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <vx/credential_cipher.h>
#include <vx/credential_text.h>

#include "hex.h"
#include "key_fixture.h"
#include "openssl_tool.h"

namespace {

using vx_test::KeyText;
using vx_test::ToHex;

using CredentialText = vx_test::CredentialKeysTest;

// Roomy enough for the longest form in kTexts: 64 characters become 80 bytes in AES or 72 in DES,
// plus the terminator.
constexpr int kCapacity = 100;

std::string Repeat(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

// The lengths sit on both sides of the 16-byte block edge and at the 64-character limit of the DES
// form. The texts with '+' matter because DES fills up with that character, so a trailing one
// could be mistaken for filling.
const std::string kTexts[] = {"", "a", "8chars!!", Repeat('x', 15), Repeat('y', 16), "pass+word",
                              "ends+", "+", Repeat('z', 63), Repeat('q', 63) + "+", Repeat('w', 64)};

// Which key a setting uses, as the test expects it.
struct KeySource {
  const char* name;
  // An id of 0 means that no table row is selected, which leaves the printer key or the default
  // key for AES mode.
  std::int32_t key_id;
  std::int32_t model_id;
  bool printer_key;
};

const KeySource kSources[] = {
    {"table 1/0", 1, 0, false},
    {"table 2/21", 2, 21, false},
    {"table 1, unknown model", 1, 99, false},
    {"printer key", 0, 0, true},
    {"default key", 0, 0, false},
};

// 64 bytes as "InitDataBackup" holds them.
std::vector<std::uint8_t> Backup(std::uint8_t seed) {
  std::vector<std::uint8_t> bytes(64);
  // Mirrored positions i and 63 - i add up to the same sum throughout, so the key text repeats one
  // byte: seed 1 gives 62 + 441 = 503, low byte F7, and seed 2 gives 565, low byte 35. Different
  // seeds thus give clearly different keys.
  for (int i = 0; i < 64; ++i) bytes[i] = static_cast<std::uint8_t>(seed * 31 + i * 7);
  return bytes;
}

struct Wrapper {
  const char* name;
  // Selects the pair of calls that uses AES in whatever mode is set; the other pair switches to
  // DES in DES mode.
  bool aes_always;
};

std::vector<std::uint8_t> Buffer(const std::string& text) {
  // The zero filling terminates the text, which the encrypt calls need because they take no
  // length. The text must therefore be shorter than kCapacity.
  std::vector<std::uint8_t> buffer(kCapacity, 0);
  std::memcpy(buffer.data(), text.data(), text.size());
  return buffer;
}

int Encrypt(const Wrapper& w, const vx::CredentialKeyText* printer_key, std::vector<std::uint8_t>& buffer) {
  char* text = reinterpret_cast<char*>(buffer.data());
  const int capacity = static_cast<int>(buffer.size());
  return w.aes_always ? vx::EncryptUserStringAesWithKey(printer_key, text, capacity)
                      : vx::EncryptUserStringWithKey(printer_key, text, capacity);
}

int Decrypt(const Wrapper& w, const vx::CredentialKeyText* printer_key, std::vector<std::uint8_t>& buffer,
            int length) {
  const int capacity = static_cast<int>(buffer.size());
  return w.aes_always ? vx::DecryptUserStringAesWithKey(printer_key, buffer.data(), length, capacity)
                      : vx::DecryptUserStringWithKey(printer_key, buffer.data(), length, capacity);
}

// The key text the AES form of (mode, source, wrapper) must have used.
std::string ExpectedAesKeyText(std::int32_t mode, const KeySource& s, const Wrapper& w,
                               const vx::CredentialKeyText& printer_key) {
  const auto* keys = vx::CredentialKeys();
  auto table = [&](std::int32_t k, std::int32_t m) {
    // The row is rearranged before use, so the raw table text would not decipher the form.
    const auto text = vx::ScrambleKeyMaterial(*keys, vx::LookUpAesKeyRow(*keys, k, m).text);
    return std::string(text.data(), 20);
  };
  // In DES mode the AES wrappers ignore the configured ids and use row 1/0, even for the source
  // named 2/21.
  if (mode == vx::kEncryptionDes) return table(1, 0);  // only the AES wrappers get here
  // The order of these checks is the precedence: a table id wins over a printer key, and the
  // printer key counts only in AES mode.
  if (mode == vx::kEncryptionAes && s.key_id != 0) return table(s.key_id, s.model_id);
  if (mode == vx::kEncryptionAes && s.printer_key) return std::string(printer_key.data(), 20);
  // Reached in AES mode with neither id nor printer key, and for all sources in mode none, which
  // still enciphers.
  return "55102833614077925046";
}

// The clear 64 bytes inside a DES form: the text, a NUL after a trailing '+',
// then '+' up to 64.
std::vector<std::uint8_t> DesClearBlock(const std::string& text) {
  std::vector<std::uint8_t> block(text.begin(), text.end());
  // The NUL marks the end when the text itself ends in '+'. "ends+" becomes 5 characters, a NUL
  // and 58 '+'; without the NUL, stripping the filling would return "ends".
  if (!text.empty() && text.back() == '+') block.push_back(0);
  block.resize(64, '+');
  return block;
}

// Every form in every mode and key source comes back whole, and OpenSSL
// deciphers each form to the bytes the format says.
TEST_F(CredentialText, EveryFormRoundTripsAndOpenSslAgrees) {
  vx_test::OpenSslTool openssl;
  // The result is dereferenced unchecked, which is fine because 64 bytes are more than the 42 the
  // derivation needs.
  const auto printer_key = *vx::PrinterKeyTextFromBackup(Backup(1));
  const Wrapper wrappers[] = {{"EncryptUserString", false}, {"EncryptUserStringAes", true}};
  const auto* keys = vx::CredentialKeys();
  // Remembers the pairs of key and text already given to OpenSSL, since many combinations of mode
  // and source end at the same key.
  std::set<std::string> checked;
  for (std::int32_t mode : {vx::kEncryptionNone, vx::kEncryptionDes, vx::kEncryptionAes}) {
    for (const auto& source : kSources) {
      vx::SetCredentialSettings({mode, source.key_id, source.model_id});
      const vx::CredentialKeyText* key = source.printer_key ? &printer_key : nullptr;
      for (const auto& wrapper : wrappers) {
        const bool des = mode == vx::kEncryptionDes && !wrapper.aes_always;
        for (const auto& text : kTexts) {
          const std::string where = std::string(wrapper.name) + ", mode " + std::to_string(mode) + ", " +
                                    source.name + ", text \"" + text + "\"";
          // 64 characters plus the NUL after a trailing '+' would need 65 clear bytes, one more
          // than the DES form holds.
          if (des && text.size() == 64 && text.back() == '+') continue;  // refused, tested apart
          auto buffer = Buffer(text);
          const int length = Encrypt(wrapper, key, buffer);
          // DES fills any text to 64 and pads to 72, so its length reveals nothing about the text.
          // AES grows with it: 15 characters give 16 bytes, 16 give 32 and 64 give 80.
          const int expected_length = des ? 72 : static_cast<int>(text.size() / 16 + 1) * 16;
          ASSERT_EQ(length, expected_length) << where;
          EXPECT_EQ(buffer[length], 0) << where;
          const std::vector<std::uint8_t> form(buffer.begin(), buffer.begin() + length);

          // OpenSSL deciphers each distinct key once with a partial and once
          // with a full padding block; that pins the format.
          if (text == "pass+word" || text.size() == 16) {
            std::string key_name;
            if (des) {
              std::uint8_t des_key[8];
              vx::DesKeyOfRow(*keys, vx::LookUpDesKey(*keys, source.key_id, source.model_id), des_key);
              key_name = ToHex(des_key, 8);
            } else {
              key_name = ExpectedAesKeyText(mode, source, wrapper, printer_key);
            }
            if (checked.insert(key_name + "|" + text).second) {
              if (des) {
                EXPECT_EQ(ToHex(openssl.DesDecrypt(key_name, form)), ToHex(DesClearBlock(text))) << where;
              } else {
                std::vector<std::uint8_t> clear(text.begin(), text.end());
                // Each padding byte holds the padding count minus one: 16 - 9 - 1 = 6, seven
                // times, or 32 - 16 - 1 = 15, sixteen times.
                clear.resize(static_cast<std::size_t>(length), static_cast<std::uint8_t>(length - text.size() - 1));
                EXPECT_EQ(ToHex(openssl.AesDecryptRaw(key_name, form)), ToHex(clear)) << where;
              }
            }
          }

          EXPECT_EQ(Decrypt(wrapper, key, buffer, length), static_cast<int>(text.size())) << where;
          EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.data())), text) << where;
        }
      }
    }
  }
}

TEST_F(CredentialText, DesPasswordOf8CharactersIsStoredAs72Bytes) {
  vx::SetCredentialSettings({vx::kEncryptionDes, 1, 0});
  std::vector<std::uint8_t> buffer(vx::kDesCredentialCapacity, 0);
  std::memcpy(buffer.data(), "abcdefgh", 8);
  ASSERT_EQ(vx::EncryptUserStringWithKey(nullptr, reinterpret_cast<char*>(buffer.data()), 73), 72);
  EXPECT_EQ(buffer[72], 0);
  EXPECT_EQ(vx::DecryptUserStringWithKey(nullptr, buffer.data(), 72, 73), 8);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.data())), "abcdefgh");
  // The comparison includes the size, so it also pins the capacity constant at 73: the 72-byte
  // form and its terminator.
  EXPECT_EQ(buffer, [] {
    std::vector<std::uint8_t> clear(73, 0);
    std::memcpy(clear.data(), "abcdefgh", 8);
    return clear;
  }()) << "everything after the text is zeroed";
}

// Texts the form cannot hold are refused and left as they were.
TEST_F(CredentialText, TooLongOrTooSmallIsRefusedUnchanged) {
  // Each case misses by a different limit. DES in 72 bytes has no room for the terminator, 16
  // characters in AES need 32 bytes, and a text that fills its whole buffer has no NUL to end it.
  struct Case {
    const char* name;
    std::int32_t mode;
    std::string text;
    int capacity;
  } const cases[] = {
      {"DES, 70 characters", vx::kEncryptionDes, Repeat('a', 70), 100},
      {"DES, 64 characters ending in +", vx::kEncryptionDes, Repeat('a', 63) + "+", 100},
      {"DES, capacity 72", vx::kEncryptionDes, "abc", 72},
      {"AES, 16 characters in 31 bytes", vx::kEncryptionAes, Repeat('a', 16), 31},
      {"AES, no terminator within the capacity", vx::kEncryptionAes, Repeat('a', 32), 32},
      {"none, 15 characters in 15 bytes", vx::kEncryptionNone, Repeat('a', 15), 15},
  };
  for (const auto& c : cases) {
    vx::SetCredentialSettings({c.mode, 1, 0});
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(c.capacity), 0);
    // Bounded by the capacity, so a text as long as the buffer fills it completely and leaves no
    // terminator.
    std::memcpy(buffer.data(), c.text.data(), std::min<std::size_t>(c.text.size(), buffer.size()));
    const auto before = buffer;
    EXPECT_EQ(vx::EncryptUserStringWithKey(nullptr, reinterpret_cast<char*>(buffer.data()), c.capacity), 0)
        << c.name;
    EXPECT_EQ(buffer, before) << c.name;
  }
}

TEST_F(CredentialText, AesFormLengthsAtTheBlockEdges) {
  vx::SetCredentialSettings({vx::kEncryptionAes, 1, 0});
  struct Case {
    // An AES form may fill the capacity exactly, with no byte left for a terminator, unlike the
    // DES form, which needs 73 bytes for 72.
    int length, capacity, result;
  } const cases[] = {{15, 16, 16}, {16, 32, 32}, {16, 33, 32}, {31, 32, 32}};
  for (const auto& c : cases) {
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(c.capacity), 0);
    std::memset(buffer.data(), 'k', static_cast<std::size_t>(c.length));
    EXPECT_EQ(vx::EncryptUserStringWithKey(nullptr, reinterpret_cast<char*>(buffer.data()), c.capacity), c.result)
        << c.length << " in " << c.capacity;
    EXPECT_EQ(vx::DecryptUserStringWithKey(nullptr, buffer.data(), c.result, c.capacity), c.length);
  }
}

TEST_F(CredentialText, DamagedStoredBytesGiveZeroAndStayAsTheyWere) {
  struct Case {
    const char* name;
    std::int32_t mode;
    // The lengths fail for different reasons: 7, 12, 15 and 20 are no whole blocks, 80 is whole
    // blocks but not the 72 of a DES form, and 112 exceeds the 96-byte buffer. The last case has
    // the right length, so only its deciphered content can give it away.
    int length;
  } const cases[] = {
      {"DES, 7 bytes", vx::kEncryptionDes, 7},     {"DES, 12 bytes", vx::kEncryptionDes, 12},
      {"DES, 80 bytes", vx::kEncryptionDes, 80},   {"AES, 15 bytes", vx::kEncryptionAes, 15},
      {"AES, 20 bytes", vx::kEncryptionAes, 20},   {"AES, length above capacity", vx::kEncryptionAes, 112},
      {"DES, foreign 72 bytes", vx::kEncryptionDes, 72},
  };
  for (const auto& c : cases) {
    vx::SetCredentialSettings({c.mode, 1, 0});
    std::vector<std::uint8_t> buffer(96);
    // A fixed pattern instead of random bytes keeps the outcome the same on each run.
    for (std::size_t i = 0; i < buffer.size(); ++i) buffer[i] = static_cast<std::uint8_t>(i * 37 + 11);
    const auto before = buffer;
    EXPECT_EQ(vx::DecryptUserStringWithKey(nullptr, buffer.data(), c.length, 96), 0) << c.name;
    EXPECT_EQ(buffer, before) << c.name;
  }
}

TEST_F(CredentialText, PerPrinterKeyTextReplacesTheDefaultAndANewBackupLocksOldValuesOut) {
  vx::SetCredentialSettings({vx::kEncryptionAes, 0, 0});
  auto buffer = Buffer("secret");
  const int length = vx::EncryptUserStringWithKey(nullptr, reinterpret_cast<char*>(buffer.data()), kCapacity);
  ASSERT_EQ(length, 16);
  // Enciphered with the default key text: readable with it, as AesDecryptCredential sees it.
  auto copy = buffer;
  const auto default_text = KeyText("55102833614077925046");
  EXPECT_EQ(vx::AesDecryptCredential(copy.data(), length, kCapacity, &default_text, 0, 0), 6);

  const auto first = *vx::PrinterKeyTextFromBackup(Backup(1));
  const auto second = *vx::PrinterKeyTextFromBackup(Backup(2));
  buffer = Buffer("secret");
  ASSERT_EQ(vx::EncryptUserStringWithKey(&first, reinterpret_cast<char*>(buffer.data()), kCapacity), 16);
  copy = buffer;
  EXPECT_EQ(vx::DecryptUserStringWithKey(&first, copy.data(), 16, kCapacity), 6);
  copy = buffer;
  const int other = vx::DecryptUserStringWithKey(&second, copy.data(), 16, kCapacity);
  // A wrong key can by chance produce a valid pad value and so a nonzero length. The test
  // therefore rules out only the right text, not a result as such.
  EXPECT_FALSE(other == 6 && std::memcmp(copy.data(), "secret", 6) == 0);
}

TEST_F(CredentialText, PrinterKeyTextIsTheSumOfMirroredBytesInUpperCaseHex) {
  std::vector<std::uint8_t> bytes(64, 0);
  bytes[0] = 0xff, bytes[63] = 0x02;  // 0x101 -> "01"
  bytes[1] = 0x0a, bytes[62] = 0x05;  // "0F"
  bytes[2] = 0xab;                    // "AB"
  bytes[9] = 0x80, bytes[54] = 0x80;  // 0x100 -> "00"
  const auto text = vx::PrinterKeyTextFromBackup(bytes);
  ASSERT_TRUE(text);
  EXPECT_EQ(std::string(text->data(), 20), "010FAB00000000000000");
  // 42 bytes are enough, mirrored over the 42; 41 are not.
  bytes.resize(42);
  // Now index 41 mirrors index 0: 0xff + 0x11 = 0x110 gives "10". Bytes 62 and 54 are gone, so
  // index 1 gives "0A" and index 9 gives "80".
  bytes[41] = 0x11;
  EXPECT_EQ(std::string(vx::PrinterKeyTextFromBackup(bytes)->data(), 20), "100AAB00000000000080");
  bytes.resize(41);
  EXPECT_FALSE(vx::PrinterKeyTextFromBackup(bytes));
}

TEST_F(CredentialText, WithoutAKeyFileNothingIsStored) {
  vx::ResetCredentialKeysForTesting();
  // Mode none is included because it enciphers too and must not fall back to storing clear text
  // when the keys are missing.
  for (std::int32_t mode : {vx::kEncryptionNone, vx::kEncryptionDes, vx::kEncryptionAes}) {
    vx::SetCredentialSettings({mode, 1, 0});
    auto buffer = Buffer("secret");
    EXPECT_EQ(vx::EncryptUserStringWithKey(nullptr, reinterpret_cast<char*>(buffer.data()), kCapacity), 0);
    EXPECT_EQ(buffer, Buffer("secret"));
  }
}

}  // namespace
