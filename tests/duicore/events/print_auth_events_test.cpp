// The credential steps at the start of a document printed through a printer
// DC with the recording renderer: the authentication dialog run by a
// UI-driver script, the job's authentication values read back by the
// renderer's own reader, and no plain secret left anywhere under the root.
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include <plat/ui_driver.h>
#include <plat/sheet_driver.h>
#include <vx/bound_export.h>
#include <vx/credential_key_file.h>
#include <vx/credential_text.h>
#include <vx/devmode_ext.h>
#include <vx/private_devmode.h>
#include <vx/stored_credentials.h>
#include <vx/user_hive.h>
#include <vx/vpd_file.h>

#include <vx/device_lists.h>
#include <duicore/module.h>
#include <duicore/print_authentication.h>

#include "event_fixture.h"
#include "pjl_header/user_auth_values.h"
#include "run_tool.h"
#include "test_d_scenario.h"
#include "test_u_auth_scenario.h"
#include "vpd_compile.h"

using namespace duicoretest;

namespace {

// Runs whole print jobs with user authentication switched on and checks what reaches the renderer,
// the registry and the queue. SetUp compiles a changed model into the driver folder, loads the
// same model into the test itself, and places its default options in the renderer's PDEV. Tests
// then fill the scenario inside VORMEX_U.DLL, which decides how the credential popup answers,
// register scripts for dialogs that will open, and print. The recorded escapes, read by code, show
// the outcome. Scenario and scripts must be in place before printing, because the dialogs run
// inside that call.
class AuthEventTest : public EventPrintTest {
 protected:
  void SetUp() override {
    EventPrintTest::SetUp();
    std::filesystem::copy_file(VX_DUICORE_TEST_D, folder_->path() / "VORMEX_D.DLL");
    // The sample model with an encryption passphrase on the device.
    std::ifstream in(std::string(VX_SOURCE_DIR) + "/data/VORMEX_D.vpds");
    std::string source((std::istreambuf_iterator<char>(in)), {});
    const std::string anchor = "  record \"UserAuthentication\" \"Enable\"\n";
    // insert throws when given npos, so a changed sample model is reported here as a plain test
    // failure.
    ASSERT_NE(source.find(anchor), std::string::npos);
    source.insert(source.find(anchor), "  record \"EncryptionKey\" \"Enable\"\n");
    const auto bytes = vx_test::CompileVpdSource(source);
    // The temporary stream closes at the end of this statement, so the file is complete before
    // VpdOpen reads it.
    std::ofstream(folder_->path() / "VORMEX_D.VPD", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // The test's own view of the model, for the positions of the options.
    VpdFile* file = VpdOpen(folder_->Wide("VORMEX_D.VPD").c_str(), VPD_OPEN_WHOLE_FILE);
    ASSERT_NE(file, nullptr);
    // Fills the model data behind vx::duicore::Module() in the test's process, from which the
    // default options are taken below. TearDown frees it again.
    ASSERT_TRUE(vx::duicore::LoadModelDataFrom(file));
    VpdClose(file);
    ui_ = LoadLibraryW(folder_->Wide("VORMEX_U.DLL").c_str());
    ASSERT_NE(ui_, nullptr);
    // The scenario lives inside VORMEX_U.DLL, so the pointer is good only while ui_ stays loaded.
    // It is cleared next, so that no answers or counts from an earlier test remain.
    scenario_ = vx::BoundExport<StandinAuthScenarioFn>(ui_, "StandinAuthScenario")();
    *scenario_ = AuthScenario{};
    plat::ui::Reset();
    // Problems inside a UI script are reported through this handler, which turns them into
    // failures of the running test.
    plat::ui::SetFailureHandler([](const std::string& m) { ADD_FAILURE() << "ui driver: " << m; });
    // A reference into the renderer's PDEV, not a copy: what is set here is what the next job
    // finds. The defaults go in first because they overwrite the whole block.
    DevOption& block = Pdev()->DevMode.DevDMode.DevOption;
    block = vx::duicore::Module().deviceDefaults;
    ASSERT_TRUE(vx::SelectDeviceOptionValue(&block, "DevUserAuthentication", "DevUserAuthentic_Engin"));
    block.nAuthDialogOnPrint = 1;
    block.AutoAcquisition = 0;
  }
  void TearDown() override {
    plat::ui::Reset();
    plat::ui::SetFailureHandler(nullptr);
    if (ui_) FreeLibrary(ui_);
    vx::duicore::FreeModelData();
    // The base class comes last, since it deletes the driver folder from which ui_ was loaded.
    EventPrintTest::TearDown();
  }
  // The job's per-user key, as the renderer opens it.
  HKEY JobKey() const {
    // The caller closes the key. If it cannot be opened, the failure is recorded and the null key
    // is still returned.
    const std::u16string path = u"Software\\TARVEL QUIMBRA\\VORMEX Event Test\\" + std::u16string(kEventPrinter);
    HKEY key = nullptr;
    EXPECT_EQ(OpenUserRegKey(nullptr, FALSE, path.c_str(), &key), ERROR_SUCCESS);
    return key;
  }

  HMODULE ui_ = nullptr;
  AuthScenario* scenario_ = nullptr;
};

TEST_F(AuthEventTest, CancelInTheDialogDiscardsTheJob) {
  // kRunDialog makes the popup open the dialog that the script below answers; tests that store 1
  // here get a fixed answer and register no dialog script.
  scenario_->popup_results[0] = kRunDialog;
  plat::ui::OnDialog(2171, {plat::ui::ClickStep(IDCANCEL)});
  PrintDocument(1);
  const auto sequence = Sequence();
  // The two codes tell the outcomes apart: a cancelled job sends 40002 and no 40004, while the OK
  // test expects the reverse.
  EXPECT_NE(std::find(sequence.begin(), sequence.end(), "Escape 40002"), sequence.end());
  EXPECT_EQ(std::find(sequence.begin(), sequence.end(), "Escape 40004"), sequence.end());
  EXPECT_TRUE(plat::spool::Jobs(kEventPrinter).empty()) << "the job is gone from the queue";
  EXPECT_EQ(scenario_->user_popups, 1);
}

TEST_F(AuthEventTest, OkPrintsWithTheTypedUserNameAndTheRendererReadsTheValuesBack) {
  // This refers to the renderer's own settings, so the comparisons further down use what they hold
  // after the job, not a copy taken here.
  OEMDEV& oem = Pdev()->DevMode.devmode.oem;
  oem.nUserType = 0;
  // Nine bytes are the eight characters and their terminator.
  std::memcpy(oem.szDepartmentName, "Sales123", 9);
  oem.UserPass[0] = 0xA5;
  oem.nUserPassLen = 16;
  oem.nServerSetting = 3;
  // Fills the 4452 bytes from offset 6020 with a pattern, so that a lost or shifted copy shows
  // when the same range is compared at the end.
  std::memset(reinterpret_cast<BYTE*>(&oem) + 6020, 0x3C, 4452);
  scenario_->popup_results[0] = kRunDialog;
  // The steps run in order, typing first and then OK. An ASSERT inside the lambda leaves only that
  // step, not the test.
  plat::ui::OnDialog(2171, {[](HWND dialog) {
                              HWND edit = plat::ui::FindItem(dialog, kStandinUserNameEdit);
                              ASSERT_NE(edit, nullptr);
                              plat::ui::Type(edit, u"alice");
                            },
                            plat::ui::ClickStep(IDOK)});
  ASSERT_NE(PrintDocument(1), 0u);
  const auto sequence = Sequence();
  EXPECT_EQ(std::find(sequence.begin(), sequence.end(), "Escape 40002"), sequence.end());
  const auto sent = EscapeData("40004");
  ASSERT_EQ(sent.size(), 1u);
  // The size is checked before the copy below, which reads a full OEMDEV from the recorded bytes.
  ASSERT_EQ(sent[0].size(), sizeof(OEMDEV));
  OEMDEV job{};
  std::memcpy(&job, sent[0].data(), sizeof job);
  EXPECT_EQ(std::u16string(job.szUserName), u"alice");
  EXPECT_EQ(job.nUserType, 1);
  const auto jobs = plat::spool::Jobs(kEventPrinter);
  ASSERT_EQ(jobs.size(), 1u);

  // What was stored at the start of the document, read back field for field
  // by the renderer; the record sent to the renderer holds the settings as
  // they stood before the dialog.
  HKEY key = JobKey();
  auto reader = std::make_unique<PDEV>();
  // A field that ReadUserAuthValues leaves untouched keeps 0xEE and so cannot pass for a zero that
  // was read back.
  std::memset(&reader->DevMode.devmode.oem, 0xEE, sizeof(OEMDEV));
  ReadUserAuthValues(key, reader.get());
  RegCloseKey(key);
  const OEMDEV& back = reader->DevMode.devmode.oem;
  EXPECT_EQ(back.nUserType, oem.nUserType);
  EXPECT_EQ(std::memcmp(back.szUserName, oem.szUserName, sizeof back.szUserName), 0);
  EXPECT_EQ(std::memcmp(back.UserPass, oem.UserPass, sizeof back.UserPass), 0);
  EXPECT_EQ(back.nUserPassLen, oem.nUserPassLen);
  EXPECT_STREQ(back.szDepartmentName, "Sales123");
  EXPECT_EQ(std::memcmp(back.DepartmentPass, oem.DepartmentPass, sizeof back.DepartmentPass), 0);
  EXPECT_EQ(back.nDepartmentPassLen, oem.nDepartmentPassLen);
  EXPECT_EQ(back.nServerSetting, 3);
  // Compares three adjoining areas of 81, 9 and 73 bytes in one go, 163 bytes from offset 1112.
  EXPECT_EQ(std::memcmp(reinterpret_cast<const BYTE*>(&back) + 1112, reinterpret_cast<const BYTE*>(&oem) + 1112, 81 + 9 + 73), 0);
  EXPECT_EQ(back.nExpenseCodePassLen, oem.nExpenseCodePassLen);
  EXPECT_EQ(std::memcmp(reinterpret_cast<const BYTE*>(&back) + 6020, reinterpret_cast<const BYTE*>(&oem) + 6020, 4452), 0);
  // The identifier stored for the job must equal the first 26 characters sent with escape 30007.
  // The stored string ends at its terminator, so a longer or shorter one fails too.
  EXPECT_EQ(std::string(reader->szDriverJobId), EscapeData("30007")[0].substr(0, 26));
}

// What SaveUserCredentials stored is what the printer interface hands the
// renderer at the start of a document, byte for byte.
TEST_F(AuthEventTest, SavedCredentialsReachTheRendererFieldByField) {
  auto stored = std::make_unique<OEMDEV>();
  std::memset(stored.get(), 0, sizeof(OEMDEV));
  stored->nUserType = 1;
  // Three UTF-16 characters and the terminator take eight bytes.
  std::memcpy(stored->szUserName, u"bob", 8);
  // Each password has its own fill byte and length, so that two swapped fields cannot compare
  // equal.
  std::memset(stored->UserPass, 0xA1, 32);
  stored->nUserPassLen = 32;
  std::memcpy(stored->szDepartmentName, "Dept5678", 9);
  std::memset(stored->DepartmentPass, 0xB2, 16);
  stored->nDepartmentPassLen = 16;
  stored->nServerSetting = 12;
  std::memset(stored->SecurePrintPass, 0xC3, 48);
  stored->nSecurePrintPassLen = 48;
  HANDLE printer = nullptr;
  PRINTER_DEFAULTSW access{nullptr, nullptr, PRINTER_ALL_ACCESS};
  ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(kEventPrinter), &printer, &access));
  ASSERT_TRUE(vx::SaveUserCredentials(printer, u"TARVEL QUIMBRA", stored.get()));
  ClosePrinter(printer);
  scenario_->popup_results[0] = 1;
  ASSERT_NE(PrintDocument(1), 0u);
  const auto sent = EscapeData("2000f");
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0].size(), sizeof(UserAuthInfo));
  // Zeroed first because the comparison below covers every byte of the structure. The expected
  // value is built from the record that was saved, so the test checks the way through the store
  // and the printer interface, not the layout itself.
  UserAuthInfo want{};
  vx::BuildUserAuthInfo(&want, stored.get());
  EXPECT_EQ(std::memcmp(sent[0].data(), &want, sizeof want), 0);
}

