// The Basic page's paper dialogs driven as a person drives them: User
// Defined Paper (151) on the MFP sample and on a variant without decimals,
// the auto-tray paper dialog (164) and Paper Setting (130).
#include <cstring>
#include <string>

#include <plat/commctrl.h>
#include <plat/ui_driver.h>

#include <dproc/common_helpers.h>
#include <dproc/constraint_engine.h>
#include <dproc/feature_table.h>
#include <dproc/module_state.h>
#include <dproc/paper_dialogs.h>

#include "basic_fixture.h"
#include "keep_picture.h"

namespace basictest {
namespace {

using namespace vx;
using namespace vx::dproc;

HWND In(HWND dialog, int id) { return GetDlgItem(dialog, id); }
// Returns a reference to the page's own settings, not a snapshot: reading it after each keystroke
// shows the newest value, and a test that needs the earlier state has to copy it.
const OEMDEV& Live(HWND dialog) { return *GetPageSettings(GetPageContext(dialog)); }

// The edit is emptied first so that old digits do not mix with the new ones or use up its length.
// The text is then typed rather than set, so the dialog handles it as a person's input. EXPECT
// lets the dialog step run on to its end after a failure.
void TypeIn(HWND dialog, int edit, const std::u16string& text) {
  SetWindowTextW(In(dialog, edit), u"");
  EXPECT_TRUE(plat::ui::Type(In(dialog, edit), text));
}

// Cuts each UTF-16 unit to one byte, which is right for ASCII only; it is used just for the text
// printed when a check fails.
std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

TEST(UserPaperUnits, ConversionsAndLimitTexts) {
  // Millimetres are held in tenths. TRUE gives inches in thousandths and FALSE in hundredths:
  // 215.9 mm / 25.4 = 8.5 inches, so 2159 becomes 8500 or 850.
  EXPECT_EQ(UserPaper_MmToInch(2159, TRUE), 8500);
  EXPECT_EQ(UserPaper_InchToMm(8500, TRUE), 2159);
  EXPECT_EQ(UserPaper_MmToInch(2159, FALSE), 850);
  EXPECT_EQ(UserPaper_InchToMm(850, FALSE), 2159);
  // The minimum is rounded up so that it never falls below the metric limit: 90.0 mm is 3.543
  // inches, and 354 hundredths would be too small. The maximum, 431.8 mm, is exactly 17.00 inches.
  const UserPaperLimits inch = UserPaper_InchLimits({900, 4318}, FALSE);
  EXPECT_EQ(inch.nMin, 355);  // 3.543 rounded up
  EXPECT_EQ(inch.nMax, 1700);
  struct Case {
    // In tenths of a millimetre when `inch` is FALSE; otherwise in hundredths of an inch, or in
    // thousandths when `mfp` is TRUE.
    LONG value;
    BOOL inch, mfp, maximum;
    const char16_t* text;
  } cases[] = {
      {4318, FALSE, FALSE, TRUE, u"432(431.8)"}, {4320, FALSE, FALSE, TRUE, u"432"},
      {1395, FALSE, FALSE, FALSE, u"140"},       {1404, FALSE, FALSE, FALSE, u"140(140.4)"},
      {4318, FALSE, TRUE, TRUE, u"431.8"},       {1700, TRUE, FALSE, TRUE, u"17.00"},
      {3543, TRUE, TRUE, FALSE, u"3.543"},
  };
  // Without decimals the exact figure follows in brackets when the rounded one lies outside the
  // limit. A maximum of 431.8 shows as 432, which is above it, and a minimum of 140.4 as 140,
  // which is below it, so both add the exact value. A minimum of 139.5 shows as 140, which is
  // within the range and stands alone.
  for (const Case& c : cases) {
    WCHAR text[32] = {};
    UserPaper_LimitText(c.value, c.inch, c.mfp, c.maximum, text, 32);
    EXPECT_EQ(std::u16string(text), c.text) << c.value;
  }
  // A long digit run gives the largest value instead of wrapping.
  EXPECT_EQ(StrToFixed2(u"999999999999999999999999999999"), 0x7FFFFFFF);
  // In thousandths this is -4294967296, exactly -2^32, which would wrap to 0 in 32 bits; the
  // result stops at the negative end instead.
  EXPECT_EQ(StrToFixed3(u"-4294967.296"), -0x7FFFFFFF);
  // The third decimal is cut off, not rounded: 12.345 gives 1234, not 1235.
  EXPECT_EQ(StrToFixed2(u"12.345"), 1234);
}

class PaperDialogTest : public BasicPageTest {
 protected:
  // The custom size chosen on the Basic page opens 151 with `steps`.
  void OpenCustom(std::vector<plat::ui::Step> steps) {
    // The steps are registered before the choice because choosing the custom size opens the dialog
    // and runs them. The ASSERT leaves only this helper when it fails; the calling test carries
    // on.
    plat::ui::OnDialog(151, std::move(steps));
    ASSERT_TRUE(Choose(1000, kPaperCustom));
  }
  static void NonMfp() {
    // Call this before OpenBasic. A maximum of 4318, or 431.8 mm, is not a whole millimetre, so
    // rounding shows in the limit text and in what the edit accepts.
    DeviceModel* model = ModuleDeviceModel();
    model->bPaperSizeFigureMFP = 0;
    model->nUserPaperLengthHigh = 4318;
  }
};

TEST_F(PaperDialogTest, OnTheMfpSampleMillimetresAndInchesGiveTheSameSize) {
  ASSERT_TRUE(OpenBasic());
  std::vector<LONG> seen;
  std::u16string inch_text, inch_range;
  OpenCustom({
      [&](HWND d) {
        TypeIn(d, 1336, u"215.9");
        // One typed width must fill both fields: 215.9 mm gives 2159 tenths of a millimetre and
        // 8500 thousandths of an inch. Typing 8.500 after the switch to inches has to lead back to
        // the same 2159.
        seen = {Live(d).sizInUserDefPaperMM.cx, Live(d).sizInUserDefPaperIN.cx};
        TypeIn(d, 1337, u"279.4");
        EXPECT_TRUE(plat::ui::Click(In(d, 1241)));
        inch_text = plat::ui::Text(In(d, 1336));
        inch_range = plat::ui::Text(In(d, 1273));
      },
      [](HWND d) { vxtest::KeepPicture(d, "user_paper_inch"); },
      [&](HWND d) {
        TypeIn(d, 1336, u"8.500");
        seen.push_back(Live(d).sizInUserDefPaperMM.cx);
        EXPECT_TRUE(plat::ui::Click(In(d, 1240)));
      },
      [](HWND d) { vxtest::KeepPicture(d, "user_paper_mm"); },
      plat::ui::ClickStep(IDOK),
  });
  EXPECT_EQ(seen, (std::vector<LONG>{2159, 8500, 2159}));
  EXPECT_EQ(inch_text, u"8.500");
  EXPECT_EQ(inch_range, u"inch [3.544...12.000]");
  EXPECT_EQ(LONG(Settings().nPaperSize), kPaperCustom);
  EXPECT_EQ(LONG(Settings().sizInUserDefPaperMM.cx), 2159);
  EXPECT_EQ(LONG(Settings().sizInUserDefPaperMM.cy), 2794);
  // Millimetres were the unit clicked last before OK, so that is the unit kept.
  EXPECT_EQ(LONG(Settings().byUnitInUserDefPaper), 0);
}

TEST_F(PaperDialogTest, WithoutDecimalsTheRoundedMaximumIsTakenAndTheMessageShowsIt) {
  NonMfp();
  ASSERT_TRUE(OpenBasic());
  std::vector<LONG> lengths;
  int focus = 0;
  OpenCustom({
      [&](HWND d) {
        // 433 is above the displayed maximum of 432 and is refused: the message appears, the
        // dialog stays open and the focus returns to the length.
        TypeIn(d, 1337, u"433");
        plat::ui::AnswerMessageBox(IDOK);
        EXPECT_TRUE(plat::ui::Click(In(d, IDOK)));
        EXPECT_TRUE(IsWindow(d));
        focus = GetDlgCtrlID(GetFocus());
        TypeIn(d, 1337, u"431");
        lengths.push_back(Live(d).sizInUserDefPaperMM.cy);
        // 432 is accepted because the range text offers it, but it is stored as the true maximum:
        // 4318, not 4320. 431 lies below the limit and is stored as typed, 4310.
        TypeIn(d, 1337, u"432");
        lengths.push_back(Live(d).sizInUserDefPaperMM.cy);
        // Spin clicks beyond the range stop at the limit.
        EXPECT_TRUE(plat::ui::Spin(In(d, 1339), 3));
        lengths.push_back(Live(d).sizInUserDefPaperMM.cy);
      },
      plat::ui::ClickStep(IDOK),
  });
  ASSERT_EQ(plat::ui::MessageBoxes().size(), 1u);
  const std::u16string& text = plat::ui::MessageBoxes()[0].text;
  EXPECT_NE(text.find(u"432(431.8)"), std::u16string::npos) << Narrow(text);
  EXPECT_NE(text.find(u"out of range.\n\nEnter a length"), std::u16string::npos) << Narrow(text);
  EXPECT_EQ(focus, 1337);
  EXPECT_EQ(lengths, (std::vector<LONG>{4310, 4318, 4318}));
  EXPECT_EQ(LONG(Settings().sizInUserDefPaperMM.cy), 4318);
}

TEST_F(PaperDialogTest, LengthShorterThanWidthIsRefusedWithItsMessage) {
  ModuleDeviceModel()->nPaperLengthLargerThanWidth = 1;
  ASSERT_TRUE(OpenBasic());
  OpenCustom({
      [](HWND d) {
        // The width is larger by a single tenth of a millimetre, the smallest step there is. The
        // last typing makes the two sides equal, which the rule lets pass.
        TypeIn(d, 1336, u"200.1");
        TypeIn(d, 1337, u"200.0");
        plat::ui::AnswerMessageBox(IDOK);
        EXPECT_TRUE(plat::ui::Click(In(d, IDOK)));
        EXPECT_TRUE(IsWindow(d));
        // The focus goes to the width, although the length was typed last.
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), 1336);
        TypeIn(d, 1336, u"200.0");
      },
      plat::ui::ClickStep(IDOK),
  });
  ASSERT_EQ(plat::ui::MessageBoxes().size(), 1u);
  EXPECT_NE(plat::ui::MessageBoxes()[0].text.find(u"shorter than its width"), std::u16string::npos);
  EXPECT_EQ(LONG(Settings().sizInUserDefPaperMM.cx), 2000);
  EXPECT_EQ(LONG(Settings().sizInUserDefPaperMM.cy), 2000);
}

