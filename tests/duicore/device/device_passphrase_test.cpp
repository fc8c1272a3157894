// The device's encryption passphrase as the printer interface stores it: cut
// to 20 bytes, never in the clear, and deciphered here by the openssl command
// in each encryption mode of the module.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <plat/win.h>
#include <vx/credential_cipher.h>
#include <vx/credential_keys.h>

#include <duicore/device_options.h>

#include "../../shared/crypto/key_fixture.h"
#include "openssl_command.h"
#include "printer_root.h"

namespace {

using namespace duicoretest;
using namespace vx::duicore;

// The device's reply: kind text at 0, passphrase at 32 (here 32 bytes without a terminator).
BYTE g_reply[64];
// Tells whether the device answered, which is separate from whether the query call itself worked.
BOOL g_answers = TRUE;
std::string g_host;

// Stands in for the device query. It always returns TRUE and reports the device's own answer
// through ok, so the caller has to check both. The host is kept so the tests can see which address
// was asked.
BOOL FakeGetEncryption(HWND owner, HANDLE, LPCSTR host, DevOption*, OEMDEV*, BOOL* ok, EncryptionSettingRecord* reply) {
  EXPECT_EQ(owner, nullptr);
  g_host = host;
  *ok = g_answers;
  std::memcpy(reply, g_reply, sizeof g_reply);
  return TRUE;
}

class DevicePassphrase : public vx_test::CredentialKeysTest {
 protected:
  void SetUp() override {
    CredentialKeysTest::SetUp();
    ASSERT_TRUE(root_.ready());
    printer_ = root_.Open();
    ASSERT_NE(printer_, nullptr);
    std::memset(g_reply, 0, sizeof g_reply);
    // Odd capitals on purpose: the kind must be recognised whatever its case. The zeros set just
    // before terminate the text.
    std::memcpy(g_reply, "userDEFINED", 11);
    std::memcpy(g_reply + 32, kSecret, 32);
    g_answers = TRUE;
    // With this setting the host comes from the block's own IPAddress and not from the printer's
    // port.
    block_.CustomAcquisition = 2;
    // 20 bytes are nine characters and the terminator at two bytes each.
    std::memcpy(block_.IPAddress, u"127.0.0.1", 20);
  }
  void TearDown() override {
    ClosePrinter(printer_);
    CredentialKeysTest::TearDown();
  }
  // Asks and stores; the stored bytes and their length.
  std::vector<std::uint8_t> AskAndStore() {
    CHAR text[kDevicePassphraseBytes + 1];
    // Filled with non-zero bytes so that the zero found at text[20] must have been written by the
    // call.
    std::memset(text, 0x7F, sizeof text);
    SHORT length = 0, kind = 0;
    EXPECT_TRUE(GetDeviceEncryption(printer_, &block_, nullptr, text, &length, &kind, FakeGetEncryption));
    EXPECT_EQ(g_host, "127.0.0.1");
    EXPECT_EQ(kind, kPassphraseUser);
    // The device sent 32 bytes and only the first 20 are kept.
    EXPECT_EQ(std::string(text, size_t(length)), std::string(kSecret, 20));
    EXPECT_EQ(text[20], 0);
    EncryptDevicePassphrase(printer_, text, length, kind, &block_);
    EXPECT_EQ(block_.nEncryptionKey, 1);
    const auto* stored = block_.EncryptionPass;
    EXPECT_EQ(stored[block_.nEncryptionPassLen], 0) << "a zero follows the ciphertext";
    // The block never holds the passphrase in the clear.
    const std::string bytes(reinterpret_cast<const char*>(stored), sizeof block_.EncryptionPass);
    // The whole field is searched, including what lies beyond the ciphertext, for the first three
    // characters of the passphrase.
    EXPECT_EQ(bytes.find("Qz7"), std::string::npos);
    return std::vector<std::uint8_t>(stored, stored + block_.nEncryptionPassLen);
  }

