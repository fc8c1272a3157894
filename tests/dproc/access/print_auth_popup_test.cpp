// Authentication / Department Setting at print time: a printer of a data
// file with the server button on asks for the dialog before each job; the
// printer interface opens build/dist's VORMEX_U's popup, a person picks a
// server the device names, types the credentials and confirms; the job's
// header, read back with the stream dumper, carries them, its enciphered
// department password deciphered with the openssl command. Cancel discards
// the job.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include <plat/printdc.h>
#include <plat/spool_setup.h>
#include <plat/ui_driver.h>
#include <vx/credential_cipher.h>
#include <vx/device_lists.h>
#include <vx/device_model.h>
#include <vx/private_devmode.h>

#include "access_fixture.h"
#include "dialog_steps.h"
#include "deciphered_value.h"
#include "dump.h"
#include "keep_picture.h"

namespace {

using namespace access_test;
using vxtest::ClickItem;
using vxtest::TypeStep;

constexpr char kUserPassword[] = "User-Pass 83";
constexpr char kDepartmentPassword[] = "DeptPw93";

// The value of `name`="<hex>" deciphered with openssl under the key row the
// sample's header names (1, model 0), padding removed.
std::string Deciphered(const std::string& dump, const std::string& name) {
  std::smatch match;
  if (!std::regex_search(dump, match, std::regex(name + "=\"([0-9A-F]+)\""))) return "no " + name;
  return vxtest::DecipheredHex(match[1]);
}

std::u16string ComboText(HWND list, int index) {
  WCHAR buffer[80] = {};
  SendMessageW(list, CB_GETLBTEXT, WPARAM(index), reinterpret_cast<LPARAM>(buffer));
  return buffer;
}

class PrintAuthPopupTest : public AccessFixture {
 protected:
  void Install() override { InstallWithAuthFeatures(); }
  void SetUp() override {
    AccessFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(vx::LoadCredentialKeys(plat::PlatformPath(driver_dir_ / "VORMEX__.KEY").c_str()));
    StartDevice("[DeviceAccess]\nConfigCode=321\nConfigFlag=2\nAuthType=Server\nAccountTrack=Password\n" +
                AccountLines("alice", kUserPassword) + "[AuthServers]\n2=North Hall\n5=South Hall\n");
    // The dialog at print time, server authentication and departments.
    AskAtPrintTime({{"DevUserAuthentication", "DevUserAuthentic_GeneralSV"}, {"DevAccountTrack", "DevAccountTrack_Ena"}});
  }
};

TEST_F(PrintAuthPopupTest, TheJobCarriesWhatThePersonChoseAndTyped) {
  plat::ui::OnDialog(2178, {[](HWND dialog) {
                              HWND list = GetDlgItem(dialog, 2180);
                              ASSERT_EQ(SendMessageW(list, CB_GETCOUNT, 0, 0), 20);
                              EXPECT_EQ(ComboText(list, 0), u"Authentication Server 1");
                              EXPECT_EQ(ComboText(list, 1), u"*North Hall");
                              EXPECT_EQ(ComboText(list, 2), u"Authentication Server 3");
                              EXPECT_EQ(ComboText(list, 4), u"*South Hall");
                              vxtest::KeepPicture(dialog, "auth_server_at_print_time");
                              EXPECT_TRUE(plat::ui::SelectComboIndex(list, 4));
                            },
                            plat::ui::ClickStep(IDOK)});
  plat::ui::OnDialog(2171, {[](HWND dialog) {
                              WCHAR caption[200] = {};
                              GetWindowTextW(dialog, caption, 200);
                              EXPECT_EQ(std::u16string(caption),
                                        std::u16string(vxtest::kSampleDriverName) +
                                            u" Authentication / Department Setting");
                              RECT frame{};
                              GetWindowRect(dialog, &frame);
                              EXPECT_NEAR(frame.left + frame.right, 1280, 1) << "centred";
                              EXPECT_NEAR(frame.top + frame.bottom, 1024, 1);
                              EXPECT_EQ(vxtest::EditText(GetDlgItem(dialog, 2028)), "");
                              EXPECT_EQ(vxtest::EditText(GetDlgItem(dialog, 2029)), "");
                              EXPECT_TRUE(plat::ui::Click(GetDlgItem(dialog, 1872)));
                            },
                            ClickItem(2174), TypeStep(1874, u"alice"), TypeStep(2028, u"User-Pass 83"),
                            TypeStep(1870, u"dept"), TypeStep(2029, u"DeptPw93"),
                            [](HWND dialog) { vxtest::KeepPicture(dialog, "auth_popup_at_print_time"); },
                            ClickItem(IDOK)});
  const std::string job = PrintOnePage(u"Popup");
  ASSERT_FALSE(job.empty());
  const xldump::DumpResult dump = xldump::DumpStream(job);
  EXPECT_EQ(dump.problems, 0) << dump.text;
  for (const char* line : {"AUTHUSER=\"alice\"", "AUTHSERVERNUMBER=5", "ACCOUNTNAME=\"dept\""})
    EXPECT_NE(dump.text.find(line), std::string::npos) << line << "\n" << dump.text.substr(0, 3000);
  EXPECT_EQ(Deciphered(dump.text, "ACCOUNTPASSWORD"), kDepartmentPassword);
  EXPECT_EQ(Deciphered(dump.text, "AUTHPASSWORD"), kUserPassword);

  // Cancel discards the job.
  plat::ui::OnDialog(2171, {plat::ui::ClickStep(IDCANCEL)});
  const size_t jobs = plat::spool::Jobs(kPrinter).size();
  EXPECT_TRUE(PrintOnePage(u"Popup").empty());
  EXPECT_EQ(plat::spool::Jobs(kPrinter).size(), jobs);

  // Neither typed secret was written in clear anywhere under the platform root.
  ExpectNoFileHolds(root_, {kUserPassword, kDepartmentPassword});
}

}  // namespace
