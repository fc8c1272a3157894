// Authentication / Department Setting (2171) in page and popup mode without a
// device: the enable rules over the device options, what OK stores, Cancel
// leaving the settings byte-identical, and the popup's caption, position and
// empty password edits.
#include <cstdlib>
#include <cstring>

#include <dproc/common_helpers.h>

#include "auth_dialog_fixture.h"

namespace authtest {
namespace {

using namespace vx;
using namespace vx::dproc;

// Drives the dialog through its controls and then reads back the settings record it works on. A
// test calls Open, sets the device options and the user type, and hands RunPage or RunPopup a list
// of steps that inspect, type and click while the dialog is up. The last step of a list clicks OK
// or Cancel, which ends the run and gives the value the call returns. The options and the record
// belong to the open sheet, so they have to be set between Open and the run.
bool Enabled(HWND dialog, int control) { return IsWindowEnabled(GetDlgItem(dialog, control)) != FALSE; }
bool Visible(HWND dialog, int control) { return IsWindowVisible(GetDlgItem(dialog, control)) != FALSE; }

TEST_F(AuthDialogTest, EnableRulesFollowTheDeviceOptionsWhenTheDeviceIsNotReached) {
  struct Case {
    const char* name;
    const char* auth;
    const char* account;
    BYTE user_type;
    // Which groups of controls should accept input. The radios need authentication, the user edits
    // also need user type 1, and the server control needs the general server. The department group
    // needs tracking, but that is not enough: with the general server and user type 0 it is off,
    // while with no authentication and the same user type it is on.
    bool radios, user_edits, server, department;
  } const cases[] = {
      {"on the device, named", "DevUserAuthentic_Engin", "DevAccountTrack_Ena", 1, true, true, false, true},
      {"general server, public", "DevUserAuthentic_GeneralSV", "DevAccountTrack_Ena", 0, true, false, true, false},
      {"no authentication, tracking", "DevUserAuthentic_Dis", "DevAccountTrack_Ena", 0, false, false, false, true},
      {"general server, named, no tracking", "DevUserAuthentic_GeneralSV", "DevAccountTrack_Dis", 1, true, true, true,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Open());
    Choose(Options(), "DevUserAuthentication", c.auth);
    Choose(Options(), "DevAccountTrack", c.account);
    // Set before the dialog runs, so the steps see the state it opens in and no radio click takes
    // part.
    Settings().nUserType = c.user_type;
    RunPage({[&](HWND dialog) {
               for (int control : {1871, 1872}) EXPECT_EQ(Enabled(dialog, control), c.radios) << control;
               for (int control : {1873, 1874, 2173, 2028}) EXPECT_EQ(Enabled(dialog, control), c.user_edits) << control;
               // Checked apart from enabling: without a general server the control stays on view
               // and is only disabled.
               EXPECT_TRUE(Visible(dialog, 2174));
               EXPECT_EQ(Enabled(dialog, 2174), c.server);
               for (int control : {1876, 1870, 2176, 2029}) EXPECT_EQ(Enabled(dialog, control), c.department) << control;
               EXPECT_TRUE(Visible(dialog, 2177));
               EXPECT_FALSE(Enabled(dialog, 2177)) << "Verify needs a device that answered";
             },
             ClickItem(IDCANCEL)});
    // Drops this case's sheet, so its options and user type do not reach the next case.
    sheet_.reset();
  }
}

TEST_F(AuthDialogTest, PageModeOkStoresEncipheredPasswordsThatShowAgainAndCancelRestores) {
  ASSERT_TRUE(Open());
  Choose(Options(), "DevUserAuthentication", "DevUserAuthentic_GeneralSV");
  Choose(Options(), "DevAccountTrack", "DevAccountTrack_Ena");
  Settings().nUserType = 0;
  // The click on 1872 has to come first: the record starts with user type 0, for which the user
  // and department edits are disabled under a general server.
  EXPECT_EQ(RunPage({ClickItem(1872), TypeStep(1874, u"mika"), TypeStep(2028, u"user-secret-7"),
                     TypeStep(1870, u"4711"), TypeStep(2029, u"8822"), ClickItem(IDOK)}),
            IDOK);
  const OEMDEV& s = Settings();
  EXPECT_EQ(s.nUserType, 1);
  EXPECT_EQ(std::u16string(s.szUserName), u"mika");
  EXPECT_STREQ(s.szDepartmentName, "4711");
  EXPECT_EQ(Decipher(s.UserPass, s.nUserPassLen, 81), "user-secret-7");
  EXPECT_EQ(Decipher(s.DepartmentPass, s.nDepartmentPassLen, 73), "8822");
  // Searches the whole field, not just the stored length, so plain text left behind the enciphered
  // bytes would be found too.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(s.UserPass), sizeof s.UserPass).find("secret"), std::string::npos);

  // `s` refers to the live record, so the comparison after Cancel needs a copy.
  const OEMDEV before = Settings();
  // The department name and the user choice are changed before Cancel, so an edit written to the
  // record too early would show in the comparison below.
  EXPECT_EQ(RunPage({[](HWND dialog) {
                       EXPECT_EQ(EditText(GetDlgItem(dialog, 2028)), "user-secret-7");
                       EXPECT_EQ(EditText(GetDlgItem(dialog, 2029)), "8822");
                       EXPECT_NE(GetWindowLongPtrW(GetDlgItem(dialog, 2028), GWL_STYLE) & ES_PASSWORD, 0);
                       EXPECT_NE(GetWindowLongPtrW(GetDlgItem(dialog, 2029), GWL_STYLE) & ES_PASSWORD, 0);
                       KeepPicture(dialog, "authentication_page");
                     },
                     TypeStep(1870, u"99"), ClickItem(1871), ClickItem(IDCANCEL)}),
            IDCANCEL);
  EXPECT_EQ(std::memcmp(&before, &Settings(), sizeof before), 0);
}

TEST_F(AuthDialogTest, PopupShowsTheDriverNameCentredWithEmptyPasswordEditsAndStoresWhatIsTyped) {
  ASSERT_TRUE(Open());
  Choose(Options(), "DevUserAuthentication", "DevUserAuthentic_GeneralSV");
  Choose(Options(), "DevAccountTrack", "DevAccountTrack_Ena");
  Settings().nUserType = 1;
  // Both passwords are stored beforehand, so empty edits in the popup mean that it withholds them,
  // not that there was nothing to show.
  Encipher("stored-user-pw", Settings().UserPass, &Settings().nUserPassLen, 81);
  Encipher("5566", Settings().DepartmentPass, &Settings().nDepartmentPassLen, 73);
  const std::u16string driver = GetDriverNameW(sheet_->printer());
  // With an empty name the caption check would pass on the fixed text alone.
  ASSERT_FALSE(driver.empty());
  EXPECT_EQ(RunPopup({[&](HWND dialog) {
                        WCHAR caption[400] = {};
                        GetWindowTextW(dialog, caption, 400);
                        EXPECT_EQ(std::u16string(caption), driver + u" Authentication / Department Setting");
                        EXPECT_EQ(GetParent(dialog), nullptr);
                        // Centred on the screen, the desktop's area.
                        RECT own{};
                        GetWindowRect(dialog, &own);
                        // The sum of two opposite edges is twice the centre, so it equals the
                        // screen size when centred. On a screen 1024 wide, a dialog from 312 to
                        // 712 gives 1024; the tolerance of 2 allows the centre to be one pixel
                        // off.
                        EXPECT_LE(std::abs((own.left + own.right) - GetSystemMetrics(SM_CXSCREEN)), 2);
                        EXPECT_LE(std::abs((own.top + own.bottom) - GetSystemMetrics(SM_CYSCREEN)), 2);
                        EXPECT_EQ(EditText(GetDlgItem(dialog, 2028)), "");
                        EXPECT_EQ(EditText(GetDlgItem(dialog, 2029)), "");
                        KeepPicture(dialog, "authentication_popup");
                      },
                      TypeStep(1874, u"popup-user"), TypeStep(2028, u"typed-pw"), ClickItem(IDOK)}),
            1);
  EXPECT_EQ(std::u16string(Settings().szUserName), u"popup-user");
  EXPECT_EQ(Decipher(Settings().UserPass, Settings().nUserPassLen, 81), "typed-pw");
  // "5566" was stored before the popup and nothing was typed into 2029, so OK replaces the old
  // password instead of keeping it.
  EXPECT_EQ(Settings().nDepartmentPassLen, 0) << "the untouched empty edit stores an empty password";
  // The popup flag ends with the popup: page mode shows the password again.
  RunPage({[](HWND dialog) { EXPECT_EQ(EditText(GetDlgItem(dialog, 2028)), "typed-pw"); }, ClickItem(IDCANCEL)});

  // Taken after the page run, so only the cancelled popup can account for a difference.
  const OEMDEV before = Settings();
  EXPECT_EQ(RunPopup({TypeStep(1874, u"other"), ClickItem(IDCANCEL)}), 2);
  EXPECT_EQ(std::memcmp(&before, &Settings(), sizeof before), 0);
}

}  // namespace
}  // namespace authtest
