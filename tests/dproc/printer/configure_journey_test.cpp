// A journey through the shipped printer sheet's Configure page of a variant
// of the sample printer with the encryption key: the device typed as
// 127.0.0.1 in the Acquisition Setting dialog, asked there through snmpd for
// its options and through vxdevice for its authentication and passphrase;
// another process reads what OK stored, the passphrase deciphered by the
// openssl command, and a secure job printed afterwards carries its password
// enciphered under that passphrase. An apply spares the next activation its
// queries; leaving the page and coming back asks again.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <plat/prsht.h>
#include <plat/snmp_setup.h>
#include <plat/store.h>
#include <plat/ui_driver.h>
#include <plat/device_access.h>
#include <plat/winspool.h>
#include <vx/bound_export.h>
#include <vx/credential_keys.h>
#include <vx/credential_text.h>
#include <vx/devdmode.h>
#include <vx/stored_credentials.h>

#include "device_service.h"
#include "openssl_command.h"
#include "page_journey.h"
#include "snmp_agent.h"

namespace {

using vxtest::PageJourney;

constexpr const char16_t* kPrinter = u"VORMEX Configure Color MFP";
constexpr char kPassphrase[] = "Dv-Pass-0123456789";
// The sample's device option rows (data/VORMEX_D.vpds) and choice positions.
constexpr int kAuthRow = 2, kMemoryRow = 5, kHddRow = 11;
constexpr DWORD kAuthOff = 0, k512MB = 4, kHddInstalled = 0;
constexpr size_t kDevOptionAt = 132;  // of the stored printer settings area

// What `work` wrote, run in a child process.
std::vector<BYTE> InChild(const std::function<std::vector<BYTE>()>& work) {
  int ends[2];
  if (pipe(ends) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    const std::vector<BYTE> out = work();
    _exit(write(ends[1], out.data(), out.size()) == ssize_t(out.size()) ? 0 : 1);
  }
  close(ends[1]);
  std::vector<BYTE> in;
  BYTE chunk[4096];
  for (ssize_t n; (n = read(ends[0], chunk, sizeof chunk)) > 0;) in.insert(in.end(), chunk, chunk + n);
  close(ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  return in;
}

// The stored DevOption block as another process reads it.
DevOption StoredDevOption() {
  const std::vector<BYTE> area = InChild([] {
    std::u16string name = kPrinter;
    HANDLE handle = nullptr;
    std::vector<BYTE> joined;
    if (!OpenPrinterW(name.data(), &handle, nullptr)) return joined;
    for (const char16_t* value : {u"Private DevMode01", u"Private DevMode02"}) {
      DWORD type = 0, needed = 0;
      GetPrinterDataW(handle, value, &type, nullptr, 0, &needed);
      std::vector<BYTE> part(needed);
      if (GetPrinterDataW(handle, value, &type, part.data(), needed, &needed) == ERROR_SUCCESS)
        joined.insert(joined.end(), part.begin(), part.end());
    }
    ClosePrinter(handle);
    return joined;
  });
  DevOption block{};
  EXPECT_GE(area.size(), kDevOptionAt + sizeof block);
  if (area.size() >= kDevOptionAt + sizeof block) std::memcpy(&block, area.data() + kDevOptionAt, sizeof block);
  return block;
}

std::vector<std::uint8_t> FromHex(const std::string& hex) {
  std::vector<std::uint8_t> bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(std::uint8_t(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

// The text before the cipher's padding (bytes below 16).
std::string Unpadded(const std::vector<std::uint8_t>& plain) {
  std::string text(plain.begin(), plain.end());
  return text.substr(0, size_t(std::find_if(text.begin(), text.end(), [](char c) { return BYTE(c) < 0x10; }) -
                               text.begin()));
}

class ConfigureJourney : public vxtest::PageJourneyFixture {
 protected:
  ConfigureJourney() : PageJourneyFixture(false) {}
  void SetUp() override {
    PageJourneyFixture::SetUp();
    journey_.InstallVariant(kPrinter, [](std::string& source) {
      vxtest::AddFeatureSettings(source, "  record \"EncryptionKey\" \"Enable\"\n");
    });
    ASSERT_TRUE(plat::net::InstallSnmpManager());
    vx_test::Snmpd::Options options;
    options.dump_packets = true;
    options.system_config = "sysDescr TARVEL QUIMBRA Vistrel 9Q58\nsysObjectID .1.3.6.1.4.1.51862.1.1\n";
    options.values = {{".1.3.6.1.2.1.25.2.3.1.5.1", "integer", "512"},
                      {".1.3.6.1.2.1.25.2.3.1.2.2", "objectid", ".1.3.6.1.2.1.25.2.1.4"}};
    options.value_roots = {".1.3.6.1.2.1.25.2", ".1.3.6.1.2.1.43", ".1.3.6.1.4.1.51862.1"};
    agent_ = std::make_unique<vx_test::Snmpd>(journey_.root() / "agent", options);
    ASSERT_TRUE(agent_->running()) << agent_->Log();
    ASSERT_TRUE(plat::store::SetRootSetting(plat::net::kSnmpAgentPortSetting, std::to_string(agent_->port())));

    const auto pki = journey_.root() / "pki";
    std::filesystem::create_directories(pki);
    const auto ca = vx_test::MakeTestCa(pki, "test-ca");
    const auto certificate = vx_test::MakeDeviceCertificate(pki, "device", ca, "DNS:localhost,IP:127.0.0.1");
    const auto file = journey_.root() / "device.ini";
    std::ofstream(file, std::ios::binary) << "[DeviceAccess]\nConfigCode=1\nAuthType=None\nAccountTrack=None\n"
                                          << "PublicLogin=1\nEncryptionKind=UserDefined\nEncryptionPassphrase="
                                          << kPassphrase << "\n";
    device_ = std::make_unique<vx_test::DeviceService>(std::filesystem::path(VX_BINARY_DIR) / "bin" / "vxdevice",
                                                       file, certificate, journey_.root() / "vxdevice.log");
    ASSERT_TRUE(device_->running()) << device_->Log();
    ASSERT_TRUE(plat::store::SetRootSetting(kDeviceAccessPortSetting, std::to_string(device_->port())));
    ASSERT_TRUE(plat::store::SetRootSetting(kDeviceAccessTrustSetting, ca.cert.string()));
  }
  void TearDown() override {
    device_.reset();
    agent_.reset();
    PageJourneyFixture::TearDown();
  }
  // Requests the two peers received so far.
  int SnmpRequests() const {
    const std::string log = agent_->Log();
    int count = 0;
    for (size_t at = log.find("Received"); at != std::string::npos; at = log.find("Received", at + 1)) ++count;
    return count;
  }
  int DeviceRequests() const { return device_->Requests(""); }
  static void Notify(HWND page, int code) {
    NMHDR header{};
    header.hwndFrom = GetParent(page);
    header.code = UINT(code);
    SendMessageW(page, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
  }

  std::unique_ptr<vx_test::Snmpd> agent_;
  std::unique_ptr<vx_test::DeviceService> device_;
};

TEST_F(ConfigureJourney, TheDevicesAnswersAreStoredAndASecureJobUsesItsPassphrase) {
  // The address typed with automatic acquisition: the page asks at once.
  const std::vector<plat::ui::Step> type_address = {
      [](HWND page) {
        plat::ui::OnDialog(154, {[](HWND d) {
                                   EXPECT_TRUE(plat::ui::Click(GetDlgItem(d, 1855)));
                                   SetDlgItemTextW(d, 1857, u"");
                                   EXPECT_TRUE(plat::ui::Type(GetDlgItem(d, 1857), u"127.0.0.1"));
                                   EXPECT_TRUE(plat::ui::SetCheck(GetDlgItem(d, 1851), true));
                                 },
                                 plat::ui::ClickStep(IDOK)});
        EXPECT_TRUE(plat::ui::Click(GetDlgItem(page, 1858)));
      },
      [](HWND page) {
        const auto items = plat::ui::Items(GetDlgItem(page, 1078));
        for (const char16_t* row : {u"Memory\t512 MB", u"User authentication\tOff", u"Hard disk\tInstalled"})
          EXPECT_NE(std::find(items.begin(), items.end(), row), items.end()) << std::string(row, row + 8);
      },
      [](HWND page) { vxtest::KeepPicture(page, "configure_journey_acquired"); }};
  EXPECT_TRUE(journey_.Printer(kPrinter, 0, type_address, true));
  DevOption stored = StoredDevOption();
  EXPECT_EQ(stored.CustomAcquisition, 2);
  EXPECT_EQ(stored.AutoAcquisition, 1);
  EXPECT_EQ(std::u16string(stored.IPAddress), u"127.0.0.1");
  EXPECT_EQ(stored.Option[kMemoryRow], k512MB);
  EXPECT_EQ(stored.Option[kAuthRow], kAuthOff);
  EXPECT_EQ(stored.Option[kHddRow], kHddInstalled);

  // With the address known, the sheet opens with the device's passphrase;
  // the page (template 102, without passphrase controls) keeps it. An apply
  // spares the activation that follows it; leaving and coming back asks.
  int snmp = 0, device = 0;
  const std::vector<plat::ui::Step> apply_and_return = {
      [&](HWND page) {
        // This sheet has no Apply Now button: its notifications, as a sheet
        // with one sends them, and the activation that follows.
        Notify(page, PSN_KILLACTIVE);
        Notify(page, PSN_APPLY);
        snmp = SnmpRequests(), device = DeviceRequests();
        Notify(page, PSN_SETACTIVE);
        EXPECT_EQ(SnmpRequests(), snmp);
        EXPECT_EQ(DeviceRequests(), device);
        EXPECT_TRUE(plat::ui::SwitchPage(GetParent(page), 1));
        EXPECT_TRUE(plat::ui::SwitchPage(GetParent(page), 0));
      },
      [&](HWND) {
        EXPECT_GT(SnmpRequests(), snmp);
        EXPECT_GT(DeviceRequests(), device);
      }};
  EXPECT_TRUE(journey_.Printer(kPrinter, 0, apply_and_return, true));
  stored = StoredDevOption();
  EXPECT_EQ(stored.nEncryptionKey, 1);
  ASSERT_GT(stored.nEncryptionPassLen, 0);
  ASSERT_LE(stored.nEncryptionPassLen, 73);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(stored.EncryptionPass), size_t(stored.nEncryptionPassLen))
                .find(kPassphrase),
            std::string::npos);
  ASSERT_TRUE(vx::LoadCredentialKeys(plat::PlatformPath(journey_.root() / "driver_1" / "VORMEX__.KEY").c_str()));
  const auto& keys = *vx::CredentialKeys();
  const std::vector<std::uint8_t> cipher(stored.EncryptionPass, stored.EncryptionPass + stored.nEncryptionPassLen);
  EXPECT_EQ(Unpadded(vx_test::OpensslAesDecryptRaw(std::string(keys.default_key_text.data(), 20), cipher)),
            kPassphrase);

  // A secure job: its password travels enciphered under the passphrase.
  std::vector<BYTE> devmode = PageJourney::Defaults(kPrinter);
  OEMDEV& job = PageJourney::Record(devmode).oem;
  job.nOutputMethod = 3;
  char secret[sizeof job.SecurePrintPass + 1] = "hold-1234";
  PRINTER_DEFAULTSW access{nullptr, nullptr, PRINTER_ACCESS_USE};
  std::u16string name = kPrinter;
  HANDLE handle = nullptr;
  ASSERT_TRUE(OpenPrinterW(name.data(), &handle, &access));
  const int length = vx::EncryptUserString(handle, secret, int(sizeof job.SecurePrintPass));
  ASSERT_GT(length, 0);
  std::memcpy(job.SecurePrintPass, secret, size_t(length));
  job.nSecurePrintPassLen = SHORT(length);
  // Kept where the user's secure-print password lives, which the document's
  // start hands to the renderer.
  HMODULE ui = LoadLibraryW(plat::PlatformPath(journey_.root() / "driver_1" / "VORMEX_U.DLL").c_str());
  ASSERT_NE(ui, nullptr);
  auto company = vx::BoundExport<void (*)(LPWSTR, DWORD)>(ui, "GetCompanyName");
  ASSERT_NE(company, nullptr);
  WCHAR vendor[260] = {};
  company(vendor, 260);
  EXPECT_TRUE(vx::SaveUserCredentials(handle, vendor, &job));
  FreeLibrary(ui);
  ClosePrinter(handle);
  const std::vector<std::string> lines = PageJourney::Print(kPrinter, devmode);
  const std::regex hold("HOLDKEY=\"([0-9A-F]+)\"");
  std::string key_text(kPassphrase);
  key_text.resize(20, '\0');
  int found = 0;
  for (const std::string& line : lines) {
    std::smatch match;
    if (!std::regex_search(line, match, hold)) continue;
    ++found;
    EXPECT_EQ(Unpadded(vx_test::OpensslAesDecryptRaw(key_text, FromHex(match[1]))), "hold-1234") << line;
  }
  EXPECT_EQ(found, 1);
}

}  // namespace
