// The authentication popup of build/dist's VORMEX_U (Popup_UserAuthenticDlg)
// against vxdevice, on a printer whose data file switches on the server
// button, Verify and the server dialog's pairs: the kinds the device reports
// decide the enable rules, the device's servers are merged into the server
// list, and Verify logs in with what was typed.
#include <filesystem>
#include <fstream>
#include <iterator>

#include <plat/ui_driver.h>
#include <vx/auth_popup_record.h>

#include "access_fixture.h"
#include "keep_picture.h"

namespace {

using namespace access_test;

// Runs the popup export of the built driver library against a device service on loopback. A test
// writes a device file, starts the service with it, sets the shared oemdev_ and options_, and
// hands Popup the steps to play in the dialog. Checks on controls sit inside those steps, because
// the windows exist only while the popup runs; what the dialog stored is read from oemdev_
// afterwards.
constexpr char kPassword[] = "Verify-Pass 52";

class AuthDialogsDevice : public AccessFixture {
 protected:
  // The base SetUp calls this before it loads the library from driver_dir_, so the variant with
  // the authentication features is the one under test.
  void Install() override { InstallWithAuthFeatures(); }
  void SetUp() override {
    AccessFixture::SetUp();
    // A failed ASSERT in the base SetUp only leaves that function; without this check the export
    // would be looked up in a library that may not have loaded.
    if (HasFatalFailure()) return;
    popup_ = vx::BoundExport<vx::PopupAuthDlgFn>(ui_, "Popup_UserAuthenticDlg");
    ASSERT_NE(popup_, nullptr);
    std::memset(&oemdev_, 0, sizeof oemdev_);
    options_ = DevOption{};
    options_.AutoAcquisition = 1;
    options_.CustomAcquisition = 2;  // the typed address
    // Nine characters and the terminator, two bytes each, make 20.
    std::memcpy(options_.IPAddress, u"127.0.0.1", 20);
  }
  static std::string Device(const std::string& auth, const std::string& track, const std::string& servers = "") {
    // The server section comes last, so the lines in `servers` fall under it and may be empty.
    return "[DeviceAccess]\nConfigCode=321\nConfigFlag=2\nAuthType=" + auth + "\nAccountTrack=" + track + "\n" +
           AccountLines("alice", kPassword) + "[AuthServers]\n" + servers;
  }
  LONG Popup(std::vector<plat::ui::Step> steps) {
    // The steps are registered first because the popup call returns only after the dialog has
    // closed. The tests see 1 for OK and 2 for Cancel.
    plat::ui::OnDialog(2171, std::move(steps));
    vx::AuthPopupRecord record{&oemdev_, &options_, &printer_};
    return popup_(&record);
  }

  vx::PopupAuthDlgFn popup_ = nullptr;
  OEMDEV oemdev_;
  DevOption options_;
};

bool Enabled(HWND dialog, int control) { return IsWindowEnabled(GetDlgItem(dialog, control)) != FALSE; }

plat::ui::Step Type(int edit, std::u16string text) {
  // The step runs later, inside the dialog, so it holds its own copy of the text. Selecting the
  // whole content first makes the typing replace what the box already held.
  return [edit, text](HWND dialog) {
    HWND box = GetDlgItem(dialog, edit);
    EXPECT_TRUE(plat::ui::Focus(box));
    SendMessageW(box, EM_SETSEL, 0, -1);
    EXPECT_TRUE(plat::ui::Type(box, text)) << edit;
  };
}

TEST_F(AuthDialogsDevice, TheDevicesKindsDecideTheEnableRules) {
  // The radios follow authentication alone, and the server button needs server authentication. The
  // department controls need an account track without authentication: Password enables them beside
  // None but not beside Server.
  const struct {
    const char *auth, *track;
    BYTE user_type;
    bool radios, server, department;
  } cases[] = {
      {"Device", "None", 1, true, false, false},    // kind 1: no server to choose
      {"Server", "None", 1, true, true, false},
      {"Server", "Password", 1, true, true, false},  // kind 3 with authentication: no department
      {"None", "Password", 1, false, false, true},   // the same kind alone enables it
      {"None", "AccountPassword", 0, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.auth) + "/" + c.track);
    StartDevice(Device(c.auth, c.track));
    // oemdev_ is shared by the cases, so the user type is set again for each one.
    oemdev_.nUserType = c.user_type;
    EXPECT_EQ(Popup({[&](HWND dialog) {
                       EXPECT_EQ(Enabled(dialog, 1871), c.radios);
                       EXPECT_EQ(Enabled(dialog, 2174), c.server);
                       for (int control : {1876, 1870, 2176, 2029})
                         EXPECT_EQ(Enabled(dialog, control), c.department) << control;
                       EXPECT_TRUE(Enabled(dialog, 2177)) << "the device answered";
                     },
                     plat::ui::ClickStep(IDCANCEL)}),
              2);
  }
}

