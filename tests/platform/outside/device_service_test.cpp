// VORMEX_O against vxdevice: the device file's sections read, logins checked
// against the stored digests with the file's detail keys, the blocks served
// from the files beside the device file, and a request log without secrets.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include <plat/outside.h>

#include "../store/temp_root.h"
#include "device_access_library.h"
#include "openssl_command.h"

namespace {

using namespace outside_test;

// Both passwords contain "Secret", which the log check also looks for by itself; a password logged
// with its space escaped would still be found.
constexpr char kPassword[] = "Secret-Pass 1";
constexpr char kDepartmentPassword[] = "Dept-Secret-2";

// Prepares a certificate authority and a device certificate, then leaves the device file to the
// test. Start has to come before Access, because Start is what directs the library's loopback
// connections to the service's port.
class DeviceServiceTest : public TempRootTest {
 protected:
  void SetUp() override {
    TempRootTest::SetUp();
    ASSERT_TRUE(library_.ready());
    const auto pki = root_ / "pki";
    std::filesystem::create_directories(pki);
    ca_ = vx_test::MakeTestCa(pki, "test-ca");
    device_ = vx_test::MakeDeviceCertificate(pki, "device", ca_, "DNS:localhost,IP:127.0.0.1");
  }
  void Start(const std::string& text) {
    const auto file = root_ / "device.ini";
    std::ofstream(file, std::ios::binary) << text;
    service_ = std::make_unique<vx_test::DeviceService>(std::filesystem::path(VX_BINARY_DIR) / "bin" / "vxdevice",
                                                         file, device_, root_ / "vxdevice.log");
    ASSERT_TRUE(service_->running()) << service_->Log();
    // This can only follow the start of the service, which is where the port number comes from.
    SendLoopbackTo(service_->port(), ca_.cert);
  }
  // The check call fills the configuration whose wValue and byFlag are handed on to init, so the
  // two calls cannot change places. The caller owes the returned handle an end call.
  void* Access() {
    DLAPIConfiguration configuration{};
    EXPECT_EQ(library_.check(3.1, 31.09, "127.0.0.1", &configuration), 0);
    return library_.init(3.1, 0, 0, "127.0.0.1", configuration.wValue, configuration.byFlag);
  }
  // The digests are computed when the text is built, so the device file never holds a password in
  // plain form. The two .bin names are relative and are found beside the device file; only the
  // block test creates them.
  std::string DeviceText() const {
    return "[DeviceAccess]\nConfigCode=77\nAuthType=Device\nAccountTrack=Password\nFormStamp=9\n"
           "PermanentSetting4=perm4.bin\nFileInfo6=short.bin\n"
           "[AuthServers]\n3=Zentrale\n"
           "[Accounts]\nalice=" + vx_test::OpensslSha256Hex(kPassword) + "\n"
           "[Departments]\n1234=" + vx_test::OpensslSha256Hex(kDepartmentPassword) + "\n";
  }

