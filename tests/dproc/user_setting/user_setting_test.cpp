// The User Setting dialog (template 131): the custom job name that must not
// be empty, the name cut by ANSI bytes while it is typed, the password
// stored only enciphered and shown masked, the controls the opening flags
// lock, Cancel after Default and edits, and its pictures.
#include <cstring>

#include <plat/codepage.h>

#include "initialize_fixture.h"

namespace inittest {
namespace {

using namespace vx;
using namespace vx::dproc;

// Drives the dialog procedure of template 131 with scripted steps and checks what the edits showed
// and what ended up in the settings record. OpenInitialize must succeed first, because Settings(),
// Work() and sheet_ are used on the strength of it. Run then takes the steps in order, with
// lambdas looking at the live dialog between clicks, and returns the button that closed it.
// Results seen inside a step are carried out in local variables, since the dialog is gone once Run
// returns. The numbers here are control ids passed to GetDlgItem and the step helpers.
constexpr int kJobAuto = 1414, kJobCustom = 1416, kJobName = 1417, kPassword = 2027, kHide = 1418;

TEST_F(InitializeTest, AnEmptyCustomNameOrAMissingSecuredPasswordKeepsTheDialog) {
  struct Case {
    const char* name;
    BYTE output_method;
    std::u16string job_name;
    const char16_t* message;
  } const cases[] = {
      {"custom without a name", 0, u"", u"A value must be entered. \nEnter a name for the job"},
      {"secured job without a password", 3, u"Report", u"4 to 4 characters"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(OpenInitialize());
    Settings().nOutputMethod = c.output_method;
    // Taken after the output method is set, so the comparison below is with the record as the
    // dialog found it.
    const OEMDEV before = Settings();
    // The answer has to be waiting before Run, because the message box comes up while the steps
    // are running.
    plat::ui::AnswerMessageBox(IDOK);
    bool stayed = false;
    const INT_PTR result = Run(131, UserSettingDlgProc,
                               {ClickItem(kJobCustom), TypeStep(kJobName, c.job_name), ClickItem(IDOK),
                                [&](HWND dialog) { stayed = IsWindow(dialog) && IsWindowVisible(dialog); },
                                ClickItem(IDCANCEL)});
    EXPECT_TRUE(stayed);
    EXPECT_EQ(result, IDCANCEL);
    // Stops here if no box appeared, since back() on an empty list is undefined.
    ASSERT_FALSE(plat::ui::MessageBoxes().empty());
    const plat::ui::MessageBoxCall& box = plat::ui::MessageBoxes().back();
    EXPECT_EQ(box.caption, u"Print Settings");
    EXPECT_NE(box.text.find(c.message), std::u16string::npos) << dproctest::Narrow(box.text.c_str());
    EXPECT_EQ(std::memcmp(&before, &Settings(), sizeof before), 0) << "Cancel restores the record";
    // Drops the sheet so that the next case opens a fresh one.
    sheet_.reset();
  }
}

TEST_F(InitializeTest, TheJobNameIsCutToSixtyFourAnsiBytesWhileTyped) {
  struct Case {
    UINT code_page;
    std::u16string typed;
    // The limit counts ANSI bytes, while the record holds UTF-16 text. In the third case 62
    // letters and one two-byte character fill 64 bytes but make 63 characters, and the second
    // two-byte character is dropped whole.
    size_t bytes, characters;
  } const cases[] = {
      {1252, std::u16string(70, u'j'), 64, 64},
      // U+3042 takes two bytes in code page 932: at byte 64 it would be split.
      {932, std::u16string(63, u'j') + u"\u3042", 63, 63},
      {932, std::u16string(62, u'j') + u"\u3042\u3042", 64, 63},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code_page);
    // Set before the dialog opens, so that the typing is measured in this code page.
    plat::ui::SetCodePage(c.code_page);
    ASSERT_TRUE(OpenInitialize());
    std::string shown;
    EXPECT_EQ(Run(131, UserSettingDlgProc,
                  {ClickItem(kJobCustom), TypeStep(kJobName, c.typed),
                   [&](HWND dialog) { shown = EditText(GetDlgItem(dialog, kJobName)); }, ClickItem(IDOK)}),
              IDOK);
    EXPECT_EQ(shown.size(), c.bytes);
    EXPECT_EQ(Settings().nJobNameMode, 1);
    EXPECT_EQ(std::u16string(Settings().szJobName).size(), c.characters);
    sheet_.reset();
  }
  // The last case leaves 932 behind; later tests get 1252 again.
  plat::ui::SetCodePage(1252);
}

TEST_F(InitializeTest, ThePasswordIsStoredOnlyEnciphered) {
  ASSERT_TRUE(OpenInitialize());
  Settings().nOutputMethod = 3;
  bool masked = false;
  EXPECT_EQ(Run(131, UserSettingDlgProc,
                {ClickItem(kJobCustom), TypeStep(kJobName, u"Quarterly"), TypeStep(kPassword, u"12a34"),
                 [&](HWND dialog) {
                   // The typed "12a34" loses its letter, which leaves the four digits that output
                   // method 3 asks for.
                   EXPECT_EQ(EditText(GetDlgItem(dialog, kPassword)), "1234") << "the digits filter";
                   plat::ui::SetCheck(GetDlgItem(dialog, kHide), true);
                   HWND edit = GetDlgItem(dialog, kPassword);
                   // Both signs of masking are needed: the style bit and the character the edit
                   // really draws with.
                   masked = (GetWindowLongPtrW(edit, GWL_STYLE) & ES_PASSWORD) != 0 &&
                            SendMessageW(edit, EM_GETPASSWORDCHAR, 0, 0) == u'*';
                 },
                 ClickItem(IDOK)}),
            IDOK);
  EXPECT_TRUE(masked);
  const OEMDEV& s = Settings();
  EXPECT_EQ(std::u16string(s.szJobName), u"Quarterly");
  EXPECT_EQ(s.bHidePassword, 1);
  // This is the length of the enciphered bytes, so it is tested for being set and not for being 4.
  EXPECT_GT(s.nSecurePrintPassLen, 0);
  EXPECT_EQ(Decipher(s.SecurePrintPass, s.nSecurePrintPassLen, 73), "1234");
  // Takes the whole array and not just the stored length, so plain digits left behind the
  // enciphered part would be found too.
  const std::string stored(reinterpret_cast<const char*>(s.SecurePrintPass), sizeof s.SecurePrintPass);
  EXPECT_EQ(stored.find("1234"), std::string::npos);

  // Shown again unmasked once "Hide Password" is cleared; an emptied edit stores length 0.
  bool plain = false;
  // The same sheet is opened again, so the edit can get its text only from the enciphered record.
  EXPECT_EQ(Run(131, UserSettingDlgProc,
                {[&](HWND dialog) {
                   EXPECT_EQ(EditText(GetDlgItem(dialog, kPassword)), "1234");
                   plat::ui::SetCheck(GetDlgItem(dialog, kHide), false);
                   plain = (GetWindowLongPtrW(GetDlgItem(dialog, kPassword), GWL_STYLE) & ES_PASSWORD) == 0;
                   // With method 3 still set, OK would refuse the emptied password, as the first
                   // test shows.
                   Settings().nOutputMethod = 0;
                 },
                 [](HWND dialog) { SetWindowTextW(GetDlgItem(dialog, kPassword), u""); }, ClickItem(IDOK)}),
            IDOK);
  EXPECT_TRUE(plain);
  EXPECT_EQ(Settings().nSecurePrintPassLen, 0);
  EXPECT_EQ(Settings().bHidePassword, 0);
}

TEST_F(InitializeTest, TheOpeningFlagsLockTheJobNameAndThePassword) {
  struct Case {
    LONG bits;
    bool job, password;
  } const cases[] = {{0, true, true}, {kSubDlgSecuredJob, false, true}, {kSubDlgOutputMethod, false, false}};
  ASSERT_TRUE(OpenInitialize());
  // Mode 1 is what choosing the custom name stores, so the name edit belongs to the controls
  // expected to be enabled when no flag is set.
  Settings().nJobNameMode = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bits);
    Run(131, UserSettingDlgProc,
        {[&](HWND dialog) {
           // The BOOL is compared with FALSE to get a plain bool, because enabled need not mean
           // exactly 1.
           for (int control : {1413, kJobAuto, kJobCustom, kJobName})
             EXPECT_EQ(IsWindowEnabled(GetDlgItem(dialog, control)) != FALSE, c.job) << control;
           for (int control : {1420, kPassword, 1422, kHide})
             EXPECT_EQ(IsWindowEnabled(GetDlgItem(dialog, control)) != FALSE, c.password) << control;
           if (c.bits == kSubDlgSecuredJob) KeepPicture(dialog, "user_setting_secured_job");
           if (c.bits == 0) KeepPicture(dialog, "user_setting");
         },
         ClickItem(IDCANCEL)},
        c.bits);
    // The flags hold for one opening. If they stayed set, the next case would inherit its
    // predecessor's locks.
    EXPECT_EQ(Work().nPageFlags & (kSubDlgSecuredJob | kSubDlgOutputMethod), 0);
  }
}

