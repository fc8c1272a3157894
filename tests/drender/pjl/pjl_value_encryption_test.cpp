// Encrypted PJL values: the key the engine selects, the DES and AES forms
// (deciphered with the openssl command), the device passphrase and models
// without encryption.
#include <cstring>
#include <string>
#include <vector>

#include <vx/credential_cipher.h>
#include <vx/credential_text.h>

#include "key_fixture.h"
#include "openssl_command.h"
#include "pjl/pjl_encryption_setting.h"
#include "pjl/pjl_value_encryption.h"

namespace {

// Gives the key that the tests expect when the engine's row decides. A missing result becomes an
// empty string, so the pointer-like result is dereferenced only when it holds something.
std::string AesKeyText(LONG key_id, LONG model_id) {
  const auto material = vx::ChooseAesKeyMaterial(nullptr, key_id, model_id);
  return material ? std::string(material->begin(), material->end()) : std::string();
}

// Through "EncryptionKeyA" the engine leads to the AES keyword VXE-A05, whose row gives key 5. The
// empty last element ends the list and is included in the entry's count of 3.
MachineAttribute kC4520Attributes[] = {{"PrintRate", "45"}, {"EncryptionKeyA", "VXE-A05"}, {}};
MachineAttribute kC4525Attributes[] = {{"PrintRate", "55"}, {}};
// The order matters for the "VX-C45" case: the first entry matches that name but has no key
// attribute, so the search has to go on to the second.
MachineInfoEntry kMachines[] = {{"VX-C4525", 2, kC4525Attributes}, {"VX-C4520", 3, kC4520Attributes}};

// Each test encrypts into buffer_ through Encrypt, then hands the bytes from Result to openssl, so
// the expected text does not depend on the code under test.
class PjlEncryptionTest : public vx_test::CredentialKeysTest {
 protected:
  void SetUp() override {
    CredentialKeysTest::SetUp();
    // The selected ids are reset on both sides of a test, so a selection made in one cannot decide
    // the key in another.
    ResetPjlEncryptionIdsForTesting();
  }
  void TearDown() override {
    ResetPjlEncryptionIdsForTesting();
    CredentialKeysTest::TearDown();
  }

  // Encrypts `text` in a buffer of `size` bytes; the buffer holds the result.
  DWORD Encrypt(const PjlEncryptionModel& model, const std::string& text, DWORD size,
                const DevOption* option = nullptr) {
    // EncryptPjlValue gets no text length, only the buffer size, so the zero fill is what marks
    // the end of a shorter text.
    buffer_.assign(size, 0);
    std::memcpy(buffer_.data(), text.data(), std::min<size_t>(text.size(), size));
    return EncryptPjlValue(nullptr, option, model, buffer_.data(), size);
  }
  // Valid for the last Encrypt call only, and `length` must not exceed the size given there.
  std::vector<std::uint8_t> Result(DWORD length) const { return {buffer_.begin(), buffer_.begin() + length}; }