  DeviceAccessLibrary library_;
  vx_test::CertificatePair ca_, device_;
  // Members are destroyed in reverse order, so the service goes before the certificates and the
  // library.
  std::unique_ptr<vx_test::DeviceService> service_;
};

TEST_F(DeviceServiceTest, LoginsAgainstTheStoredDigests) {
  Start(DeviceText());
  void* access = Access();
  ASSERT_NE(access, nullptr);
  DLAPIAuthCapability capability{};
  ASSERT_EQ(library_.capability(access, &capability), 0);
  EXPECT_STREQ(capability.szAuthType, "Device");
  EXPECT_STREQ(capability.szAccountTrack, "Password");
  EXPECT_EQ(capability.wServerCount, 1);
  EXPECT_EQ(capability.Servers[0].wNumber, 3);
  EXPECT_STREQ(capability.Servers[0].szName, "Zentrale");
  EXPECT_EQ(capability.dwFormStamp, 9u);

  // Each refused row with a user spoils one value of the good login, and the detail key tells
  // which: a wrong department password gives AuthIllegalPasswordTrack, an unknown department
  // AuthNotFoundTrack. ALICE shows that the account name is matched without regard to case. The
  // last row has a correct department pair but kind 2 and no user, and is denied.
  const struct {
    LONG kind;
    const char *user, *password, *department, *department_password;
    int result;
    const char* detail;
  } cases[] = {
      {0, "alice", kPassword, "1234", kDepartmentPassword, 0, ""},
      {0, "ALICE", kPassword, "1234", kDepartmentPassword, 0, ""},
      {0, "alice", "wrong", "1234", kDepartmentPassword, 4, "AuthIllegalPassword"},
      {0, "mallory", kPassword, "1234", kDepartmentPassword, 4, "AuthIllegalAccount"},
      {0, "alice", kPassword, "1234", "wrong", 4, "AuthIllegalPasswordTrack"},
      {0, "alice", kPassword, "9999", kDepartmentPassword, 4, "AuthNotFoundTrack"},
      {2, "", "", "1234", kDepartmentPassword, 4, "AuthAccessDenied"},
  };
  for (const auto& c : cases) {
    const DLAPILoginData login{c.kind, {}, c.user, c.password, c.department, c.department_password, 3, {}, ""};
    EXPECT_EQ(library_.login(access, &login, nullptr, nullptr), c.result) << c.user << " " << c.password;
    // The detail is read straight after its login, before the next row can replace it; a login
    // that succeeds leaves it empty, even when the one before it failed.
    EXPECT_STREQ(library_.detail(access), c.detail) << c.user << " " << c.password;
  }
  EXPECT_EQ(library_.login(access, nullptr, nullptr, nullptr), 4) << "no public login without a record";
  EXPECT_EQ(library_.logout(access), 0);
  EXPECT_EQ(library_.end(access), 0);

  // The handle's token is gone with it; the log holds request lines only.
  const std::string log = service_->Log();
  // Seven rows and the login without a record make 8, so refused logins reach the service too.
  EXPECT_EQ(service_->Requests("POST /dlapi/login HTTP/1.1"), 8) << log;
  EXPECT_EQ(service_->Requests("GET /dlapi/capability HTTP/1.1"), 1) << log;
  for (const char* secret : {kPassword, kDepartmentPassword, "Secret", "alice"})
    EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

TEST_F(DeviceServiceTest, BlocksFromTheFilesBesideTheDeviceFile) {
  DLAPIPermanentFlags flags{};
  flags.byFlag348 = 1;
  std::strcpy(flags.szState1652, "On");
  // The block is the raw bytes of the structure, so this file has exactly the size the library's
  // caller expects back.
  std::ofstream(root_ / "perm4.bin", std::ios::binary).write(reinterpret_cast<char*>(&flags), sizeof flags);
  // The device file names short.bin for kind 6 and the file exists, so the refusal below comes
  // from its length and not from a missing file.
  std::ofstream(root_ / "short.bin", std::ios::binary) << std::string(387, 'c');
  Start(DeviceText());
  void* access = Access();
  ASSERT_NE(access, nullptr);
  DLAPIPermanentFlags got{};
  ASSERT_EQ(library_.permanent(access, 4, &got), 0);
  EXPECT_EQ(got.byFlag348, 1);
  EXPECT_STREQ(got.szState1652, "On");
  DLAPIPermanentEntryList entries{};
  // The device file has a PermanentSetting4 line but none for 5.
  EXPECT_EQ(library_.permanent(access, 5, &entries), 1) << "no file for kind 5";
  const DLAPIFileInfoRequest request{0, 1, 8, 0};
  DLAPICopyProtectInfo texts{};
  EXPECT_EQ(library_.file_info(access, 6, &request, &texts), 1) << "387 bytes are not the block";
  EXPECT_EQ(library_.end(access), 0);
}

TEST_F(DeviceServiceTest, DeviceFileValuesOutsideTheirFormsAreRefused) {
  // Each text has one bad value: 65536 is one more than 16 bits can hold, the passphrase has 34
  // characters, and the server key is a word where the good file has a number.
  for (const char* text : {"[DeviceAccess]\nAuthType=Card\n", "[DeviceAccess]\nConfigCode=65536\n",
                           "[DeviceAccess]\nPublicLogin=yes\n", "[DeviceAccess]\nEncryptionPassphrase=" 
                           "0123456789012345678901234567890123\n", "[AuthServers]\nfirst=Name\n"}) {
    const auto file = root_ / "bad.ini";
    std::ofstream(file, std::ios::binary) << text;
    std::string problem;
    // The reader is called directly, so no service is started for these files.
    EXPECT_FALSE(plat::outside::ReadDeviceAccessFile(file, &problem)) << text;
    EXPECT_FALSE(problem.empty()) << text;
  }
}

}  // namespace
