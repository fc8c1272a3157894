// The printer's access helpers several modules compile in: the stored
// credentials read back within their limits, the connection check's
// decisions, and the address of a login.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <plat/outside.h>
#include <plat/registry.h>
#include <plat/security.h>
#include <plat/spool_setup.h>
#include <plat/store.h>
#include <plat/winspool.h>
#include <vx/bound_export.h>
#include <vx/credential_text.h>
#include <vx/login_helpers.h>
#include <vx/printer_connection.h>
#include <vx/stored_credentials.h>
#include <vx/user_hive.h>

#include "../../duicore/test_d_scenario.h"
#include "../crypto/key_fixture.h"

namespace {

// Runs the helpers against one installed printer, opened with full access in a fresh platform
// root. Credentials are checked from both ends: raw registry values are written by hand and loaded
// into a UserAuthInfo, and an OEMDEV is saved and then loaded again. The connection check gets its
// own queues on a USB port tied to a device file, with a test module standing in for the device.
// Keys, OS version and loaded modules outlive a test, so the test that changes one puts it back at
// its end.
constexpr char16_t kVendor[] = u"Vendor";

class PrinterAccess : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/vx-access-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    plat::SetPlatformRoot(root_);
    ASSERT_TRUE(plat::store::AddAdministrator(plat::CurrentUserSidText()));
    Install(u"Access Printer", u"USB001");
    printer_ = Open(u"Access Printer");
    // A failed ASSERT inside Install returns from Install alone, so a printer that was not
    // installed is stopped here.
    ASSERT_NE(printer_, nullptr);
  }
  void TearDown() override {
    // TearDown also runs after SetUp has failed, when the handle may still be null. It is closed
    // before its root is removed.
    if (printer_) ClosePrinter(printer_);
    std::error_code error;
    std::filesystem::remove_all(root_, error);
  }
  // Zero attributes mean the default of PrinterSetup, not a queue without attributes.
  void Install(const std::u16string& name, const std::u16string& port, DWORD attributes = 0) {
    plat::spool::PrinterSetup setup;
    setup.name = name;
    setup.driver = u"VORMEX Access";
    setup.port = port;
    if (attributes != 0) setup.attributes = attributes;
    ASSERT_EQ(plat::spool::InstallPrinter(setup), DWORD(ERROR_SUCCESS));
  }
  static HANDLE Open(LPCWSTR name) {
    PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ALL_ACCESS};
    HANDLE printer = nullptr;
    return OpenPrinterW(const_cast<LPWSTR>(name), &printer, &defaults) ? printer : nullptr;
  }
  // The path is spelled out here, not built by the library, so a change to the library's path
  // shows up as credentials not found. The key need not exist beforehand, and the caller closes
  // it.
  HKEY Subkey(const std::u16string& subkey) {
    HKEY key = nullptr;
    const std::u16string path = u"Software\\Vendor\\VORMEX Access\\Access Printer\\" + subkey;
    EXPECT_EQ(OpenUserRegKey(nullptr, TRUE, path.c_str(), &key), ERROR_SUCCESS);
    return key;
  }
  // The size is passed on as given, which lets a test store a text without its NUL or a value too
  // long for its field.
  static void Set(HKEY key, LPCWSTR name, DWORD type, const void* data, DWORD size) {
    ASSERT_EQ(RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
  }
  void TiePort(const std::u16string& port) {
    const auto file = root_ / "device.ini";
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the port is tied to it.
    std::ofstream(file) << "[PrinterStatus]\nMODEL=x\n";
    ASSERT_TRUE(plat::outside::SetPortDeviceFile(port, file));
  }

  std::filesystem::path root_;
  HANDLE printer_ = nullptr;
};

