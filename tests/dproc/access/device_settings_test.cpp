// VORMEX_U's exports that read the device's settings through a session, on a
// variant of the sample without "InterimAuthenticSetting" and with the
// encryption key: the authentication and account-track choices they select,
// the block they leave alone when the device is out of reach, the record of
// the encryption setting, and the printer set-up that asks for the
// passphrase with the address of the printer's Standard TCP/IP port.
#include <plat/spool_setup.h>
#include <plat/winspool.h>
#include <vx/devdmode.h>
#include <vx/login_helpers.h>

#include "access_fixture.h"

namespace {

using namespace access_test;

constexpr char kPassphrase[] = "Dv-Pass-0123456789-abcdefghij";  // 29 characters
// The variant's rows of the two options and the positions of their choices
// (data/VORMEX_D.vpds; without "InterimAuthenticSetting" the model has no
// "DevUserAuthentic_InterSV").
constexpr int kAuthRow = 2, kTrackRow = 3;
constexpr DWORD kAuthDis = 0, kAuthEngin = 1, kAuthGeneral = 2, kTrackDis = 0, kTrackEna = 1;

std::string DeviceText(const std::string& auth, const std::string& track, const std::string& kind = "FactoryDefault") {
  return "[DeviceAccess]\nConfigCode=1\nAuthType=" + auth + "\nAccountTrack=" + track +
         "\nPublicLogin=1\nEncryptionKind=" + kind + "\nEncryptionPassphrase=" + kPassphrase + "\n";
}

class DeviceSettings : public AccessFixture {
 protected:
  // Before the printer is installed: its Standard TCP/IP port at 127.0.0.1
  // and a device there, which the printer's set-up asks for its passphrase.
  void Install() override {
    ASSERT_EQ(plat::spool::InstallPort({u"IP_127.0.0.1", u"Standard TCP/IP Port", u"127.0.0.1"}),
              DWORD(ERROR_SUCCESS));
    const auto pki = root_ / "setup-pki";
    std::filesystem::create_directories(pki);
    const auto ca = vx_test::MakeTestCa(pki, "setup-ca");
    const auto device = vx_test::MakeDeviceCertificate(pki, "setup-device", ca, "DNS:localhost,IP:127.0.0.1");
    std::ofstream(root_ / "setup.ini") << DeviceText("None", "None", "UserDefined");
    setup_device_ = std::make_unique<vx_test::DeviceService>(std::filesystem::path(VX_BINARY_DIR) / "bin" / "vxdevice",
                                                             root_ / "setup.ini", device, root_ / "setup.log");
    ASSERT_TRUE(setup_device_->running()) << setup_device_->Log();
    ASSERT_TRUE(plat::store::SetRootSetting(kDeviceAccessPortSetting, std::to_string(setup_device_->port())));
    ASSERT_TRUE(plat::store::SetRootSetting(kDeviceAccessTrustSetting, ca.cert.string()));
    driver_dir_ = root_ / "driver";
    vxtest::InstallPrinterVariant(driver_dir_, kPrinter, [](std::string& source) {
      const std::string interim = "record \"InterimAuthenticSetting\" \"Enable\"";
      const size_t at = source.find(interim);
      ASSERT_NE(at, std::string::npos);
      source.replace(at, interim.size(), "record \"InterimAuthenticSetting\" \"Disable\"");
      vxtest::AddFeatureSettings(source, "  record \"EncryptionKey\" \"Enable\"\n");
    });
  }
  void TearDown() override {
    setup_device_.reset();
    AccessFixture::TearDown();
  }
  static DevOption Block(DWORD auth, DWORD track) {
    DevOption block{};
    block.Option[kAuthRow] = auth;
    block.Option[kTrackRow] = track;
    return block;
  }