TEST_F(AuthDialogsDevice, TheDevicesServersAreMarkedAndNamedInTheServerList) {
  // The literal is split because the d after \xBC would otherwise be read as another hex digit.
  // The bytes C3 BC are the UTF-8 form of U+00FC, which the list must show.
  StartDevice(Device("Server", "None", "2=North Hall\n5=S\xC3\xBC" "d Halle\n"));
  oemdev_.nUserType = 1;
  oemdev_.nServerSetting = 1;
  // The server dialog's steps must be in place before the popup starts, since the click on 2174
  // opens it from within the first dialog. Server number n appears at index n - 1: 2 renames index
  // 1 and 5 renames index 4, each marked with an asterisk, while the other rows keep the data
  // file's names and the count stays 20.
  plat::ui::OnDialog(2178, {[](HWND dialog) {
                              HWND list = GetDlgItem(dialog, 2180);
                              auto text = [&](int index) {
                                WCHAR buffer[80] = {};
                                SendMessageW(list, CB_GETLBTEXT, WPARAM(index), reinterpret_cast<LPARAM>(buffer));
                                return std::u16string(buffer);
                              };
                              ASSERT_EQ(SendMessageW(list, CB_GETCOUNT, 0, 0), 20);
                              EXPECT_EQ(text(0), u"Authentication Server 1");
                              EXPECT_EQ(text(1), u"*North Hall");
                              EXPECT_EQ(text(2), u"Authentication Server 3");
                              EXPECT_EQ(text(4), u"*S\u00FCd Halle");
                              vxtest::KeepPicture(dialog, "auth_server_merged");
                              EXPECT_TRUE(plat::ui::SelectComboIndex(list, 4));
                            },
                            plat::ui::ClickStep(IDOK)});
  // OK returns 1 although pw is not the password in alice's account line; in these tests the login
  // result shows only through the Verify button.
  EXPECT_EQ(Popup({plat::ui::ClickStep(2174), Type(1874, u"alice"), Type(2028, u"pw"), plat::ui::ClickStep(IDOK)}),
            1);
  // Index 4 is stored as server number 5.
  EXPECT_EQ(oemdev_.nServerSetting, 5);
}

TEST_F(AuthDialogsDevice, VerifyShowsTheLoginsMessageUnderTheLoginCaption) {
  const struct {
    const char16_t* password;
    const char16_t* message;
  } cases[] = {
      {u"Verify-Pass 52", u"You were logged in to the device."},
      {u"Wrong-Pass 61", u"The password is not correct."},
  };
  StartDevice(Device("Device", "None"));
  oemdev_.nUserType = 1;
  for (const auto& c : cases) {
    // The list of message boxes keeps growing across cases, so the count before the click shows
    // that Verify raised exactly one more.
    const size_t boxes = plat::ui::MessageBoxes().size();
    // The answer is queued before the popup starts, because the message box appears in the middle
    // of its steps.
    plat::ui::AnswerMessageBox(IDOK);
    Popup({Type(1874, u"alice"), Type(2028, c.password), plat::ui::ClickStep(2177), plat::ui::ClickStep(IDCANCEL)});
    ASSERT_EQ(plat::ui::MessageBoxes().size(), boxes + 1);
    EXPECT_EQ(plat::ui::MessageBoxes().back().text, c.message);
    EXPECT_EQ(plat::ui::MessageBoxes().back().caption, u"Device Login");
  }
  // Neither typed password was written anywhere under the platform root.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root_)) {
    // The search covers the device file and the service's log as well, which lie under the same
    // root. The device file passes because it holds a digest of the password and not its text.
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    for (const char* secret : {kPassword, "Wrong-Pass 61"})
      EXPECT_EQ(bytes.find(secret), std::string::npos) << entry.path() << " holds " << secret;
  }
}

}  // namespace