TEST_F(PrinterAccess, KeyPathNamesVendorDriverAndPrinterAndMustFit) {
  WCHAR path[vx::kUserRegKeyPathChars] = {};
  ASSERT_TRUE(vx::BuildUserRegKeyPath(printer_, kVendor, path));
  EXPECT_EQ(std::u16string(path), u"Software\\Vendor\\VORMEX Access\\Access Printer");
  // With the other parts the path would be 9 + 240 + 29 = 278 characters.
  const std::u16string long_vendor(240, u'v');
  EXPECT_FALSE(vx::BuildUserRegKeyPath(printer_, long_vendor.c_str(), path)) << "a cut path is not opened";
  HKEY key = nullptr;
  EXPECT_FALSE(vx::OpenAuthenticationKey(printer_, long_vendor.c_str(), &key));
  EXPECT_FALSE(vx::BuildUserRegKeyPath(nullptr, kVendor, path));
}

TEST_F(PrinterAccess, StoredCredentialsFillTheRecordWithinTheirLimits) {
  UserAuthInfo info{};
  vx::LoadUserAuthInfo(printer_, kVendor, &info);
  EXPECT_EQ(info.byUserType, 0);
  EXPECT_EQ(info.wAuthServer, 1) << "a user who stored nothing";
  EXPECT_EQ(info.szUserName[0], 0);

  HKEY auth = Subkey(u"Authentication"), track = Subkey(u"AccountTrack"), secure = Subkey(u"SecurePrint");
  // Both numbers are wider than their record fields: 0x101 loads as the byte 1 and 0xFFFF0003 as
  // the word 3.
  const DWORD type = 0x101, server = 0xFFFF0003;
  const BYTE pass[81] = {1, 2, 3, 4, 5};
  Set(auth, u"UserType", REG_DWORD, &type, 4);
  Set(auth, u"UserName", REG_SZ, u"alice", 12);
  // 40 of the 81 bytes are stored; the length in the record comes from the value's size, not from
  // its content.
  Set(auth, u"UserPass", REG_BINARY, pass, 40);
  Set(auth, u"UserServerSetting", REG_DWORD, &server, 4);
  Set(track, u"DepartmentName", REG_SZ, u"Sales123", 18);  // eight characters: the NUL is the ninth byte
  // One byte more than the field holds. The leading 9 would show in the record if part of the
  // value were copied.
  const BYTE too_long[74] = {9};
  Set(track, u"DepartmentPass", REG_BINARY, too_long, sizeof too_long);
  Set(secure, u"Pass", REG_BINARY, pass, 16);
  RegCloseKey(auth), RegCloseKey(track), RegCloseKey(secure);

  // The record is used again without clearing, here and below, so the load itself must replace
  // what an earlier one left.
  vx::LoadUserAuthInfo(printer_, kVendor, &info);
  EXPECT_EQ(info.byUserType, 1);
  EXPECT_EQ(std::u16string(info.szUserName), u"alice");
  EXPECT_EQ(info.wUserPassLen, 40);
  EXPECT_EQ(info.abyUserPass[4], 5);
  EXPECT_EQ(info.wAuthServer, 3);
  EXPECT_STREQ(info.szDepartmentName, "Sales123");
  EXPECT_EQ(info.wDepartmentPassLen, 0) << "a value above its 73 bytes is not read";
  EXPECT_EQ(info.abyDepartmentPass[0], 0);
  EXPECT_EQ(info.wSecurePassLen, 16);

  // A name that does not fit 162 bytes, or an unterminated one, keeps the record's terminator.
  auth = Subkey(u"Authentication");
  const std::u16string long_name(90, u'n');
  // 180 bytes and no NUL. The name must come back empty, not as the "alice" still in the record
  // from the load before.
  Set(auth, u"UserName", REG_SZ, long_name.c_str(), DWORD(long_name.size() * 2));
  RegCloseKey(auth);
  vx::LoadUserAuthInfo(printer_, kVendor, &info);
  EXPECT_EQ(info.szUserName[0], 0);
  auth = Subkey(u"Authentication");
  const std::u16string full(81, u'f');
  // 81 units fill the 162 bytes exactly with no NUL among them. The last one gives way to the
  // terminator, which leaves 80.
  Set(auth, u"UserName", REG_SZ, full.c_str(), 162);
  RegCloseKey(auth);
  vx::LoadUserAuthInfo(printer_, kVendor, &info);
  EXPECT_EQ(std::u16string(info.szUserName).size(), 80u);
}