  std::unique_ptr<vx_test::DeviceService> setup_device_;
};

TEST_F(DeviceSettings, AuthenticationAndAccountTrackSelectTheirChoices) {
  const auto get = vx::BoundExport<DlapiGetAuthDevOptionFn>(ui_, "DLAPI_GetAuthDevOption");
  ASSERT_NE(get, nullptr);
  const struct {
    const char *auth, *track;
    DWORD want_auth, want_track;
  } cases[] = {
      {"MiddleServer", "Password", kAuthDis, kTrackEna},  // no "InterimAuthenticSetting" on this model
      {"Server", "AccountPassword", kAuthGeneral, kTrackEna},
      {"Device", "None", kAuthEngin, kTrackDis},
  };
  for (const auto& c : cases) {
    StartDevice(DeviceText(c.auth, c.track));
    DevOption block = Block(kAuthEngin, kTrackDis);
    BOOL changed = 7;
    ASSERT_TRUE(get(printer_, "127.0.0.1", &block, &changed)) << c.auth;
    EXPECT_EQ(block.Option[kAuthRow], c.want_auth) << c.auth;
    EXPECT_EQ(block.Option[kTrackRow], c.want_track) << c.track;
    EXPECT_EQ(changed, c.want_auth != kAuthEngin || c.want_track != kTrackDis) << c.auth;
  }
  service_->Stop();
  DevOption block = Block(kAuthEngin, kTrackDis);
  const DevOption before = block;
  EXPECT_FALSE(get(printer_, "127.0.0.1", &block, nullptr)) << "a device out of reach";
  EXPECT_EQ(std::memcmp(&block, &before, sizeof block), 0);
  EXPECT_FALSE(get(printer_, nullptr, &block, nullptr));
}

TEST_F(DeviceSettings, EncryptionRecordAndItsKind) {
  const auto get = vx::BoundExport<DlapiGetEncryptionFn>(ui_, "DLAPI_GetEncryption");
  ASSERT_NE(get, nullptr);
  StartDevice(DeviceText("None", "None", "fACTORYdEFAULT"));
  DevOption block{};
  auto oemdev = Credentials(0, u"", "");
  EncryptionSettingRecord record{};
  BOOL ok = FALSE;
  ASSERT_TRUE(get(nullptr, printer_, "127.0.0.1", &block, oemdev.get(), &ok, &record));
  EXPECT_TRUE(ok);
  EXPECT_EQ(vx::GetEncryptionSettingKind(record.szKind), 1);
  EXPECT_STREQ(record.szPassphrase, kPassphrase);

  service_->Stop();
  std::memset(&record, 0x5A, sizeof record);
  ok = 9;
  EXPECT_FALSE(get(nullptr, printer_, "127.0.0.1", &block, oemdev.get(), &ok, &record));
  EXPECT_EQ(ok, FALSE);
  EXPECT_EQ(record.szKind[0], 0x5A) << "the record is left as it was";
  EXPECT_FALSE(get(nullptr, printer_, "127.0.0.1", &block, oemdev.get(), &ok, nullptr));
}

// The set-up found the device by the port's address and stored its
// passphrase, cut at 20, enciphered in the printer settings area.
TEST_F(DeviceSettings, SetUpStoresTheDevicesPassphraseFoundThroughThePort) {
  EXPECT_GE(setup_device_->Requests("GET /dlapi/encryption"), 1) << setup_device_->Log();
  BYTE chunk[1024] = {};
  DWORD type = 0, needed = 0;
  ASSERT_EQ(GetPrinterDataW(printer_, const_cast<LPWSTR>(u"Private DevMode01"), &type, chunk, sizeof chunk, &needed),
            DWORD(ERROR_SUCCESS));
  // The passphrase fields lie in the first chunk.
  DevOption block{};
  std::memcpy(&block, chunk + offsetof(DevDMode, DevOption), sizeof chunk - offsetof(DevDMode, DevOption));
  EXPECT_EQ(block.nEncryptionKey, 1) << "a user-defined passphrase";
  ASSERT_GT(block.nEncryptionPassLen, 0);
  const std::vector<std::uint8_t> stored(block.EncryptionPass, block.EncryptionPass + block.nEncryptionPassLen);
  const auto& keys = *vx::CredentialKeys();
  const auto plain = vx_test::OpensslAesDecryptRaw(std::string(keys.default_key_text.data(), 20), stored);
  ASSERT_GE(plain.size(), 20u);
  EXPECT_EQ(std::string(plain.begin(), plain.begin() + 20), std::string(kPassphrase, 20));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(chunk), sizeof chunk).find("Dv-Pass"), std::string::npos);
}

}  // namespace
