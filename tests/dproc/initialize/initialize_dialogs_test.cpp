// The Attestation, Department and Email Setting dialogs of the Initialize
// page: what OK stores, Cancel leaves the settings byte-identical, the addresses Email
// Setting refuses, the controls locked without change permission, and
// their pictures.
#include <cstring>

#include "initialize_fixture.h"

namespace inittest {
namespace {

using namespace vx;
using namespace vx::dproc;

// The steps are queued first because the click on 1867 opens the dialog and comes back only after
// it closes. Cancel must leave both the settings and the change count as they were, although a
// user and a password were typed.
TEST_F(InitializeTest, CancelOfAttestationAfterANamedUserAndAPasswordLeavesTheRecord) {
  ASSERT_TRUE(OpenInitialize());
  ASSERT_TRUE(plat::ui::SetCheck(Item(1866), true));
  // Taken after the check box is set, since that click may itself alter the settings; only the
  // dialog's effect is compared.
  const OEMDEV before = Settings();
  plat::ui::OnDialog(158, {ClickItem(1872), TypeStep(1874, u"mika"), TypeStep(2028, u"secret-7"),
                           [](HWND dialog) {
                             EXPECT_NE(GetWindowLongPtrW(GetDlgItem(dialog, 2028), GWL_STYLE) & ES_PASSWORD, 0);
                             KeepPicture(dialog, "attestation_setting");
                           },
                           ClickItem(IDCANCEL)});
  const size_t changes = Changes();
  ASSERT_TRUE(plat::ui::Click(Item(1867)));
  EXPECT_EQ(std::memcmp(&before, &Settings(), sizeof before), 0);
  EXPECT_EQ(Changes(), changes);
}

// OK has to store the user type, the name and the password with its length. Run then opens the
// dialog again on those stored settings to see the password read back.
TEST_F(InitializeTest, AttestationOkStoresTheNamedUserAndTheEncipheredPassword) {
  ASSERT_TRUE(OpenInitialize());
  ASSERT_TRUE(plat::ui::SetCheck(Item(1866), true));
  plat::ui::OnDialog(158, {ClickItem(1872), TypeStep(1874, u"mika"), TypeStep(2028, u"secret-7"), ClickItem(IDOK)});
  const size_t changes = Changes();
  ASSERT_TRUE(plat::ui::Click(Item(1867)));
  const OEMDEV& s = Settings();
  EXPECT_EQ(s.nUserType, 1);
  EXPECT_EQ(std::u16string(s.szUserName), u"mika");
  EXPECT_EQ(Decipher(s.UserPass, s.nUserPassLen, 81), "secret-7");
  // The whole field is searched, beyond the stored length and past zero bytes, so plain text left
  // anywhere in it is found.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(s.UserPass), sizeof s.UserPass).find("secret"), std::string::npos);
  EXPECT_EQ(Changes(), changes + 1);
  // Shown again, deciphered, in its masked edit; Public User disables the edits.
  Run(158, AttestationDlgProc,
      {[](HWND dialog) { EXPECT_EQ(EditText(GetDlgItem(dialog, 2028)), "secret-7"); }, ClickItem(1871),
       [](HWND dialog) {
         EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 1874)));
         EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 2028)));
       },
       ClickItem(IDCANCEL)});
}

// Run starts the dialog procedure directly and returns its result, so no button on the page is
// needed. The hyphen of Sales-01 is lost on the way, leaving Sales01.
TEST_F(InitializeTest, DepartmentSettingStoresTheNameAndThePassword) {
  ASSERT_TRUE(OpenInitialize());
  EXPECT_EQ(Run(160, DeptSettingDlgProc,
                {TypeStep(1870, u"Sales-01"), TypeStep(2029, u"7788"),
                 [](HWND dialog) { KeepPicture(dialog, "department_setting"); }, ClickItem(IDOK)}),
            IDOK);
  EXPECT_STREQ(Settings().szDepartmentName, "Sales01") << "a name takes letters and digits only";
  EXPECT_EQ(Decipher(Settings().DepartmentPass, Settings().nDepartmentPassLen, 73), "7788");
}