  static constexpr char kSecret[] = "Qz7-device-passphrase-0123456789";  // 32 characters
  PrinterRoot root_{true, UiModule::None};
  HANDLE printer_ = nullptr;
  DevOption block_{};
};

// Before enciphering, the 20 bytes are filled up with 44 plus signs to 64. Padding adds one more
// 8-byte DES block, which gives the 72 bytes stored.
TEST_F(DevicePassphrase, DesModeDeciphersWithOpenssl) {
  vx::SetCredentialSettings({vx::kEncryptionDes, 1, 0});
  const auto stored = AskAndStore();
  ASSERT_EQ(stored.size(), 72u);
  const auto plain = vx_test::OpensslDesDecrypt(vx_test::DesKeyHex(1, 0), stored);
  EXPECT_EQ(std::string(plain.begin(), plain.end()), std::string(kSecret, 20) + std::string(44, '+'));
}

// The printer's key must be set up before the passphrase is stored, and the first 20 characters of
// its text serve as the key. 20 bytes take two AES blocks of 16, hence 32. The raw decryption
// leaves the filler in place, so only the first 20 bytes are compared.
TEST_F(DevicePassphrase, AesModeWithThePrintersKeyTextDeciphersWithOpenssl) {
  vx::SetCredentialSettings({vx::kEncryptionAes, 0, 0});
  ASSERT_TRUE(vx::SetUIAesKeyInfo(printer_));
  const auto key = vx::GetPrinterKeyString(printer_);
  ASSERT_TRUE(key);
  const auto stored = AskAndStore();
  ASSERT_EQ(stored.size(), 32u);
  const auto plain = vx_test::OpensslAesDecryptRaw(std::string(key->data(), 20), stored);
  ASSERT_EQ(plain.size(), 32u);
  EXPECT_EQ(std::string(plain.begin(), plain.begin() + 20), std::string(kSecret, 20));
}

// With empty settings the module's default key text takes the place of the printer's, and the
// result has the same AES form.
TEST_F(DevicePassphrase, WithoutAConfiguredModeItIsStillEnciphered) {
  vx::SetCredentialSettings({});
  const auto stored = AskAndStore();
  ASSERT_EQ(stored.size(), 32u);
  const auto& keys = *vx::CredentialKeys();
  const auto plain =
      vx_test::OpensslAesDecryptRaw(std::string(keys.default_key_text.data(), 20), stored);
  ASSERT_EQ(plain.size(), 32u);
  EXPECT_EQ(std::string(plain.begin(), plain.begin() + 20), std::string(kSecret, 20));
}

// A silent device, a missing query function and a blank address each make the request fail. A
// factory passphrase is a success, but of another kind.
TEST_F(DevicePassphrase, NoAnswerNoAddressOrOtherKindsStoreNoMark) {
  CHAR text[kDevicePassphraseBytes + 1] = {};
  SHORT length = 0, kind = 0;
  g_answers = FALSE;
  EXPECT_FALSE(GetDeviceEncryption(printer_, &block_, nullptr, text, &length, &kind, FakeGetEncryption));
  g_answers = TRUE;
  EXPECT_FALSE(GetDeviceEncryption(printer_, &block_, nullptr, text, &length, &kind, nullptr));
  DevOption no_address{};
  no_address.CustomAcquisition = 2;
  EXPECT_FALSE(GetDeviceEncryption(printer_, &no_address, nullptr, text, &length, &kind, FakeGetEncryption));
  // 16 bytes cover the longer kind text together with its terminator, so nothing of the earlier
  // one remains.
  std::memcpy(g_reply, "FactoryDefault\0\0", 16);
  ASSERT_TRUE(GetDeviceEncryption(printer_, &block_, nullptr, text, &length, &kind, FakeGetEncryption));
  EXPECT_EQ(kind, kPassphraseFactory);
  // Set beforehand to show that storing a factory passphrase clears the mark and does not just
  // leave it unset. The passphrase itself is still stored, as its length shows.
  block_.nEncryptionKey = 1;
  EncryptDevicePassphrase(printer_, text, length, kind, &block_);
  EXPECT_EQ(block_.nEncryptionKey, 0);
  EXPECT_GT(block_.nEncryptionPassLen, 0);
}

}  // namespace