// What SaveUserCredentials writes, LoadUserAuthInfo reads back field by
// field; the passwords are stored as the settings hold them, enciphered.
TEST_F(PrinterAccess, SavedCredentialsReadBackAndNoPlainPasswordIsStored) {
  // The keys are in place before the passwords are enciphered and are reset at the end, so they do
  // not reach other tests.
  vx::InstallCredentialKeys(vx_test::InstalledKeys());
  auto settings = std::make_unique<OEMDEV>();
  // Fields not set below must read as empty.
  std::memset(settings.get(), 0, sizeof(OEMDEV));
  settings->nUserType = 1;
  std::memcpy(settings->szUserName, u"alice", 12);
  // Enciphers in place and copies the whole field, not just the cipher's length. The buffer of 96
  // bytes covers the largest capacity used, 81. The length returned goes into the settings beside
  // the field, since the cipher has no terminator to find.
  const auto encipher = [this](const char* plain, BYTE* field, int capacity) {
    char text[96] = {};
    std::strcpy(text, plain);
    const int length = vx::EncryptUserString(printer_, text, capacity);
    EXPECT_GT(length, 0);
    std::memcpy(field, text, size_t(capacity));
    return SHORT(length);
  };
  settings->nUserPassLen = encipher("Plain-User-Pw1", settings->UserPass, 81);
  std::memcpy(settings->szDepartmentName, "Sales123", 9);  // eight characters and the NUL
  settings->nDepartmentPassLen = encipher("Plain-Dept-Pw2", settings->DepartmentPass, 73);
  // Differs from 1, the number loaded when nothing is stored, so it must have come from the store.
  settings->nServerSetting = 7;
  settings->nSecurePrintPassLen = encipher("Plain-Secure-Pw3", settings->SecurePrintPass, 73);
  ASSERT_TRUE(vx::SaveUserCredentials(printer_, kVendor, settings.get()));

  UserAuthInfo saved{}, loaded{};
  // Built straight from the settings, this is the record that the round trip through the registry
  // has to match.
  vx::BuildUserAuthInfo(&saved, settings.get());
  vx::LoadUserAuthInfo(printer_, kVendor, &loaded);
  EXPECT_EQ(loaded.byUserType, 1);
  EXPECT_EQ(std::u16string(loaded.szUserName), u"alice");
  EXPECT_EQ(loaded.wUserPassLen, saved.wUserPassLen);
  EXPECT_EQ(std::memcmp(loaded.abyUserPass, saved.abyUserPass, saved.wUserPassLen), 0);
  EXPECT_EQ(std::memcmp(loaded.szDepartmentName, "Sales123", 9), 0) << "the NUL in the ninth byte";
  EXPECT_EQ(loaded.wDepartmentPassLen, saved.wDepartmentPassLen);
  EXPECT_EQ(std::memcmp(loaded.abyDepartmentPass, saved.abyDepartmentPass, saved.wDepartmentPassLen), 0);
  EXPECT_EQ(loaded.wAuthServer, 7);
  EXPECT_EQ(loaded.wSecurePassLen, saved.wSecurePassLen);
  EXPECT_EQ(std::memcmp(loaded.abySecurePass, saved.abySecurePass, saved.wSecurePassLen), 0);

  std::string stored;
  // Recent writes may still be in the write-ahead log and not yet in the database file, so both
  // are searched. A file that is absent adds nothing.
  for (const char* file : {"store.db", "store.db-wal"}) {
    std::ifstream in(root_ / file, std::ios::binary);
    stored.append(std::istreambuf_iterator<char>(in), {});
  }
  const std::string cipher(reinterpret_cast<const char*>(saved.abyUserPass), saved.wUserPassLen);
  // Finding the cipher first proves that the search reaches the stored values; without it the
  // missing plain texts would prove nothing.
  ASSERT_NE(stored.find(cipher), std::string::npos) << "the enciphered password is what the store holds";
  for (const char* plain : {"Plain-User-Pw1", "Plain-Dept-Pw2", "Plain-Secure-Pw3"})
    EXPECT_EQ(stored.find(plain), std::string::npos) << plain;
  vx::ResetCredentialKeysForTesting();
}

