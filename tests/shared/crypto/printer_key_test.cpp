/*
 * Checks how a printer's own AES key is created, stored and used for user strings. Each test gets
 * a temporary platform root with one installed printer, and the backup bytes stored on that
 * printer are the state under test. SetUIAesKeyInfo writes the bytes, GetPrinterKeyString derives
 * the key text from them, and the string functions encrypt and decrypt through the same handle.
 * Key identifier 0 selects this per-printer key, while the tests also cover a table key, failed
 * writes and a backup that is too short.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include <plat/registry.h>
#include <plat/security.h>
#include <plat/spool_setup.h>
#include <plat/store.h>
#include <plat/winspool.h>
#include <vx/credential_keys.h>
#include <vx/credential_text.h>

#include "key_fixture.h"

namespace {

// A fresh platform root with one printer, the test's user its administrator.
class PrinterKey : public vx_test::CredentialKeysTest {
 protected:
  // The order matters: the root must be set before the administrator and printer are added, and
  // the printer must exist before it is opened.
  void SetUp() override {
    CredentialKeysTest::SetUp();
    char pattern[] = "/tmp/vx-crypto-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    plat::SetPlatformRoot(root_);
    ASSERT_TRUE(plat::store::AddAdministrator(plat::CurrentUserSidText()));
    plat::spool::PrinterSetup setup;
    setup.name = u"Key Printer";
    setup.driver = u"VORMEX";
    setup.port = u"FILE:";
    ASSERT_EQ(plat::spool::InstallPrinter(setup), static_cast<DWORD>(ERROR_SUCCESS));
    printer_ = Open(PRINTER_ALL_ACCESS);
    ASSERT_NE(printer_, nullptr);
    // Key identifier 0 leaves the choice to the printer's backup; the table-key test replaces it
    // with 1.
    vx::SetCredentialSettings({vx::kEncryptionAes, 0, 0});
  }
  // The handle may still be null when SetUp stopped early. The random source is restored here too,
  // in case a failed assertion left it failing for later tests.
  void TearDown() override {
    if (printer_) ClosePrinter(printer_);
    plat::FailRandomSourceForTesting(false);
    CredentialKeysTest::TearDown();
    std::error_code error;
    std::filesystem::remove_all(root_, error);
  }

  static HANDLE Open(DWORD access) {
    PRINTER_DEFAULTSW defaults{nullptr, nullptr, access};
    HANDLE printer = nullptr;
    return OpenPrinterW(u"Key Printer", &printer, &defaults) ? printer : nullptr;
  }

  // The stored "InitDataBackup", empty when there is none.
  std::vector<std::uint8_t> Backup() const {
    DWORD type = 0, needed = 0;
    std::vector<std::uint8_t> bytes(256);
    // Any failure, including a missing value, gives an empty vector, so callers can compare
    // backups directly.
    if (GetPrinterDataW(printer_, u"InitDataBackup", &type, bytes.data(), 256, &needed) != ERROR_SUCCESS) return {};
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
    bytes.resize(needed);
    return bytes;
  }

  void StoreBackup(std::vector<std::uint8_t> bytes) {
    ASSERT_EQ(SetPrinterDataW(printer_, u"InitDataBackup", REG_BINARY, bytes.data(), static_cast<DWORD>(bytes.size())),
              static_cast<DWORD>(ERROR_SUCCESS));
  }

  std::filesystem::path root_;
  HANDLE printer_ = nullptr;
};

TEST_F(PrinterKey, SetUpStoresFreshBytesAndTheKeyTextFollowsThem) {
  EXPECT_FALSE(vx::GetPrinterKeyString(printer_));
  ASSERT_TRUE(vx::SetUIAesKeyInfo(printer_));
  const auto first = Backup();
  ASSERT_EQ(first.size(), 64u);
  const auto key = vx::GetPrinterKeyString(printer_);
  ASSERT_TRUE(key);
  EXPECT_EQ(*key, *vx::PrinterKeyTextFromBackup(first));

  // A value stored now is read back; after a new set-up it is not.
  char text[32] = "secret";
  // Six characters are padded to one 16-byte AES block, and decrypting gives back the length 6.
  ASSERT_EQ(vx::EncryptUserString(printer_, text, sizeof text), 16);
  std::uint8_t copy[32];
  std::memcpy(copy, text, sizeof text);
  EXPECT_EQ(vx::DecryptUserString(printer_, copy, 16, sizeof copy), 6);
  EXPECT_STREQ(reinterpret_cast<char*>(copy), "secret");

  ASSERT_TRUE(vx::SetUIAesKeyInfo(printer_));
  EXPECT_NE(Backup(), first);
  // Decryption works in place, so the ciphertext is copied again before the second attempt.
  std::memcpy(copy, text, sizeof text);
  const int result = vx::DecryptUserString(printer_, copy, 16, sizeof copy);
  // The wrong key may give an error or garbage, so the test rules out just the original text.
  EXPECT_FALSE(result == 6 && std::strcmp(reinterpret_cast<char*>(copy), "secret") == 0);
}

TEST_F(PrinterKey, NothingIsStoredWhenATableKeyIsConfigured) {
  vx::SetCredentialSettings({vx::kEncryptionAes, 1, 0});
  EXPECT_TRUE(vx::SetUIAesKeyInfo(printer_));
  EXPECT_TRUE(Backup().empty());
  // Stored directly, because the set-up call above succeeds without writing anything.
  StoreBackup(std::vector<std::uint8_t>(64, 7));
  EXPECT_FALSE(vx::GetPrinterKeyString(printer_)) << "the table key wins over a stored backup";
}

TEST_F(PrinterKey, AFailedRandomSourceOrWriteStoresNothingAndSaysSo) {
  ASSERT_TRUE(vx::SetUIAesKeyInfo(printer_));
  const auto kept = Backup();
  plat::FailRandomSourceForTesting(true);
  EXPECT_FALSE(vx::SetUIAesKeyInfo(printer_));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_GEN_FAILURE));
  EXPECT_EQ(Backup(), kept);
  plat::FailRandomSourceForTesting(false);

  // This handle lacks the administrative access needed to write printer data, so the earlier
  // backup must survive.
  HANDLE user_handle = Open(PRINTER_ACCESS_USE);
  ASSERT_NE(user_handle, nullptr);
  EXPECT_FALSE(vx::SetUIAesKeyInfo(user_handle));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  ClosePrinter(user_handle);
  EXPECT_EQ(Backup(), kept);
}

TEST_F(PrinterKey, AShortBackupFallsBackOnTheDefaultKeyText) {
  StoreBackup(std::vector<std::uint8_t>(41, 0x33));
  EXPECT_FALSE(vx::GetPrinterKeyString(printer_));
  char text[32] = "short";
  ASSERT_EQ(vx::EncryptUserString(printer_, text, sizeof text), 16);
  const auto default_text = vx_test::KeyText("55102833614077925046");
  // Decrypting with the default key text returns 5, the length of "short", which shows which key
  // the encryption used.
  EXPECT_EQ(vx::AesDecryptCredential(reinterpret_cast<std::uint8_t*>(text), 16, sizeof text, &default_text, 0, 0),
            5);

  // One byte more than above is enough: 41 bytes give no key, 42 give twenty characters.
  StoreBackup(std::vector<std::uint8_t>(42, 0x33));
  const auto key = vx::GetPrinterKeyString(printer_);
  ASSERT_TRUE(key);
  EXPECT_EQ(std::string(key->data(), 20), "66666666666666666666");
}

}  // namespace
