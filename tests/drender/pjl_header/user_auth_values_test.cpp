// The per-user values read back into the job before its header.
#include <cstring>
#include <string>

#include <plat/registry.h>
#include <vx/pdev.h>

#include "pjl_header/user_auth_values.h"
#include <vx/user_hive.h>
#include "temp_root.h"
#include "test_pdev.h"

namespace {

// Checks how per-user registry values are copied into a job's device record. The fixture opens a
// printer key under the user's hive and pairs it with a fresh job record; tests store values
// through Set, call ReadUserAuthValues on both, then inspect the job's fields. The last test uses
// no key and goes through LoadUserAuthValues instead.
class UserAuthValuesTest : public RootTest {
 protected:
  void SetUp() override {
    RootTest::SetUp();
    ASSERT_EQ(OpenUserRegKey(nullptr, TRUE, u"Software\\Vx\\Driver\\Printer", &key_), ERROR_SUCCESS);
  }
  void TearDown() override {
    RegCloseKey(key_);
    RootTest::TearDown();
  }
  void Set(LPCWSTR name, DWORD type, const void* data, DWORD size) {
    // A failed assertion here leaves only this helper, so the calling test still runs on.
    ASSERT_EQ(RegSetValueExW(key_, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
  }
  BYTE* Oem() { return reinterpret_cast<BYTE*>(&pdev_->DevMode.devmode.oem); }

  HKEY key_ = nullptr;
  TestPdev pdev_;
};

TEST_F(UserAuthValuesTest, StoredValuesOverwriteTheJobsCredentials) {
  BYTE auth[kUserAuthValueSize] = {};
  auth[0] = 1;
  // Twelve bytes are the five UTF-16 units of the name plus its terminator, placed at the odd
  // offset 1.
  std::memcpy(auth + 1, u"alice", 12);
  std::memcpy(auth + 246, "Sales123X", 9);  // nine characters: the terminator is kept
  auth[330] = 7;
  const DWORD set = 1;
  Set(u"UserAuthSet", REG_DWORD, &set, sizeof set);
  Set(u"UserAuth", REG_BINARY, auth, sizeof auth);
  // Twelve characters, fourteen written NULs and the literal's own NUL make 27 bytes, the full
  // size of szDriverJobId.
  Set(u"DriverJobId", REG_BINARY, "VX0000000042\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 27);
  ReadUserAuthValues(key_, pdev_.get());
  const OEMDEV& job = pdev_->DevMode.devmode.oem;
  EXPECT_EQ(job.nUserType, 1);
  EXPECT_EQ(std::u16string(job.szUserName), u"alice");
  EXPECT_STREQ(job.szDepartmentName, "Sales123");
  EXPECT_EQ(job.nServerSetting, 7);
  EXPECT_STREQ(pdev_->szDriverJobId, "VX0000000042") << "a job that was handed none takes the stored one";
}

// The stored identifier is the last job's of the user on the printer, which
// is another job's when two start at once.
TEST_F(UserAuthValuesTest, AJobKeepsTheIdentifierItsStartOfDocumentHandedOver) {
  Set(u"DriverJobId", REG_BINARY, "VX0000000042\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 27);
  std::memcpy(pdev_->szDriverJobId, "VX0000000041", 12);
  ReadUserAuthValues(key_, pdev_.get());
  EXPECT_STREQ(pdev_->szDriverJobId, "VX0000000041");
}

TEST_F(UserAuthValuesTest, MissingOrMisfittingValuesLeaveTheFields) {
  std::strcpy(pdev_->DevMode.devmode.oem.szDepartmentName, "Keep");
  const DWORD set = 1;
  Set(u"UserAuthSet", REG_DWORD, &set, sizeof set);
  // With UserAuthSet at 1, the five-byte length is what keeps this value out of the job.
  Set(u"UserAuth", REG_BINARY, "short", 5);
  Set(u"DriverJobId", REG_BINARY, "12", 2);
  ReadUserAuthValues(key_, pdev_.get());
  EXPECT_STREQ(pdev_->DevMode.devmode.oem.szDepartmentName, "Keep");
  // Compares the whole 27-byte field, since a string comparison would stop at the first NUL and
  // miss stray bytes behind it.
  EXPECT_EQ(std::string(pdev_->szDriverJobId, sizeof pdev_->szDriverJobId), std::string(27, '\0'));
}

TEST(UserAuthValues, WithoutThePageModuleNothingChanges) {
  TestPdev pdev;
  // A non-empty marker shows that the failing call neither clears nor replaces the identifier.
  std::memcpy(pdev->szDriverJobId, "escape", 6);
  EXPECT_EQ(LoadUserAuthValues(pdev.get()), ERROR_INVALID_HANDLE);
  EXPECT_STREQ(pdev->szDriverJobId, "escape");
}

}  // namespace