TEST_F(PrinterAccess, CredentialWritesFailWithoutTheirKeyOrText) {
  auto settings = std::make_unique<OEMDEV>();
  std::memset(settings.get(), 0, sizeof(OEMDEV));
  const std::u16string long_vendor(240, u'v');
  EXPECT_FALSE(vx::SaveUserCredentials(printer_, long_vendor.c_str(), settings.get())) << "a cut path is not written";
  EXPECT_FALSE(vx::SaveUserCredentials(printer_, kVendor, nullptr));
  HKEY key = Subkey(u"AccountTrack");
  EXPECT_FALSE(vx::WriteDepartmentName(key, nullptr));
  EXPECT_FALSE(vx::WriteUserName(key, nullptr));
  RegCloseKey(key);
  // A stored length past its field is cut to the field.
  settings->nSecurePrintPassLen = 500;
  // A negative length counts as no password and loads as zero.
  settings->nUserPassLen = -3;
  ASSERT_TRUE(vx::SaveUserCredentials(printer_, kVendor, settings.get()));
  UserAuthInfo loaded{};
  vx::LoadUserAuthInfo(printer_, kVendor, &loaded);
  EXPECT_EQ(loaded.wSecurePassLen, 73);
  EXPECT_EQ(loaded.wUserPassLen, 0);
  // The cleared settings hold server 0, and that was written. The default of 1 is for a user with
  // no stored value.
  EXPECT_EQ(loaded.wAuthServer, 0) << "the stored server number, not the default";
}

// The whole name must match: one trailing space already gives 0, as do an empty text and a null
// pointer.
TEST(EncryptionSettingKind, NamesInAnyCaseAndNothingElse) {
  const struct {
    const char* text;
    WORD kind;
  } cases[] = {{"FactoryDefault", 1}, {"fACTORYdEFAULT", 1}, {"UserDefined", 2}, {"USERDEFINED", 2},
               {"Unidentified", 3},  {"FactoryDefault ", 0}, {"", 0},           {nullptr, 0}};
  for (const auto& c : cases) EXPECT_EQ(vx::GetEncryptionSettingKind(c.text), c.kind) << (c.text ? c.text : "null");
}

TEST_F(PrinterAccess, UsbPortsAreThoseTiedToADeviceFile) {
  EXPECT_FALSE(vx::IsUsbPrintPort(u"USB001"));
  // Tied in lower case and asked for in both, since port names compare without case.
  TiePort(u"usb001");
  EXPECT_TRUE(vx::IsUsbPrintPort(u"USB001"));
  EXPECT_TRUE(vx::IsUsbPrintPort(u"usb001"));
  EXPECT_FALSE(vx::IsUsbPrintPort(u"USB002"));
  EXPECT_TRUE(vx::IsPrinterOnUsbPort(printer_));
  plat::SetOsVersion(4, 0, 1381);
  EXPECT_FALSE(vx::IsUsbPrintPort(u"USB001")) << "before NT 5.0";
  // Raised again because the version would otherwise stay at 4.0 for the tests that follow.
  plat::SetOsVersion(6, 1, 7601);
}

