// The Basic page's handlers with the real constraint engine (the sample
// rules, with rules of the test's own where a case needs one): what each
// change keeps, restores and reports to the sheet, the dialogs the custom
// size and SecuredJob open, the questions of the manual zoom, and the
// previews while a question is up.
#include <cstring>
#include <string>
#include <utility>

#include <plat/gdi_test.h>
#include <plat/text.h>
#include <vx/credential_text.h>
#include <vx/device_model.h>
#include <vx/sheet_state.h>

#include <dproc/module_state.h>
#include <dproc/sub_dialog.h>

#include "basic_fixture.h"

namespace basictest {
namespace {

using namespace vx;
using namespace vx::dproc;

// Authentication/Department (2170) opens its dialog over the page: OK
// signals the sheet, Cancel nothing, and neither makes the settings match no
// preset, since credentials are not part of one.
TEST_F(BasicPageTest, TheAuthenticationButtonSignalsOnOkAndKeepsThePreset) {
  ASSERT_TRUE(OpenBasic([](vxtest::SheetStateFixture& sheet) {
    // A device that asks for no log-in: OK takes the dialog's fields as they are.
    docpagetest::DocPageTest::Choose(sheet.working()->DevDMode.DevOption, "DevUserAuthentication",
                                     "DevUserAuthentic_Dis");
  }));
  ASSERT_TRUE(IsWindowVisible(Item(2170)));
  for (const auto& [answer, signals] : {std::pair{IDCANCEL, size_t(0)}, std::pair{IDOK, size_t(1)}}) {
    SCOPED_TRACE(answer);
    const size_t before = Changes();
    const DWORD from = LastPageSteps().count;
    bool shown = false;
    plat::ui::OnDialog(2171, {[&](HWND) { shown = true; }, plat::ui::ClickStep(answer)});
    ASSERT_TRUE(plat::ui::Click(Item(2170)));
    EXPECT_TRUE(shown);
    EXPECT_EQ(Changes(), before + signals);
    for (const std::string& step : docpagetest::StepNames(from)) EXPECT_FALSE(step.ends_with(":EasySet_MarkUntitled"));
  }
}

// Under an option-item host, uncollated copies of transparencies make the
// driver's interleave sheets meaningless: the page asks first; No keeps the
// collation, Yes takes the change and turns the interleave off. The
// transparencies are the sample's own row; the sample leaves the interleave
// to the device, so the model is told the driver makes it.
TEST_F(BasicPageTest, UncollatingTransparenciesAsksBeforeTheInterleaveGoes) {
  DeviceModel* model = ModuleDeviceModel();
  model->nOHPInterleave = 1;
  model->nOHPByDriver = 1;
  ASSERT_TRUE(OpenBasic());
  const OptionTextEntry* transparency = nullptr;
  for (const OptionTextEntry* row = model->pMediaType; row != nullptr && OptionIsRow(&row->head); ++row)
    if (plat::ToUtf8(row->szDisplay) == "Transparency") transparency = row;
  ASSERT_NE(transparency, nullptr);
  for (const int answer : {IDNO, IDYES}) {
    SCOPED_TRACE(answer);
    docpagetest::OptionHostScope host(Basic(), Settings());
    OEMDEV& s = host.settings();
    s.nDefaultSource = kTrayAuto;
    s.nMediaType = SHORT(transparency->head.nValue);
    s.PTInfoAuto.nPaperType2 = s.nMediaType;
    s.bOHP = 1;
    s.nCopies = 2;
    s.bCollate = 1;
    CheckDlgButton(Basic(), 1014, BST_CHECKED);
    const size_t boxes = plat::ui::MessageBoxes().size();
    plat::ui::AnswerMessageBox(answer);
    ASSERT_TRUE(plat::ui::Click(Item(1014)));
    ASSERT_EQ(plat::ui::MessageBoxes().size(), boxes + 1);
    EXPECT_EQ(plat::ui::MessageBoxes().back().style & MB_YESNO, UINT(MB_YESNO));
    EXPECT_EQ(s.bCollate, answer == IDYES ? 0 : 1);
    EXPECT_EQ(s.bOHP, answer == IDYES ? 0 : 1);
  }
}

TEST_F(BasicPageTest, ReselectingThePaperSizeChangesNothing) {
  ASSERT_TRUE(OpenBasic());
  const OEMDEV before = Settings();
  ASSERT_TRUE(Choose(1000, before.nPaperSize));
  EXPECT_EQ(std::memcmp(&Settings(), &before, sizeof(OEMDEV)), 0);
  EXPECT_EQ(Changes(), 0u);
  EXPECT_TRUE(OverridesClear());
}

TEST_F(BasicPageTest, APaperSizeIsTakenWithItsMirrorAndReportedOnce) {
  ASSERT_TRUE(OpenBasic());
  ASSERT_TRUE(Choose(1000, kPaperA3));
  EXPECT_EQ(Settings().nPaperSize, kPaperA3);
  EXPECT_EQ(sheet_->working()->devmode.dm.dmPaperSize, kPaperA3);
  EXPECT_EQ(Settings().sizPaper.cx, 2970);
  EXPECT_EQ(Settings().sizPaper.cy, 4200);
  EXPECT_EQ(sheet_->working()->devmode.dm.dmPaperLength, 4200);
  EXPECT_EQ(Changes(), 1u);
  EXPECT_TRUE(OverridesClear());
}

TEST_F(BasicPageTest, CancelOfTheCustomSizePutsThePaperBack) {
  ASSERT_TRUE(OpenBasic());
  const OEMDEV before = Settings();
  LONG flags_seen = -1;
  plat::ui::OnDialog(151, {[&](HWND dialog) { flags_seen = GetPageWork(GetPageContext(dialog))->nPageFlags; },
                           plat::ui::ClickStep(IDCANCEL)});
  ASSERT_TRUE(Choose(1000, kPaperCustom));
  EXPECT_EQ(flags_seen & kSubDlgOutputPaper, 0) << "the dialog edits the document paper";
  EXPECT_EQ(Settings().nPaperSize, before.nPaperSize);
  EXPECT_EQ(std::memcmp(&Settings().sizInUserDefPaperMM, &before.sizInUserDefPaperMM, 4), 0);
  EXPECT_EQ(std::memcmp(&Settings().sizInUserDefPaperIN, &before.sizInUserDefPaperIN, 8), 0);
  EXPECT_EQ(Shown(1000), before.nPaperSize);
  EXPECT_EQ(Changes(), 0u);
  EXPECT_TRUE(OverridesClear());
}

TEST_F(BasicPageTest, AMarkedCustomSizeTheRulesRefuseOpensNoDialog) {
  // Custom paper is refused while stapling; the full pass of the page
  // marks its row.
  UseRules("", R"(rule 1023
  target "PaperSize" "UserPaper"
  result "PaperSize" "UserPaper"
  condition "Staple" "StapleON" 1005
  tokens 0 end
  action 1030 2
)");
  ASSERT_TRUE(OpenBasic([](vxtest::SheetStateFixture& sheet) { sheet.working()->devmode.oem.bStaple = 1; }));
  const SHORT before = Settings().nPaperSize;
  plat::ui::AnswerMessageBox(IDOK);
  ASSERT_TRUE(Choose(1000, kPaperCustom));  // a dialog would fail the test: none is scripted
  EXPECT_EQ(Settings().nPaperSize, before);
  EXPECT_EQ(Shown(1000), before);
  EXPECT_EQ(Changes(), 0u);
  EXPECT_TRUE(OverridesClear());
}

// The secure-print password stored as the product stores it.
void StorePassword(HANDLE printer, OEMDEV& settings, const char* password) {
  char text[kDesCredentialCapacity] = {};
  std::strncpy(text, password, sizeof text - 1);
  const int length = password[0] == 0 ? 0 : EncryptUserString(printer, text, sizeof text);
  std::memset(settings.SecurePrintPass, 0, sizeof settings.SecurePrintPass);
  std::memcpy(settings.SecurePrintPass, text, size_t(length));
  settings.nSecurePrintPassLen = SHORT(length);
}

TEST_F(BasicPageTest, SecuredJobAsksForThePasswordOnlyWhenNoneIsStored) {
  ASSERT_TRUE(OpenBasic());
  StorePassword(sheet_->printer(), Settings(), "2468");
  const OEMDEV stored = Settings();
  ASSERT_TRUE(Choose(1138, 3));  // no dialog is scripted
  EXPECT_EQ(Settings().nOutputMethod, 3);
  EXPECT_EQ(std::memcmp(Settings().SecurePrintPass, stored.SecurePrintPass, sizeof stored.SecurePrintPass), 0)
      << "the record keeps the enciphered password";
  EXPECT_EQ(Changes(), 1u);

  ASSERT_TRUE(Choose(1138, 0));
  StorePassword(sheet_->printer(), Settings(), "");
  LONG flags_seen = 0;
  plat::ui::OnDialog(131, {[&](HWND dialog) { flags_seen = GetPageWork(GetPageContext(dialog))->nPageFlags; },
                           plat::ui::ClickStep(IDCANCEL)});
  const size_t changes = Changes();
  ASSERT_TRUE(Choose(1138, 3));
  EXPECT_EQ(flags_seen & kSubDlgSecuredJob, kSubDlgSecuredJob);
  EXPECT_EQ(Settings().nOutputMethod, 0) << "Cancel puts the method back";
  EXPECT_EQ(Shown(1138), 0);
  EXPECT_EQ(LONG(Work().nPageFlags) & (kSubDlgSecuredJob | kSubDlgOutputMethod), 0);
  EXPECT_EQ(Changes(), changes);
}

TEST_F(BasicPageTest, AStoredPasswordLengthOutsideItsFieldCountsAsNone) {
  ASSERT_TRUE(OpenBasic());
  StorePassword(sheet_->printer(), Settings(), "2468");
  Settings().nSecurePrintPassLen = 200;
  // The dialog asks for the password the method needs.
  plat::ui::OnDialog(131, {[](HWND dialog) { EXPECT_TRUE(plat::ui::Type(GetDlgItem(dialog, 2027), u"1357")); },
                           plat::ui::ClickStep(IDOK)});
  ASSERT_TRUE(Choose(1138, 3));
  EXPECT_EQ(Settings().nOutputMethod, 3);
}

TEST_F(BasicPageTest, ARefusedTrayBringsBackThePaperTypeOfTheRestoredTray) {
  ModuleDeviceModel()->nPaperSourceTraySetting = 1;
  ModuleDeviceModel()->nMediaTypeDetail = 0;
  ASSERT_TRUE(OpenBasic([](vxtest::SheetStateFixture& sheet) {
    OEMDEV& s = sheet.working()->devmode.oem;
    s.PTInfoEach[0].nValue = kTray1, s.PTInfoEach[0].nPaperType2 = 2;
    s.PTInfoEach[2].nValue = kTray3, s.PTInfoEach[2].nPaperType2 = 3;
    s.nDefaultSource = kTray1, s.nMediaType = 2;
    s.nDuplex = 2;  // the fixture's rule refuses tray 3 while printing on both sides
  }));
  EXPECT_EQ(Shown(1003), 2);
  plat::ui::AnswerMessageBox(IDOK);
  ASSERT_TRUE(Choose(1006, kTray3));
  EXPECT_EQ(Settings().nDefaultSource, kTray1);
  EXPECT_EQ(Settings().nMediaType, 2);
  EXPECT_EQ(Shown(1006), kTray1);
  EXPECT_EQ(Shown(1003), 2);
  EXPECT_EQ(Changes(), 0u);
  EXPECT_TRUE(OverridesClear());

  Settings().nDuplex = 1;
  ASSERT_TRUE(Choose(1006, kTray3));
  EXPECT_EQ(Settings().nMediaType, 3) << "the paper type follows the tray";
  EXPECT_EQ(Shown(1003), 3);
  EXPECT_EQ(Changes(), 1u);
}

TEST_F(BasicPageTest, ManualZoomWithPosterNupAsksOnlyWhenConstraintMessagesAreShown) {
  for (const SHORT display : {0, 1}) {
    SCOPED_TRACE(display);
    ASSERT_TRUE(OpenBasic());
    Options().DisplayConstMsg = display;
    Settings().bNup = 1, Settings().nNup = 7, Settings().bScaleAuto = 1;
    if (display != 0) plat::ui::AnswerMessageBox(IDNO);
    const size_t boxes = plat::ui::MessageBoxes().size();
    ASSERT_TRUE(plat::ui::Click(Item(1228)));
    if (display == 0) {
      EXPECT_EQ(plat::ui::MessageBoxes().size(), boxes);
      EXPECT_EQ(Settings().bNup, 0);
      EXPECT_EQ(Settings().bScaleAuto, 0);
      EXPECT_EQ(Changes(), 1u);
    } else {
      ASSERT_EQ(plat::ui::MessageBoxes().size(), boxes + 1);
      EXPECT_NE(plat::ui::MessageBoxes().back().text.find(u"Poster printing will be turned off."),
                std::u16string::npos);
      EXPECT_EQ(Settings().bNup, 1);
      EXPECT_TRUE(plat::ui::IsChecked(Item(1227)));
      EXPECT_FALSE(plat::ui::IsChecked(Item(1228)));
      EXPECT_EQ(GetFocus(), Item(1227));
      EXPECT_EQ(Changes(), 0u);
    }
    sheet_.reset();
  }
}

TEST_F(BasicPageTest, TheCopiesGoBackOnlyWhenTheUserDeclines) {
  // More than five copies propose collation; more than eight are refused.
  UseRules(R"(rule 1022
  target "Collate" ""
  result "Collate" "CollateOn"
  condition "Copies" "5" 1010
  condition "Collate" "CollateOff" 1005
  tokens 0 1 and end
  action 1029 2
)",
           R"(rule 1023
  target "Copies" ""
  result "Copies" ""
  condition "Copies" "8" 1010
  tokens 0 end
  action 1030 2
)");
  ASSERT_TRUE(OpenBasic());
  Options().DisplayConstMsg = 1;  // the rules ask
  Settings().bCollate = 0;
  plat::ui::AnswerMessageBox(IDNO);
  ASSERT_TRUE(Retype(1011, u"6"));
  EXPECT_EQ(Settings().nCopies, 1) << "declined: the old number";
  EXPECT_EQ(plat::ui::Text(Item(1011)), u"1");
  EXPECT_EQ(Changes(), 0u);

  Settings().bCollate = 1;
  plat::ui::AnswerMessageBox(IDOK);
  ASSERT_TRUE(Retype(1011, u"9"));
  EXPECT_EQ(Settings().nCopies, 9) << "refused: the edits keep what was typed";
  EXPECT_EQ(Changes(), 1u);
  EXPECT_TRUE(OverridesClear());
}

}  // namespace
}  // namespace basictest