TEST_F(PaperDialogTest, CancelRestoresEveryByteOfTheSettings) {
  ASSERT_TRUE(OpenBasic());
  OEMDEV opened{}, after{};
  OpenCustom({[&](HWND d) {
                // Copied inside the dialog, so anything that choosing the custom size changed
                // beforehand is in both records and the comparison covers the dialog's own work
                // only. A typed width, a change of unit and the 1032 button then all have to be
                // undone by Cancel.
                opened = Live(d);
                TypeIn(d, 1336, u"123.4");
                EXPECT_TRUE(plat::ui::Click(In(d, 1241)));
                EXPECT_TRUE(plat::ui::Click(In(d, 1032)));
                EXPECT_TRUE(plat::ui::Click(In(d, IDCANCEL)));
                after = Live(d);
              }});
  EXPECT_EQ(std::memcmp(&opened, &after, sizeof(OEMDEV)), 0);
}

// ---- The auto-tray paper dialog -------------------------------------------------------

TEST_F(PaperDialogTest, AutoTrayDialogBindsTheAutomaticRecordWhileOpen) {
  ASSERT_TRUE(OpenBasic());
  const PaperTrayInfo auto_before = Settings().PTInfoAuto;
  LONG binding = -1;
  plat::ui::OnDialog(164, {[&](HWND d) {
                             // Read inside the step because the binding lasts only while the
                             // dialog is open: 1 here, and 0 again after the click on 1898 has
                             // returned.
                             binding = AutoTrayMediaBinding();
                             EXPECT_TRUE(plat::ui::SelectComboIndex(In(d, 1003), 1));
                           },
                           [](HWND d) { vxtest::KeepPicture(d, "auto_tray_paper"); },
                           plat::ui::ClickStep(IDCANCEL)});
  ASSERT_TRUE(plat::ui::Click(Item(1898)));
  EXPECT_EQ(binding, 1);
  EXPECT_EQ(AutoTrayMediaBinding(), 0);
  // The step above picked another entry in the paper type list, so equal bytes here mean that
  // Cancel took that choice back.
  EXPECT_EQ(std::memcmp(&Settings().PTInfoAuto, &auto_before, sizeof(PaperTrayInfo)), 0);
}

