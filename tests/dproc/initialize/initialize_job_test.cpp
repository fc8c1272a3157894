// What the User Setting dialog and the Initialize page leave reaches the
// printed job: the sheet's OK on a printer of the fixture's data file, the
// settings printed there, the job read back with the stream dumper, its
// enciphered values deciphered with the openssl command and the job
// rendered by the independent interpreter.
#include <cstring>
#include <filesystem>
#include <regex>

#include <vx/credential_cipher.h>
#include <plat/kernel.h>

#include "initialize_fixture.h"
#include "deciphered_value.h"
#include "page_journey.h"
#include "pxl_render.h"

namespace inittest {
namespace {

using namespace vx;
using namespace vx::dproc;

constexpr char16_t kPrinter[] = u"VORMEX Initialize Job";

bool Has(const std::vector<std::string>& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// The value of `name`="<hex>" in the job deciphered with openssl under the
// key row the sample's PJL template names (1, model 0), padding removed.
std::string Deciphered(const std::vector<std::string>& lines, const std::string& name) {
  const std::regex hex_value(name + "=\"([0-9A-F]+)\"");
  for (const std::string& line : lines) {
    std::smatch match;
    if (!std::regex_search(line, match, hex_value)) continue;
    return vxtest::DecipheredHex(match[1]);
  }
  return "no " + name;
}

// The sheet's printer is one of the sample model that can print, with the
// data file of the fixture: what the sheet stores for the user on OK (the
// credentials) is what the printer interface hands the renderer for the
// user's next document.
void PrintableSheetPrinter(dproctest::DriverDir& dir, vxtest::SheetStateFixture::Options& options) {
  const std::filesystem::path folder = dir.path() / "job_driver";
  vxtest::WriteVariantFolder(folder, EmailNotifyOn);
  options.printer = kPrinter;
  options.driver = vxtest::kSampleDriverName;
  options.driver_dir = plat::PlatformPath(folder);
  options.port = u"IP_127.0.0.1";
}

TEST_F(InitializeTest, TheUsersSettingsReachThePrintedJob) {
  ASSERT_NO_FATAL_FAILURE(PrintableSheetPrinter(dir_, sheet_options_));
  ASSERT_TRUE(OpenInitialize());
  Settings().nOutputMethod = 3;  // "SecuredJob"
  ASSERT_EQ(Run(131, UserSettingDlgProc,
                {ClickItem(1416), TypeStep(1417, std::u16string(70, u'q')), TypeStep(2027, u"4321"), ClickItem(IDOK)}),
            IDOK);
  ASSERT_TRUE(plat::ui::SetCheck(Item(1866), true));
  plat::ui::OnDialog(158, {ClickItem(1872), TypeStep(1874, u"mika"), TypeStep(2028, u"secret-7"), ClickItem(IDOK)});
  ASSERT_TRUE(plat::ui::Click(Item(1867)));
  ASSERT_TRUE(plat::ui::SetCheck(Item(1218), true));
  plat::ui::OnDialog(159, {TypeStep(1880, u"mika@example.com"), ClickItem(IDOK)});
  ASSERT_TRUE(plat::ui::Click(Item(1233)));
  // The access number row is hidden on this page; its edit still takes the
  // text the sheet's values carry.
  ASSERT_TRUE(SetWindowTextW(Item(1875), u"0002"));
  KeepPicture(Initialize(), "initialize_page_chosen");
  ASSERT_TRUE(plat::ui::PressOk(Sheet()));
  EXPECT_TRUE(plat::ui::SheetEnded(Sheet()));
  EXPECT_STREQ(Settings().szAccessNumber, "0002");

  std::vector<BYTE> devmode = vxtest::PageJourney::Defaults(kPrinter);
  DriverDevMode& record = vxtest::PageJourney::Record(devmode);
  record.oem = Settings();
  // What the user stored reaches the job, not what the DEVMODE carries.
  std::memset(record.oem.UserPass, 0, sizeof record.oem.UserPass);
  record.oem.nUserPassLen = 0;
  std::memset(record.oem.szUserName, 0, sizeof record.oem.szUserName);
  const std::vector<std::string> lines = vxtest::PageJourney::Print(kPrinter, devmode);
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(Has(lines, "@PJL SET JOBNAME=\"" + std::string(64, 'q') + "\""));
  EXPECT_EQ(Deciphered(lines, "HOLDKEY"), "4321");
  EXPECT_TRUE(Has(lines, "@PJL SET AUTHUSER=\"mika\""));
  EXPECT_EQ(Deciphered(lines, "AUTHPASSWORD"), "secret-7");
  EXPECT_TRUE(Has(lines, "@PJL SET NOTIFY=ON"));
  EXPECT_TRUE(Has(lines, "@PJL SET NOTIFYADDRESS=\"mika@example.com\""));
  EXPECT_TRUE(Has(lines, "@PJL SET ACCESSNUMBER=\"0002\""));
  for (const std::string& line : lines)
    for (const char* secret : {"4321", "secret-7"}) EXPECT_EQ(line.find(secret), std::string::npos) << line;
  const auto jobs = plat::spool::Jobs(kPrinter);
  ASSERT_FALSE(jobs.empty());
  vx_test::ExpectRendersPages(PrinterJobTest::FileBytes(jobs.back().spool_file), 1, "initialize_job");
}

}  // namespace
}  // namespace inittest
