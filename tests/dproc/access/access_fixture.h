// The sample printer on build/dist in a fresh root, build/dist's VORMEX_U
// with its session exports, and vxdevice on loopback with the test's CA.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include <plat/config.h>
#include <plat/device_access.h>
#include <plat/printdc.h>
#include <plat/security.h>
#include <plat/spool_setup.h>
#include <plat/store.h>
#include <plat/win.h>
#include <vx/access_messages.h>
#include <vx/bound_export.h>
#include <vx/colour_lists.h>
#include <vx/credential_keys.h>
#include <vx/credential_text.h>
#include <vx/device_lists.h>
#include <vx/device_model.h>
#include <vx/device_access_session.h>
#include <vx/oemdev.h>
#include <vx/private_devmode.h>
#include <vx/vpd_file.h>

#include "device_service.h"
#include "openssl_command.h"
#include "printer_variant.h"
#include "../../support/keep_job.h"

namespace access_test {

inline constexpr char16_t kPrinter[] = u"Access Test Printer";
using ConnectFn = DeviceAccessSession* (*)(HWND, HANDLE, const OEMDEV*, LPCSTR, BOOL);

class AccessFixture : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "vx-access-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    plat::SetPlatformRoot(root_);
    plat::store::AddAdministrator(plat::CurrentUserSidText());
    Install();
    PRINTER_DEFAULTSW access{nullptr, nullptr, PRINTER_ALL_ACCESS};
    ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(kPrinter), &printer_, &access));
    ui_ = LoadLibraryW(plat::PlatformPath(driver_dir_ / "VORMEX_U.DLL").c_str());
    ASSERT_NE(ui_, nullptr);
    startup_ = vx::BoundExport<DlapiStartupAndGetAuthFn>(ui_, "DLAPI_StartupAndGetAuth");
    hidden_ = vx::BoundExport<DlapiHiddenStartupAndConnectFn>(ui_, "DLAPI_Hidden_StartupAndConnect");
    connect_ = vx::BoundExport<ConnectFn>(ui_, "DLAPI_StartupAndConnect");
    auth_type_ = vx::BoundExport<DlapiGetAuthTypeFn>(ui_, "DLAPI_GetAuthType");
    cleanup_ = vx::BoundExport<DlapiCleanupFn>(ui_, "DLAPI_Cleanup");
    ASSERT_TRUE(startup_ && hidden_ && connect_ && auth_type_ && cleanup_);
    ASSERT_TRUE(vx::LoadCredentialKeys(plat::PlatformPath(driver_dir_ / "VORMEX__.KEY").c_str()));
    const auto pki = root_ / "pki";
    std::filesystem::create_directories(pki);
    ca_ = vx_test::MakeTestCa(pki, "test-ca");
    device_ = vx_test::MakeDeviceCertificate(pki, "device", ca_, "DNS:localhost,IP:127.0.0.1");
  }
  void TearDown() override {
    service_.reset();
    if (printer_ != nullptr) ClosePrinter(printer_);
    if (ui_ != nullptr) FreeLibrary(ui_);
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  // The sample printer on build/dist; a test may install a variant instead.
  virtual void Install() {
    driver_dir_ = VX_DIST_DIR;
    vxtest::InstallSamplePrinter(kPrinter);
  }

  // vxdevice with `text` as its device file (blocks beside it in root_).
  void StartDevice(const std::string& text) {
    service_.reset();
    const auto file = root_ / "device.ini";
    std::ofstream(file, std::ios::binary) << text;
    service_ = std::make_unique<vx_test::DeviceService>(std::filesystem::path(VX_BINARY_DIR) / "bin" / "vxdevice",
                                                         file, device_, root_ / "vxdevice.log");
    ASSERT_TRUE(service_->running()) << service_->Log();
    ASSERT_TRUE(plat::store::SetRootSetting(kDeviceAccessPortSetting, std::to_string(service_->port())));
    ASSERT_TRUE(plat::store::SetRootSetting(kDeviceAccessTrustSetting, ca_.cert.string()));
  }

  // The sample printer's variant with the authentication server, verify,
  // tree domain name and expense code features on.
  void InstallWithAuthFeatures() {
    driver_dir_ = root_ / "driver";
    vxtest::InstallPrinterVariant(driver_dir_, kPrinter, [](std::string& source) {
      vxtest::AddFeatureSettings(source, vxtest::kAuthenticationFeatureRecords);
    });
  }

  // The installed model's device settings and UI encryption read into this
  // program's settings core, as VORMEX_U reads them.
  void ReadModelSettings() {
    VpdFile* file = VpdOpen(plat::PlatformPath(driver_dir_ / "VORMEX_D.VPD").c_str(), VPD_OPEN_WHOLE_FILE);
    ASSERT_NE(file, nullptr);
    vx::ReadDeviceSettings(file, &vx::ModuleDeviceSettings());
    vx::ReadUIEncryption(file);
    VpdClose(file);
  }

  // The printer's settings ask for the dialog at print time, with the
  // device's address typed and `choices` (device option, value) selected.
  void AskAtPrintTime(std::initializer_list<std::pair<const char*, const char*>> choices) {
    auto area = std::make_unique<DevDMode>();
    DWORD error = 0;
    ASSERT_EQ(ReadPrivateDevModeChunks(printer_, area.get(), &error), PRIVATE_DEVMODE_OK);
    VpdFile* file = VpdOpen(plat::PlatformPath(driver_dir_ / "VORMEX_D.VPD").c_str(), VPD_OPEN_WHOLE_FILE);
    ASSERT_NE(file, nullptr);
    DeviceModel* model = BuildDeviceModel(file);
    DevOption defaults{};
    vx::ModuleDeviceOptionList() = vx::BuildDeviceOptionList(file, model, &defaults);
    for (const auto& [option, value] : choices)
      EXPECT_TRUE(vx::SelectDeviceOptionValue(&area->DevOption, option, value)) << option;
    vx::FreeDeviceOptionList(vx::ModuleDeviceOptionList());
    vx::ModuleDeviceOptionList() = nullptr;
    FreeDeviceModel(model);
    VpdClose(file);
    area->DevOption.nAuthDialogOnPrint = 1;
    area->DevOption.nVerifyAuthBeforePrint = 0;
    area->DevOption.AutoAcquisition = 0;
    area->DevOption.CustomAcquisition = 2;  // the typed address
    std::memcpy(area->DevOption.IPAddress, u"127.0.0.1", 20);
    ASSERT_EQ(WritePrivateDevModeChunks(printer_, area.get()), PRIVATE_DEVMODE_OK);
  }

  // One page of document `name` printed on the printer with its settings;
  // the job's bytes, empty when it did not print.
  static std::string PrintOnePage(const char16_t* name) {
    HDC dc = plat::CreatePrinterDC(kPrinter, nullptr);
    if (dc == nullptr) return {};
    DOCINFOW info{sizeof(DOCINFOW), name, nullptr, nullptr, 0};
    bool held = StartDocW(dc, &info) > 0;
    held = held && StartPage(dc) > 0 && Rectangle(dc, 600, 600, 1800, 1200) && EndPage(dc) > 0;
    held = EndDoc(dc) > 0 && held;
    plat::DeletePrinterDC(dc);
    const auto jobs = plat::spool::Jobs(kPrinter);
    if (!held || jobs.empty()) return {};
    return vx_test::SpoolFileBytes(jobs.back().spool_file);
  }

  // An OEMDEV with the credentials enciphered as the pages store them.
  std::unique_ptr<OEMDEV> Credentials(BYTE user_type, const std::u16string& user, const std::string& password,
                                      const std::string& department = "", const std::string& department_password = "") {
    auto oemdev = std::make_unique<OEMDEV>();
    std::memset(oemdev.get(), 0, sizeof *oemdev);
    oemdev->nUserType = user_type;
    std::memcpy(oemdev->szUserName, user.c_str(), user.size() * 2);
    char secret[81] = {};
    std::memcpy(secret, password.data(), password.size());
    oemdev->nUserPassLen = SHORT(password.empty() ? 0 : vx::EncryptUserString(printer_, secret, sizeof secret));
    std::memcpy(oemdev->UserPass, secret, sizeof oemdev->UserPass);
    std::memcpy(oemdev->szDepartmentName, department.data(), department.size());
    char department_secret[73] = {};
    std::memcpy(department_secret, department_password.data(), department_password.size());
    oemdev->nDepartmentPassLen = SHORT(
        department_password.empty() ? 0 : vx::EncryptUserString(printer_, department_secret, sizeof department_secret));
    std::memcpy(oemdev->DepartmentPass, department_secret, sizeof oemdev->DepartmentPass);
    return oemdev;
  }

  std::filesystem::path root_, driver_dir_;
  HANDLE printer_ = nullptr;
  HMODULE ui_ = nullptr;
  DlapiStartupAndGetAuthFn startup_ = nullptr;
  DlapiHiddenStartupAndConnectFn hidden_ = nullptr;
  ConnectFn connect_ = nullptr;
  DlapiGetAuthTypeFn auth_type_ = nullptr;
  DlapiCleanupFn cleanup_ = nullptr;
  vx_test::CertificatePair ca_, device_;
  std::unique_ptr<vx_test::DeviceService> service_;
};

// "[Accounts]" and "[Departments]" lines with the digests of the passwords.
inline std::string AccountLines(const std::string& user, const std::string& password) {
  return "[Accounts]\n" + user + "=" + vx_test::OpensslSha256Hex(password) + "\n";
}

// No file under `root` holds any of `secrets` in clear.
inline void ExpectNoFileHolds(const std::filesystem::path& root, std::initializer_list<const char*> secrets) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    for (const char* secret : secrets)
      EXPECT_EQ(bytes.find(secret), std::string::npos) << entry.path() << " holds " << secret;
  }
}

}  // namespace access_test