TEST(JobUserAuthValues, UserAuthSetIsOneWhenOnlyTheMiddleServerAreaWasWritten) {
  // The writer is passed as a plain function, so its lambda cannot capture and records into
  // statics. The starting value 99 differs from both results a write can leave.
  static std::vector<std::u16string> names;
  static DWORD set_value = 99;
  names.clear();
  const auto writer = [](HKEY, LPCWSTR name, DWORD, DWORD, const BYTE* data, DWORD) -> LONG {
    names.push_back(name);
    if (std::u16string(name) == u"UserAuthSet") std::memcpy(&set_value, data, 4);
    // Only the write of UserAuth is refused; the other values are accepted.
    return std::u16string(name) == u"UserAuth" ? ERROR_ACCESS_DENIED : ERROR_SUCCESS;
  };
  BYTE auth[vx::duicore::kJobUserAuthBytes] = {};
  BYTE middle[vx::duicore::kJobMiddleServerBytes] = {};
  EXPECT_EQ(vx::duicore::WriteJobUserAuth(nullptr, auth, middle, "0123456789ABCDEF0123456789", writer), 0);
  EXPECT_EQ(set_value, 1u);
  // UserAuthSet comes after both areas because its value depends on whether either was written.
  // The refused first write does not keep the later ones from being tried.
  EXPECT_EQ(names, (std::vector<std::u16string>{u"UserAuth", u"UserAuth_MiddleServer", u"UserAuthSet", u"DriverJobId"}));
  // Without a middle server area, and with UserAuth refused again, no area is stored and the flag
  // becomes 0.
  vx::duicore::WriteJobUserAuth(nullptr, auth, nullptr, "0123456789ABCDEF0123456789", writer);
  EXPECT_EQ(set_value, 0u) << "neither was written";
}