TEST_F(PrinterAccess, QueueStatesDecideTheUsbConnection) {
  TiePort(u"USB001");
  HMODULE self = LoadLibraryW(plat::PlatformPath(VX_TEST_D).c_str());
  ASSERT_NE(self, nullptr);
  // The device module finds no address for any printer.
  vx::BoundExport<duicoretest::StandinDeviceScenarioFn>(self, "StandinDeviceScenario")()->address[0] = 0;
  // The third row has a job waiting as well, so it also fixes the order of the answers: offline
  // comes before waiting jobs.
  const struct {
    DWORD attributes, status;
    bool job;
    DWORD expected;
  } cases[] = {
      {PRINTER_ATTRIBUTE_ENABLE_BIDI, 0, false, vx::kConnectOk},
      {0, 0, false, vx::kConnectNoBidi},
      {PRINTER_ATTRIBUTE_ENABLE_BIDI | PRINTER_ATTRIBUTE_WORK_OFFLINE, 0, true, vx::kConnectOffline},
      {PRINTER_ATTRIBUTE_ENABLE_BIDI, 0, true, vx::kConnectJobsWaiting},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::u16string name = u"Queue " + std::u16string(1, char16_t(u'A' + n++));
    // The local attribute keeps the value from being zero. Without it the second row would get
    // Install's default attributes and not a queue without bidirectional support.
    Install(name, u"USB001", PRINTER_ATTRIBUTE_LOCAL | c.attributes);
    HANDLE printer = Open(name.c_str());
    ASSERT_NE(printer, nullptr);
    if (c.job) {
      DOC_INFO_1W doc{const_cast<LPWSTR>(u"waiting"), nullptr, const_cast<LPWSTR>(u"RAW")};
      // The document stays open during the checks, so its job is still in the queue when they
      // look. It is ended before the handle is closed.
      ASSERT_NE(StartDocPrinterW(printer, 1, reinterpret_cast<LPBYTE>(&doc)), 0u);
    }
    DevOption block{};
    BOOL usb = FALSE;
    CHAR host[64];
    // Filled so that the empty host expected below must have been written by the check.
    std::memset(host, 'x', sizeof host);
    EXPECT_EQ(DWORD(vx::CheckPrinterConnection(TRUE, self, name.c_str(), &block, &usb, host, sizeof host)),
              c.expected)
        << c.attributes << " " << c.status;
    if (c.expected == vx::kConnectOk) {
      EXPECT_TRUE(usb);
      EXPECT_EQ(host[0], 0);
    }
    // Without the USB test just the address is left to go by, and the module has none, so the
    // queue's state no longer matters.
    EXPECT_EQ(vx::CheckPrinterConnection(FALSE, self, name.c_str(), &block, &usb, host, sizeof host),
              vx::kConnectNoAddress)
        << "the USB test only on request";
    if (c.job) EndDocPrinter(printer);
    ClosePrinter(printer);
  }
  FreeLibrary(self);
}

TEST_F(PrinterAccess, LoginAddressByTheAddressMode) {
  CHAR host[vx::kLoginHostBytes];
  DevOption block{};
  block.CustomAcquisition = 2;
  // 15 characters and the NUL, two bytes to a unit, make 32 bytes.
  std::memcpy(block.IPAddress, u"printer.example", 32);
  vx::GetPrinterPortHostA(printer_, &block, host, sizeof host);
  EXPECT_STREQ(host, "printer.example");
  // The copy has to stop by itself, and 63 characters come back.
  for (auto& unit : block.IPAddress) unit = u'a';  // no terminator in the field
  vx::GetPrinterPortHostA(printer_, &block, host, sizeof host);
  EXPECT_EQ(std::string(host), std::string(63, 'a'));
  // The field still holds its text from above, so the empty answer shows that this mode does not
  // use it.
  block.CustomAcquisition = 1;
  vx::GetPrinterPortHostA(printer_, &block, host, sizeof host);
  EXPECT_STREQ(host, "");
  // This mode goes by the printer's port, and USB001 names no host.
  block.CustomAcquisition = 0;
  vx::GetPrinterPortHostA(printer_, &block, host, sizeof host);
  EXPECT_STREQ(host, "") << "no port names an address yet";
  CHAR error[vx::kLoginErrorBytes];
  EXPECT_EQ(vx::CheckHiddenLogin(nullptr, printer_, "", nullptr, error), 1u);
}

}  // namespace
