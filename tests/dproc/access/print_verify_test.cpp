// A document printed through a printer DC of the sample printer with
// build/dist's modules while the printer asks for the stored login to be
// verified before printing: the printer interface logs in at vxdevice with
// the user's stored credentials; a wrong password cancels the job with its
// message, the right one prints it, and the record it hands the renderer
// after the login gives the job's header the user and her password.
#include <cstring>
#include <fstream>
#include <iterator>

#include <plat/printdc.h>
#include <plat/spool_setup.h>
#include <plat/text.h>
#include <plat/ui_driver.h>
#include <vx/credential_key_file.h>
#include <vx/private_devmode.h>
#include <vx/stored_credentials.h>
#include <vx/user_hive.h>

#include "access_fixture.h"
#include "deciphered_value.h"
#include "dump.h"
#include "pxl_render.h"
#include "../../support/keep_job.h"

namespace {

using namespace access_test;

constexpr char kPassword[] = "Print-Pass 31";

class PrintVerifyTest : public AccessFixture {
 protected:
  void SetUp() override {
    AccessFixture::SetUp();
    if (HasFatalFailure()) return;
    // "Verified Attestation before Print" on, no dialog, no acquisition.
    auto area = std::make_unique<DevDMode>();
    DWORD error = 0;
    ASSERT_EQ(ReadPrivateDevModeChunks(printer_, area.get(), &error), PRIVATE_DEVMODE_OK);
    area->DevOption.nVerifyAuthBeforePrint = 1;
    area->DevOption.nAuthDialogOnPrint = 0;
    area->DevOption.AutoAcquisition = 0;
    area->DevOption.CustomAcquisition = 2;  // the typed address
    std::memcpy(area->DevOption.IPAddress, u"127.0.0.1", 20);
    ASSERT_EQ(WritePrivateDevModeChunks(printer_, area.get()), PRIVATE_DEVMODE_OK);
    StartDevice("[DeviceAccess]\nConfigCode=321\nConfigFlag=2\nAuthType=Device\nAccountTrack=None\n" +
                AccountLines("alice", kPassword));
  }

  // alice's credentials in the user's "Authentication" key of the printer,
  // the password enciphered as the pages store it.
  void StoreCredentials(const std::string& password) {
    using CompanyFn = void (*)(LPWSTR, DWORD);
    WCHAR vendor[260] = {};
    vx::BoundExport<CompanyFn>(ui_, "GetCompanyName")(vendor, 260);
    WCHAR path[vx::kUserRegKeyPathChars] = {};
    ASSERT_TRUE(vx::BuildUserRegKeyPath(printer_, vendor, path));
    HKEY key = nullptr;
    ASSERT_EQ(OpenUserRegKey(nullptr, TRUE, (std::u16string(path) + u"\\Authentication").c_str(), &key),
              ERROR_SUCCESS);
    const auto credentials = Credentials(1, u"alice", password);
    const DWORD type = 1;
    RegSetValueExW(key, u"UserType", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&type), sizeof type);
    RegSetValueExW(key, u"UserName", 0, REG_SZ, reinterpret_cast<const BYTE*>(u"alice"), 12);
    RegSetValueExW(key, u"UserPass", 0, REG_BINARY, credentials->UserPass, DWORD(credentials->nUserPassLen));
    RegCloseKey(key);
  }

  // Prints one page with `password`; false when a call of the document failed.
  bool PrintOnePage(const std::string& password) {
    StoreCredentials(password);
    HDC dc = plat::CreatePrinterDC(kPrinter, nullptr);
    if (dc == nullptr) return false;
    DOCINFOW info{sizeof(DOCINFOW), u"Verified", nullptr, nullptr, 0};
    bool held = StartDocW(dc, &info) > 0;
    held = held && StartPage(dc) > 0 && Rectangle(dc, 600, 600, 1800, 1200) && EndPage(dc) > 0;
    held = EndDoc(dc) > 0 && held;
    plat::DeletePrinterDC(dc);
    return held;
  }
};

TEST_F(PrintVerifyTest, AWrongStoredPasswordCancelsTheJobAndTheRightOnePrintsIt) {
  VpdFile* file = VpdOpen(plat::PlatformPath(driver_dir_ / "VORMEX_D.VPD").c_str(), VPD_OPEN_WHOLE_FILE);
  ASSERT_NE(file, nullptr);
  ASSERT_TRUE(vx::LoadMessageStrTable(file));
  VpdClose(file);
  const std::u16string refused = vx::AccessMessageText(427);
  vx::FreeMessageStrTable();
  ASSERT_FALSE(refused.empty());
  plat::ui::AnswerMessageBox(IDOK);
  const size_t boxes = plat::ui::MessageBoxes().size();
  PrintOnePage("not the password");
  EXPECT_TRUE(plat::spool::Jobs(kPrinter).empty()) << "the cancelled job is gone from the queue";
  ASSERT_EQ(plat::ui::MessageBoxes().size(), boxes + 1);
  EXPECT_NE(plat::ui::MessageBoxes().back().text.find(refused), std::u16string::npos) << plat::ToUtf8(plat::ui::MessageBoxes().back().text);
  EXPECT_EQ(service_->Requests("POST /dlapi/login"), 1) << service_->Log();

  ASSERT_TRUE(PrintOnePage(kPassword));
  EXPECT_EQ(plat::ui::MessageBoxes().size(), boxes + 1) << "no message for the right password";
  EXPECT_EQ(service_->Requests("POST /dlapi/login"), 2);
  const auto jobs = plat::spool::Jobs(kPrinter);
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_NE(jobs[0].status & JOB_STATUS_COMPLETE, 0u);
  const std::string job = vx_test::SpoolFileBytes(jobs[0].spool_file);
  vx_test::ExpectRendersPages(job, 1, "the verified job");
  EXPECT_EQ(service_->Log().find(kPassword), std::string::npos);
  const std::string header = xldump::DumpStream(job).text;
  EXPECT_NE(header.find("@PJL SET AUTHUSER=\"alice\""), std::string::npos) << header;
  const size_t password = header.find("@PJL SET AUTHPASSWORD=\"");
  ASSERT_NE(password, std::string::npos) << header;
  ASSERT_TRUE(vx::LoadCredentialKeys(plat::PlatformPath(driver_dir_ / "VORMEX__.KEY").c_str()));
  const size_t value = password + std::strlen("@PJL SET AUTHPASSWORD=\"");
  EXPECT_EQ(vxtest::DecipheredHex(header.substr(value, header.find('"', value) - value)), kPassword);
}

}  // namespace
