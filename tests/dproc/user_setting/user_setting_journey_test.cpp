// The User Setting dialog on the shipped document sheet of the sample
// printer, opened from the Basic page's "User Setting..." button as a person
// opens it: the custom job name and the secure-print password reach the
// DEVMODE and the printed job, whose hold key the openssl command deciphers
// to the typed password.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>

#include <plat/config.h>
#include <plat/ui_driver.h>
#include <vx/credential_cipher.h>
#include <vx/credential_key_file.h>
#include <vx/stored_credentials.h>

#include "deciphered_value.h"
#include "page_journey.h"
#include "pxl_render.h"

namespace {

constexpr BYTE kSecuredJob = 3;

class UserSettingJourneyTest : public vxtest::PageJourneyFixture {};

bool Has(const std::vector<std::string>& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// The hold key of the job deciphered under the key row the sample's PJL
// template names (1, model 0), padding removed.
std::string HoldKey(const std::vector<std::string>& lines) {
  const std::regex hex_value("HOLDKEY=\"([0-9A-F]+)\"");
  for (const std::string& line : lines) {
    std::smatch match;
    if (!std::regex_search(line, match, hex_value)) continue;
    return vxtest::DecipheredHex(match[1]);
  }
  return "no HOLDKEY";
}

// At the start of a document the printer interface hands the renderer the
// credentials the user stored for the printer in place of the DEVMODE's;
// no step of the sheet stores them yet, so the test stores the DEVMODE's.
void StoreCredentials(const std::u16string& printer, const OEMDEV& oem) {
  std::u16string name = printer;
  PRINTER_DEFAULTSW access{nullptr, nullptr, PRINTER_ALL_ACCESS};
  HANDLE handle = nullptr;
  ASSERT_TRUE(OpenPrinterW(name.data(), &handle, &access));
  EXPECT_TRUE(vx::SaveUserCredentials(handle, u"TARVEL QUIMBRA", &oem));
  ClosePrinter(handle);
}

TEST_F(UserSettingJourneyTest, TheJobNameAndThePasswordReachThePrintedJob) {
  const std::vector<plat::ui::Step> steps = {
      [](HWND page) {
        plat::ui::OnDialog(131, {[](HWND dialog) {
                                   EXPECT_TRUE(plat::ui::Click(GetDlgItem(dialog, 1416)));
                                   EXPECT_TRUE(plat::ui::Type(GetDlgItem(dialog, 1417), u"Quarterly report"));
                                   EXPECT_TRUE(plat::ui::Type(GetDlgItem(dialog, 2027), u"4321"));
                                   vxtest::KeepPicture(dialog, "user_setting_typed");
                                 },
                                 plat::ui::ClickStep(IDOK)});
        EXPECT_TRUE(plat::ui::Click(GetDlgItem(page, 1285)));
      },
      // A password is stored: choosing "SecuredJob" opens no dialog.
      vxtest::ChooseRowWithValue(1138, kSecuredJob),
  };
  LONG result = 0;
  std::vector<BYTE> out = journey_.Document(vxtest::PageJourney::kSamplePrinter, {}, 0, steps, true, &result);
  EXPECT_EQ(result, CPSUI_OK);
  const OEMDEV& oem = vxtest::PageJourney::Record(out).oem;
  EXPECT_EQ(oem.nJobNameMode, 1);
  EXPECT_EQ(std::u16string(oem.szJobName), u"Quarterly report");
  EXPECT_EQ(oem.nOutputMethod, kSecuredJob);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(oem.SecurePrintPass), sizeof oem.SecurePrintPass).find("4321"),
            std::string::npos);

  StoreCredentials(vxtest::PageJourney::kSamplePrinter, oem);
  const std::vector<std::string> lines = vxtest::PageJourney::Print(vxtest::PageJourney::kSamplePrinter, out);
  EXPECT_TRUE(Has(lines, "@PJL SET JOBNAME=\"Quarterly report\""));
  ASSERT_TRUE(vx::LoadCredentialKeys(plat::PlatformPath(std::filesystem::path(VX_DIST_DIR) / "VORMEX__.KEY").c_str()));
  EXPECT_EQ(HoldKey(lines), "4321");
  EXPECT_FALSE(Has(lines, "4321"));
  const auto jobs = plat::spool::Jobs(vxtest::PageJourney::kSamplePrinter);
  ASSERT_FALSE(jobs.empty());
  vx_test::ExpectRendersPages(PrinterJobTest::FileBytes(jobs.back().spool_file), 1, "user_setting_journey");
}

}  // namespace
