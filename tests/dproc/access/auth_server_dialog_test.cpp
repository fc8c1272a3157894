// Authentication Server Setting (2178) opened from 2171 in page mode without
// a device: the data file's server names with the stored server selected,
// the three pairs enabled only for a middle-server authentication, what OK
// stores, and Cancel restoring the server number.
#include <cstring>
#include <functional>

#include "auth_dialog_fixture.h"

namespace authtest {
namespace {

using namespace vx;
using namespace vx::dproc;

// Opens the server dialog through its button in the authentication dialog and checks what it shows
// and what it leaves in the sheet's settings. Each test chooses an authentication option and a
// stored server number, then gives RunServer the steps for the inner dialog and a check to run
// once that dialog has closed. List rows count from 0 and stored server numbers from 1, so the
// expected values differ by one.
std::u16string ListText(HWND list, int index) {
  WCHAR text[80] = {};
  SendMessageW(list, CB_GETLBTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text));
  return text;
}

class AuthServerTest : public AuthDialogTest {
 protected:
  // 2178 through 2171's button; `check` sees the settings 2178 left before
  // 2171 is cancelled.
  void RunServer(std::vector<plat::ui::Step> steps, std::function<void()> check) {
    // These steps are registered first because the click on 2174 below opens 2178 at once.
    plat::ui::OnDialog(kAuthServerDialogId, std::move(steps));
    // The check is a step of its own between the two clicks, so it sees the settings after 2178
    // has closed and before cancelling 2171 can change them.
    RunPage({ClickItem(2174), [&](HWND) { check(); }, ClickItem(IDCANCEL)});
  }
};

TEST_F(AuthServerTest, ListsTheDataFileNamesAndStoresTheChoiceOnOkOnly) {
  ASSERT_TRUE(Open());
  // This choice is what enables the three pairs; the other test picks a different server
  // authentication and finds them disabled.
  Choose(Options(), "DevUserAuthentication", "DevUserAuthentic_InterSV");
  Settings().nUserType = 1;
  Settings().nServerSetting = 3;
  RunServer({[](HWND dialog) {
               HWND list = GetDlgItem(dialog, 2180);
               // A failed ASSERT leaves only this step; the later steps still run and close the
               // dialog.
               ASSERT_EQ(SendMessageW(list, CB_GETCOUNT, 0, 0), 20);
               EXPECT_EQ(ListText(list, 4), u"Authentication Server 5");
               EXPECT_EQ(SendMessageW(list, CB_GETCURSEL, 0, 0), 2);
               for (int control : {2181, 2182, 2183, 2184, 2185, 2186}) {
                 EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, control))) << control;
                 EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, control))) << control;
               }
               KeepPicture(dialog, "auth_server_setting");
             },
             [](HWND dialog) { EXPECT_TRUE(plat::ui::SelectComboIndex(GetDlgItem(dialog, 2180), 6)); },
             TypeStep(2182, u"corp.example"), TypeStep(2184, u"E-1"), TypeStep(2186, u"x9"), ClickItem(IDCANCEL)},
            [&] {
              // Row 6 was selected before Cancel, so the stored 3 shows that neither that choice
              // nor the typed texts were kept.
              EXPECT_EQ(Settings().nServerSetting, 3) << "Cancel restores the server";
              EXPECT_STREQ(Settings().szTreeDomainName, "");
            });

  // The same input as before, now ended with OK: row 6 is stored as server 7.
  RunServer({[](HWND dialog) { EXPECT_TRUE(plat::ui::SelectComboIndex(GetDlgItem(dialog, 2180), 6)); },
             TypeStep(2182, u"corp.example"), TypeStep(2184, u"E-1"), TypeStep(2186, u"x9"), ClickItem(IDOK)},
            [&] {
              EXPECT_EQ(Settings().nServerSetting, 7);
              EXPECT_STREQ(Settings().szTreeDomainName, "corp.example");
              EXPECT_STREQ(Settings().szExpenseCode, "E-1");
              // The expense code's password is stored enciphered, so it is deciphered with the
              // sheet's printer before it is compared.
              EXPECT_EQ(Decipher(Settings().ExpenseCodePass, Settings().nExpenseCodePassLen, 73), "x9");
            });
}

TEST_F(AuthServerTest, ThePairsStayDisabledWithoutMiddleServerAuthentication) {
  ASSERT_TRUE(Open());
  Choose(Options(), "DevUserAuthentication", "DevUserAuthentic_GeneralSV");
  Settings().nUserType = 1;
  // The list has 20 rows, so 25 matches none of them and nothing is selected.
  Settings().nServerSetting = 25;
  RunServer({[](HWND dialog) {
               EXPECT_EQ(SendMessageW(GetDlgItem(dialog, 2180), CB_GETCURSEL, 0, 0), CB_ERR)
                   << "no row has the stored number";
               // The data file's features make the pairs visible, while the chosen authentication
               // decides whether they can be used, so here they are shown but disabled.
               for (int control : {2181, 2182, 2183, 2184, 2185, 2186}) {
                 EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, control))) << control;
                 EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, control))) << control;
               }
             },
             ClickItem(IDOK)},
            [&] { EXPECT_EQ(Settings().nServerSetting, 25) << "OK without a selection keeps the number"; });
}

}  // namespace
}  // namespace authtest