// ---- Paper Setting ----------------------------------------------------------------------

TEST_F(PaperDialogTest, PaperSettingEditsTheTraysAndPutsTheDocumentTrayBack) {
  DeviceModel* model = ModuleDeviceModel();
  // The button 1287 shows only on a model with settings per tray, so these values are set before
  // the page opens.
  model->nPaperSourceTraySetting = 1;
  model->nMediaTypeDetail = 0;
  ASSERT_TRUE(OpenBasic([](vxtest::SheetStateFixture& sheet) { sheet.working()->devmode.oem.nDefaultSource = kTray1; }));
  const SHORT source = Settings().nDefaultSource, media = Settings().nMediaType;
  LONG binding = -1;
  SHORT while_open = 0;
  plat::ui::OnDialog(130, {[&](HWND d) {
                             binding = AutoTrayMediaBinding();
                             // Selecting the second row moves the document's own tray to tray 2
                             // while the dialog is up, which `while_open` records. The dialog
                             // works on the live settings, so the tray has to be put back even
                             // when it closes with OK.
                             EXPECT_TRUE(plat::ui::SelectRow(In(d, 1848), 1));
                             while_open = Live(d).nDefaultSource;
                             EXPECT_TRUE(plat::ui::SelectComboIndex(In(d, 1003), 1));
                           },
                           [](HWND d) { vxtest::KeepPicture(d, "paper_setting"); },
                           plat::ui::ClickStep(IDOK)});
  ASSERT_TRUE(plat::ui::Click(Item(1287)));
  EXPECT_EQ(binding, 2);
  EXPECT_EQ(LONG(while_open), LONG(kTray2));
  EXPECT_EQ(AutoTrayMediaBinding(), 0);
  // The page opened on tray 1, and that is expected again here although the dialog ended on tray
  // 2.
  EXPECT_EQ(LONG(Settings().nDefaultSource), source);
  (void)media;
}

}  // namespace
}  // namespace basictest