// A printer sheet that acquires the device's options and passphrase, then a
// job with stored credentials and the device's passphrase: no plain secret
// is left in the store, its journal, the spool or temporary folders.
TEST_F(AuthEventTest, NoPlainSecretIsLeftUnderTheRoot) {
  const std::string passphrase = "PlainPassphrase7Q", user_secret = "PlainUserSecret4K";
  BYTE reply[64] = {};
  // The type text stands at offset 0 and the passphrase at 32; its 17 characters end at 49, and
  // the zeros after them terminate it.
  std::memcpy(reply, "UserDefined", 11);
  std::memcpy(reply + 32, passphrase.data(), passphrase.size());
  std::memcpy(scenario_->encryption_reply, reply, sizeof reply);
  scenario_->popup_results[0] = 1;
  // The user's stored password, enciphered as the settings pages store it.
  HANDLE printer = nullptr;
  PRINTER_DEFAULTSW access{nullptr, nullptr, PRINTER_ALL_ACCESS};
  ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(kEventPrinter), &printer, &access));
  ASSERT_TRUE(vx::LoadCredentialKeys(plat::PlatformPath(Dist("VORMEX__.KEY")).c_str()));
  char secret[81] = {};
  std::memcpy(secret, user_secret.data(), user_secret.size());
  // Enciphers in place within the 81-byte buffer. The returned length, not the length of the plain
  // text, is what gets stored below.
  const int length = vx::EncryptUserString(printer, secret, sizeof secret);
  ASSERT_GT(length, 0);
  HKEY key = nullptr;
  const std::u16string path =
      u"Software\\TARVEL QUIMBRA\\VORMEX Event Test\\" + std::u16string(kEventPrinter) + u"\\Authentication";
  ASSERT_EQ(OpenUserRegKey(nullptr, TRUE, path.c_str(), &key), ERROR_SUCCESS);
  RegSetValueExW(key, u"UserPass", 0, REG_BINARY, reinterpret_cast<const BYTE*>(secret), DWORD(length));
  RegCloseKey(key);
  // The printer acquires automatically and has a typed address.
  auto area = std::make_unique<DevDMode>();
  area->DevOption = vx::duicore::Module().deviceDefaults;
  area->DevOption.AutoAcquisition = 1;
  area->DevOption.CustomAcquisition = 2;
  // Nine characters and the terminator, two bytes each, make 20.
  std::memcpy(area->DevOption.IPAddress, u"192.0.2.9", 20);
  ASSERT_EQ(WritePrivateDevModeChunks(printer, area.get()), DWORD(ERROR_SUCCESS));
  // The renderer gets the same options as the printer's stored settings, so sheet and job start
  // from the same values.
  Pdev()->DevMode.DevDMode.DevOption = area->DevOption;

  // The passphrase is asked for by a model with an encryption key.
  auto* scenario_d = vx::BoundExport<StandinDeviceScenarioFn>(LoadLibraryW(folder_->Wide("VORMEX_D.DLL").c_str()),
                                                             "StandinDeviceScenario")();
  *scenario_d = DeviceScenario{};
  // Registered before PrinterProperties, since the sheet opens and is answered inside that call.
  plat::ui::OnPropertySheet({[](HWND sheet) { plat::ui::PressOk(sheet); }});
  PrinterProperties(nullptr, printer);
  ClosePrinter(printer);
  Pdev()->DevMode.DevDMode.DevOption.AutoAcquisition = 1;
  ASSERT_NE(PrintDocument(1), 0u);
  EXPECT_EQ(scenario_->encryption_calls, 2) << "at the sheet and at the start of the document";
  const auto sent = EscapeData("40020");
  ASSERT_FALSE(sent.empty());
  DevOption last{};
  // The options may be sent more than once, so the last block is taken as the one the job ends up
  // with.
  std::memcpy(&last, sent.back().data(), sizeof last);
  EXPECT_EQ(last.nEncryptionKey, 1);
  EXPECT_GT(last.nEncryptionPassLen, 0);

  for (const std::string& plain : {passphrase, user_secret}) {
    // Searches binary files as text and for the literal string. Only names of matching files are
    // printed, so a failure shows where the secret was found.
    const vx_test::ToolRun grep = vx_test::RunTool("grep -a -r -l -F '" + plain + "' '" + root_.string() + "'");
    EXPECT_EQ(grep.out, "") << plain;
  }
}

}  // namespace