TEST_F(InitializeTest, UserSettingShowsTheWindowsUserNameAndStoresItInTheSheet) {
  ASSERT_TRUE(OpenInitialize());
  WCHAR name[81] = {};
  DWORD size = 81;
  ASSERT_TRUE(GetUserNameW(name, &size));
  std::string shown;
  Run(131, UserSettingDlgProc, {[&](HWND dialog) { shown = EditText(GetDlgItem(dialog, 1088)); }, ClickItem(IDCANCEL)});
  EXPECT_EQ(shown, dproctest::Narrow(name));
  // The dialog was left with Cancel, yet the name is in the working copy: it is stored on opening,
  // not on OK.
  EXPECT_STREQ(sheet_->working()->DevDMode.szWinUserName, shown.c_str());
}

TEST_F(InitializeTest, CancelAfterDefaultAndEditsRestoresEveryField) {
  ASSERT_TRUE(OpenInitialize());
  OEMDEV& s = Settings();
  s.nJobNameMode = 1;
  // sizeof of the literal includes its terminating null.
  std::memcpy(s.szJobName, u"Budget", sizeof u"Budget");
  s.bHidePassword = 1;
  Encipher("2468", s.SecurePrintPass, &s.nSecurePrintPassLen, 73);
  const OEMDEV before = s;
  OEMDEV after_default{};
  // The record is copied right after Default (1032) and before the edits, so the two changes can
  // be told apart.
  EXPECT_EQ(Run(131, UserSettingDlgProc,
                {ClickItem(1032), [&](HWND) { after_default = Settings(); }, ClickItem(kJobCustom),
                 TypeStep(kJobName, u"Other"), ClickItem(kHide), TypeStep(kPassword, u"1357"), ClickItem(IDCANCEL)}),
            IDCANCEL);
  // Without this check the test would also pass if Default did nothing and there was nothing to
  // restore.
  EXPECT_NE(std::memcmp(&after_default, &before, sizeof before), 0) << "Default changed the record";
  EXPECT_EQ(std::memcmp(&Settings(), &before, sizeof before), 0);
  EXPECT_EQ(Changes(), 0u);
}

}  // namespace
}  // namespace inittest
