/*
 * Checks how the "UI_Encryption" section of a compiled description file becomes the module's
 * credential settings. Compile turns record lines into file bytes, and Read opens a copy of them,
 * runs the reader and returns the resulting settings. Those settings are shared by the whole
 * module, so they are reset before a read and after each test. Two tests go below the text level,
 * one altering the compiled record table and one building a record by hand.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <vx/credential_keys.h>
#include <vx/vpd_file.h>
#include <vx/vpd_reader.h>

#include "vpd_compile.h"

namespace {

// With no records the whole section is left out, so an empty argument stands for an absent
// section, not an empty one.
std::vector<std::uint8_t> Compile(const std::string& records) {
  const std::string source = "vpd container\n\nsection \"Version\" strings\n  item \"Ver_Basic\" display=\"1\"\n\n" +
                             std::string(records.empty() ? "" : "section \"UI_Encryption\" records 32 32\n") + records;
  return vx_test::CompileVpdSource(source);
}

// Reads "UI_Encryption" of the file bytes into fresh built-in settings.
std::optional<vx::CredentialSettings> Read(const std::vector<std::uint8_t>& bytes) {
  // Without this reset, a field that no record names would keep its value from the previous case.
  vx::SetCredentialSettings({});
  VpdFile* file = VpdOpenMemoryCopyForTest(bytes.data(), static_cast<DWORD>(bytes.size()));
  const BOOL found = vx::ReadUIEncryption(file);
  VpdClose(file);
  if (!found) return std::nullopt;
  return vx::GetCredentialSettings();
}

class UIEncryption : public testing::Test {
 protected:
  void TearDown() override { vx::SetCredentialSettings({}); }
};

TEST_F(UIEncryption, RecordsSelectModeKeyAndModel) {
  // Record names and mode words match in any letter case but must match whole, so "EncKeyIDs"
  // leaves the key identifier at 1. Numbers skip a leading blank and stop at the first other
  // character: " -7x" gives -7.
  struct Case {
    const char* records;
    std::int32_t mode, key_id, model_id;
  } const cases[] = {
      {"  record \"Encryption\" \"AES\"\n", vx::kEncryptionAes, 1, 0},
      {"  record \"Encryption\" \"des\"\n", vx::kEncryptionDes, 1, 0},
      {"  record \"encryption\" \"Aes\"\n  record \"EncKeyID\" \"0\"\n", vx::kEncryptionAes, 0, 0},
      {"  record \"Encryption\" \"AES256\"\n", vx::kEncryptionNone, 1, 0},  // whole value only
      {"  record \"Encryption\" \"DES\"\n  record \"EncKeyID\" \"2\"\n  record \"ModelID\" \"21\"\n",
       vx::kEncryptionDes, 2, 21},
      {"  record \"Encryption\" \"DES\"\n  record \"Encryption\" \"AES\"\n", vx::kEncryptionAes, 1, 0},  // last wins
      {"  record \"ModelID\" \" -7x\"\n  record \"EncKeyIDs\" \"0\"\n", vx::kEncryptionNone, 1, -7},
  };
  for (const auto& c : cases) {
    const auto settings = Read(Compile(c.records));
    ASSERT_TRUE(settings) << c.records;
    EXPECT_EQ(settings->mode, c.mode) << c.records;
    EXPECT_EQ(settings->key_id, c.key_id) << c.records;
    EXPECT_EQ(settings->model_id, c.model_id) << c.records;
  }
}

TEST_F(UIEncryption, AnAbsentSectionLeavesTheSettings) {
  // Values unlike the built-in ones show that nothing was written. Read is not used here because
  // it resets the settings first.
  vx::SetCredentialSettings({vx::kEncryptionDes, 4, 41});
  const auto bytes = Compile("");
  VpdFile* file = VpdOpenMemoryCopyForTest(bytes.data(), static_cast<DWORD>(bytes.size()));
  EXPECT_FALSE(vx::ReadUIEncryption(file));
  VpdClose(file);
  EXPECT_EQ(vx::GetCredentialSettings().mode, vx::kEncryptionDes);
  EXPECT_EQ(vx::GetCredentialSettings().model_id, 41);
}

// Locates the section's 12-byte record table in compiled bytes.
DWORD RecordTableOffset(const std::vector<std::uint8_t>& bytes) {
  // Follows the section entry to its descriptor, then reads the table's offset from the place
  // dwIndexTable points to. The result starts at 0, which the caller checks for.
  VpdFile* file = VpdOpenMemoryCopyForTest(bytes.data(), static_cast<DWORD>(bytes.size()));
  const DWORD entry = VpdFindSection(file, "UI_Encryption");
  VpdSectionDescriptor descriptor{};
  DWORD table = 0;
  VpdReadDescriptor(file, entry + kVpdDescriptorOffset, &descriptor);
  VpdReadU32(file, descriptor.dwIndexTable, &table);
  VpdClose(file);
  return table;
}

TEST_F(UIEncryption, TheFirstRecordIsFoundThroughTheEightByteHead) {
  auto bytes = Compile("  record \"Encryption\" \"DES\"\n  record \"ModelID\" \"12\"\n");
  const DWORD table = RecordTableOffset(bytes);
  ASSERT_NE(table, 0u);
  const std::uint32_t garbage = 0xFFFFFF00u;
  std::memcpy(bytes.data() + table + 8, &garbage, 4);  // the field beyond the head is not read
  auto settings = Read(bytes);
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->mode, vx::kEncryptionDes);
  EXPECT_EQ(settings->model_id, 12);

  // A damaged count reads what is there and stops, past the end nothing is set.
  const std::uint32_t huge = 0x7FFFFFFFu;
  // The count is the first field of the table. ModelID is the second record, so getting 12 shows
  // that reading went past the first one.
  std::memcpy(bytes.data() + table, &huge, 4);
  settings = Read(bytes);
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->model_id, 12);
}

TEST_F(UIEncryption, FieldsThatFillTheir32BytesAreRead) {
  vx::UIEncryptionRecord record{};
  std::memcpy(record.key, "ModelID", 7);
  // Thirty zeros followed by "42" leave no room for a terminator, so the reader must stop at the
  // field's width to get 42.
  std::memset(record.value, '0', 32);
  record.value[30] = '4';
  record.value[31] = '2';
  EXPECT_EQ(vx::CredentialSettingsFromRecords({&record, 1}).model_id, 42);
}

}  // namespace