  std::vector<std::uint8_t> buffer_;
};

TEST_F(PjlEncryptionTest, EngineSelectsTheKeyRow) {
  struct Case {
    const char* choice;  // null: no "OpMachine" option
    LONG aes_key, des_key, des_model;
  } cases[] = {
      {nullptr, 1, 1, 0},          // the "PJL_Encryption" numbers
      {"VXE-A03", 3, 1, 0},        // a keyword of the AES table only
      {"vxe-d11", 1, 4, 1},        // any case
      {"VX-C4520", 5, 1, 0},       // through its "MachineInfo" entry
      {"VX-C4525", 1, 1, 0},       // an entry without an "EncryptionKey" attribute: the keyword itself
      {"VX-C45", 5, 1, 0},         // agrees with both names; the first with a key attribute counts
      {"Unknown", 1, 1, 0},
  };
  for (const Case& c : cases) {
    PjlEncryptionModel model;
    model.pszOpMachineChoice = c.choice;
    model.machines = kMachines;
    // Starting at -1 makes an output that was not written fail, since the expected keys and
    // columns are zero or more.
    LONG key = -1, column = -1;
    EXPECT_EQ(SelectAesKeyId(model, &key, &column), 0);
    EXPECT_EQ(key, c.aes_key) << (c.choice ? c.choice : "none");
    // The DES call overwrites `key`, so the AES expectation has to be checked before it. For DES
    // the model comes back both as the result and in `column`.
    EXPECT_EQ(SelectDesKeyId(model, &key, &column), c.des_model);
    EXPECT_EQ(key, c.des_key) << (c.choice ? c.choice : "none");
    EXPECT_EQ(column, c.des_model);
  }
}

TEST_F(PjlEncryptionTest, DesValuesArePaddedWithPlusAndDecipherWithOpenssl) {
  PjlEncryptionModel model;
  model.bMachineEncryption = kPjlEncryptionDes;
  model.pszOpMachineChoice = "VXE-D10";  // key 4, model 0
  const std::string hundred(100, 'h');
  // The plain text is a fixed 64 characters: "abc" gains 61 plus signs, and a hundred characters
  // lose their last 36.
  struct Case {
    std::string value, plain;
  } cases[] = {{"abc", "abc" + std::string(61, '+')}, {hundred, hundred.substr(0, 64)}};
  for (const Case& c : cases) {
    // The 64 characters become 72 bytes, because a whole 8-byte padding block follows; openssl
    // removes it again when deciphering.
    ASSERT_EQ(Encrypt(model, c.value, 128), 72u);
    // For the long value this byte held an 'h' before the call, so the zero shows that a
    // terminator is written after the result.
    EXPECT_EQ(buffer_[72], 0);
    const auto plain = vx_test::OpensslDesDecrypt(vx_test::DesKeyHex(4, 0), Result(72));
    EXPECT_EQ(std::string(plain.begin(), plain.end()), c.plain);
  }
  // 72 bytes hold the result but not its terminating zero, so the value is refused.
  EXPECT_EQ(Encrypt(model, "abc", 72), 0u);
}

TEST_F(PjlEncryptionTest, AesValuesArePaddedToTheNextBlockAndDecipherWithOpenssl) {
  PjlEncryptionModel model;
  model.bMachineEncryption = kPjlEncryptionAes;
  model.pszOpMachineChoice = "VX-C4520";  // engine VXE-A05: key 5
  model.machines = kMachines;
  // A value that fills its block gets another one: 16 characters give 32 bytes, 15 give 16. A
  // buffer of exactly 32 bytes is enough, as no terminator is needed, while 31 gives 0.
  struct Case {
    std::string value;
    DWORD size, expected;
  } cases[] = {{std::string(16, 'p'), 64, 32}, {std::string(15, 'q'), 64, 16}, {std::string(16, 'r'), 32, 32},
               {std::string(16, 's'), 31, 0}};
  for (const Case& c : cases) {
    ASSERT_EQ(Encrypt(model, c.value, c.size), c.expected) << c.value;
    if (c.expected == 0) continue;
    const auto plain = vx_test::OpensslAesDecryptRaw(AesKeyText(5, 0), Result(c.expected));
    ASSERT_EQ(plain.size(), c.expected);
    EXPECT_EQ(std::string(plain.begin(), plain.begin() + c.value.size()), c.value);
    // Each filler byte is one less than the number of fillers: sixteen bytes of 15 after 16
    // characters, a single 0 after 15. This differs from the usual padding, hence the raw
    // deciphering.
    for (size_t i = c.value.size(); i < plain.size(); ++i) EXPECT_EQ(plain[i], c.expected - c.value.size() - 1);
  }
}

TEST_F(PjlEncryptionTest, StoredPassphraseIsTheAesKeyMaterial) {
  DevOption option{};
  char pass[74] = "secretpass";
  const int length = vx::EncryptUserString(nullptr, pass, sizeof(pass));
  ASSERT_GT(length, 0);
  std::memcpy(option.EncryptionPass, pass, 73);
  option.nEncryptionPassLen = SHORT(length);
  option.nEncryptionKey = 1;
  PjlEncryptionModel model;
  model.bMachineEncryption = kPjlEncryptionAes;
  model.nEncryptionKey = 1;
  // The engine has a key of its own here, so deciphering with the passphrase proves that the
  // passphrase took precedence.
  model.pszOpMachineChoice = "VXE-A03";
  ASSERT_EQ(Encrypt(model, "value", 64, &option), 16u);
  // The key material is the ten characters filled up with zeros to twenty bytes.
  const auto plain = vx_test::OpensslAesDecryptRaw(std::string("secretpass") + std::string(10, '\0'), Result(16));
  EXPECT_EQ(std::string(plain.begin(), plain.begin() + 5), "value");

  // The model does not let jobs use it: the engine's key.
  model.nEncryptionKey = 0;
  ASSERT_EQ(Encrypt(model, "value", 64, &option), 16u);
  const auto table = vx_test::OpensslAesDecryptRaw(AesKeyText(3, 0), Result(16));
  EXPECT_EQ(std::string(table.begin(), table.begin() + 5), "value");
}

TEST_F(PjlEncryptionTest, PassphraseThatDoesNotDecipherIsNeverKeyMaterial) {
  DevOption option{};
  // Both switches are on and a length is stored, so only the failed deciphering can send the value
  // to the engine's key 3. The value is still encrypted, not dropped.
  std::memset(option.EncryptionPass, 0x5A, 16);
  option.nEncryptionPassLen = 16;
  option.nEncryptionKey = 1;
  PjlEncryptionModel model;
  model.bMachineEncryption = kPjlEncryptionAes;
  model.nEncryptionKey = 1;
  model.pszOpMachineChoice = "VXE-A03";
  ASSERT_EQ(Encrypt(model, "value", 64, &option), 16u);
  const auto plain = vx_test::OpensslAesDecryptRaw(AesKeyText(3, 0), Result(16));
  EXPECT_EQ(std::string(plain.begin(), plain.begin() + 5), "value");
}

TEST_F(PjlEncryptionTest, WithoutAMethodTheValueStaysReadable) {
  PjlEncryptionModel model;
  // Without a method the result is the length of the text itself, with no padding added.
  EXPECT_EQ(Encrypt(model, "plain text", 64), 10u);
  EXPECT_STREQ(reinterpret_cast<const char*>(buffer_.data()), "plain text");
  EXPECT_EQ(EncryptPjlValue(nullptr, nullptr, model, nullptr, 64), 0u);
}

TEST_F(PjlEncryptionTest, WithoutKeyMaterialNothingIsEncrypted) {
  // Drops the keys the base fixture installed. The buffers below have room for either form (16
  // bytes for AES, 73 for DES), so the zero results come from the missing keys.
  vx::ResetCredentialKeysForTesting();
  PjlEncryptionModel model;
  model.bMachineEncryption = kPjlEncryptionAes;
  EXPECT_EQ(Encrypt(model, "secret", 64), 0u);
  model.bMachineEncryption = kPjlEncryptionDes;
  EXPECT_EQ(Encrypt(model, "secret", 80), 0u);
}

TEST_F(PjlEncryptionTest, DeviceModelGivesMethodSwitchAndMachines) {
  DeviceModel device{};
  MachineInfoEntry table[] = {kMachines[0], kMachines[1], {}};
  device.bMachineEncryption = kPjlEncryptionAes;
  device.nEncryptionKey = 1;
  // The count includes the empty end entry, which the model's list leaves out: 3 here, 2 there.
  device.nMachines = 3;
  device.pMachineInfo = table;
  const PjlEncryptionModel model = PjlEncryptionModelOf(device, "VX-C4520");
  EXPECT_EQ(model.bMachineEncryption, kPjlEncryptionAes);
  EXPECT_EQ(model.nEncryptionKey, 1);
  EXPECT_EQ(model.machines.size(), 2u);
  LONG key = 0, column = 0;
  SelectAesKeyId(model, &key, &column);
  EXPECT_EQ(key, 5);
}

TEST(PjlEngineTables, RowsAsTheModelListsThem) {
  EXPECT_EQ(PjlAesEngineTable().size(), 18u);
  EXPECT_EQ(PjlDesEngineTable().size(), 20u);
  for (const PjlEngineKeyRow& row : PjlAesEngineTable()) {
    // Key ids fall into two separate ranges in each table, so a new row outside both needs this
    // check extended.
    EXPECT_TRUE((row.nKeyId >= 1 && row.nKeyId <= 16) || (row.nKeyId >= 10001 && row.nKeyId <= 10003));
    EXPECT_EQ(row.nModelId, 0);
  }
  for (const PjlEngineKeyRow& row : PjlDesEngineTable()) {
    EXPECT_TRUE((row.nKeyId >= 1 && row.nKeyId <= 6) || (row.nKeyId >= 101 && row.nKeyId <= 103));
    EXPECT_TRUE(row.nModelId >= 0 && row.nModelId <= 3);
  }
}

}  // namespace