// An empty address is refused only with notification on, while a@ is refused even with it off.
// Each case gets a fresh page, so an address stored by one cannot carry over to the next.
TEST_F(InitializeTest, EmailSettingRefusesAnEmptyAddressOnlyWhileNotifyingAndABadOneAlways) {
  struct Case {
    const char* name;
    BYTE notify;
    std::u16string address;
    const char16_t* message;  // null: accepted
  } const cases[] = {
      {"empty while notifying", 1, u"", u"A value must be entered. \nEnter the e-mail address"},
      {"empty without notification", 0, u"", nullptr},
      {"two at signs", 1, u"a@@b", u"The e-mail address is not valid."},
      {"at sign last", 0, u"a@", u"The e-mail address is not valid."},
      {"an address", 1, u"user@example.com", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(OpenInitialize());
    Settings().bEmailNotify = c.notify;
    const size_t boxes = plat::ui::MessageBoxes().size();
    // The answer must be ready before Run, as the box comes up while the dialog is handling OK.
    if (c.message != nullptr) plat::ui::AnswerMessageBox(IDOK);
    std::vector<plat::ui::Step> steps = {TypeStep(1880, c.address), ClickItem(IDOK)};
    // A refusal leaves the dialog open, so it takes Cancel to end it; IDCANCEL as the result thus
    // shows that OK did not close it.
    if (c.message != nullptr) steps.push_back(ClickItem(IDCANCEL));
    const INT_PTR result = Run(159, EmailSettingDlgProc, steps);
    EXPECT_EQ(result, c.message == nullptr ? IDOK : IDCANCEL);
    if (c.message != nullptr) {
      ASSERT_EQ(plat::ui::MessageBoxes().size(), boxes + 1);
      EXPECT_EQ(plat::ui::MessageBoxes().back().text.find(c.message), 0u)
          << dproctest::Narrow(plat::ui::MessageBoxes().back().text.c_str());
    } else {
      EXPECT_STREQ(Settings().szEmailAddress, dproctest::Narrow(c.address.c_str()).c_str());
    }
    sheet_.reset();
  }
}

// The dialogs are opened through Run because the page's own button 1867 is disabled here. 1032 is
// expected to be locked on the page and in each dialog.
TEST_F(InitializeTest, WithoutChangePermissionEachDialogLocksItsControls) {
  struct Case {
    WORD id;
    DLGPROC procedure;
    std::vector<int> locked;
    const char* picture;
  } const cases[] = {
      {158, AttestationDlgProc, {1871, 1872, 1874, 2028, 1032}, "attestation_locked"},
      {160, DeptSettingDlgProc, {1876, 1870, 1340, 2029, 1032}, "department_locked"},
      {159, EmailSettingDlgProc, {1879, 1880, 1032}, "email_setting_locked"},
  };
  ASSERT_TRUE(OpenInitialize([](vxtest::SheetStateFixture& sheet) { sheet.state()->bMayChange = 0; }));
  for (int control : {1866, 1867, 1218, 1233, 1032}) EXPECT_FALSE(IsWindowEnabled(Item(control))) << control;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Run(c.id, c.procedure,
        {[&](HWND dialog) {
           for (int control : c.locked) EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, control))) << control;
           KeepPicture(dialog, c.picture);
         },
         ClickItem(IDCANCEL)});
  }
  // A new sheet brings back the change permission; the rest only takes a picture of the dialog
  // with notification on and an address filled in.
  sheet_.reset();
  ASSERT_TRUE(OpenInitialize());
  Settings().bEmailNotify = 1;
  std::strcpy(Settings().szEmailAddress, "user@example.com");
  Run(159, EmailSettingDlgProc, {[](HWND dialog) { KeepPicture(dialog, "email_setting"); }, ClickItem(IDCANCEL)});
}

}  // namespace
}  // namespace inittest
