#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include <plat/error.h>
#include <plat/kernel.h>
#include <plat/text.h>
#include <vx/credential_cipher.h>

#include "hex.h"
#include "key_fixture.h"

namespace {

using vx_test::ToHex;

// Rows chosen to show each step of the lookup rule: a run of key 1 rows, a
// later key 1 row outside that run, and the end row as the fallback.
constexpr char kSmallKeyFile[] =
    "# test keys\n"
    "default-key 55102833614077925046\n"
    "des-byte-order 1 2 3 4 5 6 7 0\n"
    "aes-text-order 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 0\n"
    "des 1 0 1111111111111111\n"
    "des 1 5 2222222222222222\n"
    "des 2 0 3333333333333333\n"
    "des 2 7 4444444444444444\n"
    "des 1 9 5555555555555555\n"
    "des -1 0 0123456789abcdef\n"
    "aes 1 0 AAAAAAAAAAAAAAAAAAAA\n"
    "aes 1 5 BBBBBBBBBBBBBBBBBBBB\n"
    "aes -1 0 abcdefghijklmnopqrst\n";

TEST(CredentialKeyFile, LookUpFollowsKeyThenModelThenEndRow) {
  const auto keys = vx::ParseCredentialKeyFile(kSmallKeyFile);
  ASSERT_TRUE(keys);
  struct Case {
    int key_id, model_id;
    const char* key;
  } const cases[] = {
      {1, 0, "1111111111111111"}, {1, 5, "2222222222222222"},
      {1, 9, "0123456789abcdef"},  // outside the first run of key 1 rows
      {1, 6, "0123456789abcdef"},  // no such model: the end row, not key 1's first row
      {2, 7, "4444444444444444"}, {2, 0, "3333333333333333"},
      {3, 0, "0123456789abcdef"}, {-1, 0, "0123456789abcdef"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToHex(vx::LookUpDesKey(*keys, c.key_id, c.model_id).key, 8), c.key)
        << c.key_id << "/" << c.model_id;
  }
  EXPECT_EQ(std::string(vx::LookUpAesKeyRow(*keys, 1, 5).text.data(), 20), "BBBBBBBBBBBBBBBBBBBB");
  EXPECT_EQ(std::string(vx::LookUpAesKeyRow(*keys, 1, 4).text.data(), 20), "abcdefghijklmnopqrst");
}

TEST(CredentialKeyFile, RearrangementsFollowTheFile) {
  const auto keys = vx::ParseCredentialKeyFile(kSmallKeyFile);
  ASSERT_TRUE(keys);
  std::uint8_t des_key[8];
  vx::DesKeyOfRow(*keys, vx::LookUpDesKey(*keys, -1, 0), des_key);
  // Byte i goes to position i + 1 (not: position i takes byte i + 1).
  EXPECT_EQ(ToHex(des_key, 8), "ef0123456789abcd");
  const auto scrambled = vx::ScrambleKeyMaterial(*keys, vx_test::KeyText("abcdefghijklmnopqrst"));
  EXPECT_EQ(std::string(scrambled.data(), 20), "tabcdefghijklmnopqrs");
}

TEST(CredentialKeyFile, MalformedFilesAreRefused) {
  const std::string good = kSmallKeyFile;
  auto replace = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  const std::string cases[] = {
      replace("des-byte-order 1 2 3 4 5 6 7 0", "des-byte-order 1 2 3 4 5 6 7 1"),  // not a permutation
      replace("des-byte-order 1 2 3 4 5 6 7 0", "des-byte-order 1 2 3 4 5 6 7"),
      replace("default-key 55102833614077925046", "default-key 5510283361407792504"),  // 19 characters
      replace("des -1 0 0123456789abcdef\n", ""),                                      // no end row
      replace("des 1 0 1111111111111111", "des 1 0 11111111111111xx"),
      replace("des 1 5", "des 1 five"),
      good + "des 4 0 1111111111111111\n",  // a row after the end row
      good + "unknown line\n",
  };
  for (const auto& text : cases) {
    std::string error;
    EXPECT_FALSE(vx::ParseCredentialKeyFile(text, &error)) << text;
    EXPECT_FALSE(error.empty());
  }
}

TEST(CredentialKeyFile, InstalledFileIsCompleteAndReadOnly) {
  const auto keys = vx_test::InstalledKeys();
  EXPECT_EQ(std::string(keys.default_key_text.data(), 20), "55102833614077925046");
  EXPECT_EQ(keys.des_rows.size(), 19u);  // 18 rows and the end row
  EXPECT_EQ(keys.aes_rows.size(), 18u);  // 17 rows and the end row
  struct stat info {};
  ASSERT_EQ(stat(vx_test::InstalledKeyFilePath().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0222, 0u) << "the key file must not be writable";
}

class CredentialKeyLoading : public testing::Test {
 protected:
  void SetUp() override { vx::ResetCredentialKeysForTesting(); }
  void TearDown() override { vx::ResetCredentialKeysForTesting(); }
  static std::u16string Wide(const std::string& path) { return plat::FromUtf8(path); }
};

TEST_F(CredentialKeyLoading, TheKeyFileIsFoundBesideTheModuleAndReadOnce) {
  // Loaded as a data file: its path is all this test needs of it.
  const HMODULE module =
      LoadLibraryExW(Wide(std::string(VX_DIST_DIR) + "/VORMEX_R.DLL").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(module, nullptr);
  ASSERT_TRUE(vx::InitCredentialKeys(module));
  ASSERT_NE(vx::CredentialKeys(), nullptr);
  const auto installed = vx_test::InstalledKeys();
  EXPECT_EQ(vx::CredentialKeys()->default_key_text, installed.default_key_text);
  EXPECT_EQ(vx::CredentialKeys()->aes_rows.size(), installed.aes_rows.size());
  const vx::CredentialKeyFile* first = vx::CredentialKeys();
  // The program's own folder has no key file, but the keys are kept.
  EXPECT_TRUE(vx::InitCredentialKeys(nullptr));
  EXPECT_EQ(vx::CredentialKeys(), first);
  FreeLibrary(module);
}

TEST_F(CredentialKeyLoading, MissingOrMalformedFilesLeaveNoKeys) {
  SetLastError(0);
  EXPECT_FALSE(vx::LoadCredentialKeys(Wide(testing::TempDir() + "/no-such-key-file").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  const std::string bad = testing::TempDir() + "/vx_bad_key_file.txt";
  std::ofstream(bad) << "default-key 123\n";
  SetLastError(0);
  EXPECT_FALSE(vx::LoadCredentialKeys(Wide(bad).c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
  EXPECT_EQ(vx::CredentialKeys(), nullptr);
  EXPECT_FALSE(vx::InitCredentialKeys(nullptr));  // the test program's folder has none
  EXPECT_EQ(vx::CredentialKeys(), nullptr);
}

}  // namespace
