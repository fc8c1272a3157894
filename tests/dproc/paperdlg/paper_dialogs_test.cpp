// The Basic page's paper dialogs driven as a person drives them: User
// Defined Paper (151) on the MFP sample and on a variant without decimals,
// the auto-tray paper dialog (164) and Paper Setting (130).
#include <cstring>
#include <tuple>
#include <string>

#include <plat/commctrl.h>
#include <plat/ui_driver.h>

#include <dproc/common_helpers.h>
#include <dproc/constraint_engine.h>
#include <dproc/feature_table.h>
#include <dproc/module_state.h>
#include <dproc/paper_dialogs.h>
#include <vx/option_entry.h>

#include "basic_fixture.h"
#include "keep_picture.h"
#include "list_cells.h"
#include "list_paint.h"
#include "printer_variant.h"
#include "vpd_compile.h"

namespace basictest {
namespace {

using namespace vx;
using namespace vx::dproc;

HWND In(HWND dialog, int id) { return GetDlgItem(dialog, id); }
// Returns a reference to the record the open dialog edits, so its values change with later input.
// A step that needs an earlier state must copy it, as the Cancel test does.
const OEMDEV& Live(HWND dialog) { return *GetPageSettings(GetPageContext(dialog)); }

// Empties the field first so the typed text replaces the old content instead of being added to it.
void TypeIn(HWND dialog, int edit, const std::u16string& text) {
  SetWindowTextW(In(dialog, edit), u"");
  EXPECT_TRUE(plat::ui::Type(In(dialog, edit), text));
}

// Keeps the low byte of each unit, which is enough for ASCII text in failure messages but not for
// comparing texts.
std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

// The index of the media combo's row of this value, or -1.
int RowOf(HWND combo, LONG value) {
  // The page stores a pointer to the option in each row's item data. Rows without one, and the
  // CB_ERR answer, are skipped before the pointer is followed.
  for (LRESULT i = 0; i < SendMessageW(combo, CB_GETCOUNT, 0, 0); ++i) {
    const LRESULT data = SendMessageW(combo, CB_GETITEMDATA, WPARAM(i), 0);
    if (data != 0 && data != CB_ERR && reinterpret_cast<const OptionHead*>(data)->nValue == value) return int(i);
  }
  return -1;
}

// IsWindowVisible is also false while a parent is hidden, so this must be asked while the dialog
// itself is on the screen.
bool Shows(HWND dialog, int id) { return IsWindowVisible(In(dialog, id)) != FALSE; }
bool Enabled(HWND dialog, int id) { return IsWindowEnabled(In(dialog, id)) != FALSE; }

TEST(UserPaperUnits, ConversionsAndLimitTexts) {
  // Millimetres are held in tenths. Inches are held in thousandths when the last argument is TRUE
  // and in hundredths when it is FALSE: 215.9 mm is 8.5 inches, so 8500 or 850.
  EXPECT_EQ(UserPaper_MmToInch(2159, TRUE), 8500);
  EXPECT_EQ(UserPaper_InchToMm(8500, TRUE), 2159);
  EXPECT_EQ(UserPaper_MmToInch(2159, FALSE), 850);
  EXPECT_EQ(UserPaper_InchToMm(850, FALSE), 2159);
  const UserPaperLimits inch = UserPaper_InchLimits({900, 4318}, FALSE);
  EXPECT_EQ(inch.nMin, 355);  // 3.543 rounded up
  // 431.8 mm is exactly 17 inches, so the maximum needs no rounding. The minimum has to go up:
  // 3.54 inches is 89.9 mm, which is below the 90.0 allowed.
  EXPECT_EQ(inch.nMax, 1700);
  // Without decimals a millimetre limit is shown as a whole number, and the exact value follows in
  // brackets when the rounded one lies outside the limit. 432 is above the maximum 431.8 and 140
  // is below the minimum 140.4, so both get brackets; 140 satisfies a minimum of 139.5 and stands
  // alone.
  struct Case {
    LONG value;
    BOOL inch, mfp, maximum;
    const char16_t* text;
  } cases[] = {
      {4318, FALSE, FALSE, TRUE, u"432(431.8)"}, {4320, FALSE, FALSE, TRUE, u"432"},
      {1395, FALSE, FALSE, FALSE, u"140"},       {1404, FALSE, FALSE, FALSE, u"140(140.4)"},
      {4318, FALSE, TRUE, TRUE, u"431.8"},       {1700, TRUE, FALSE, TRUE, u"17.00"},
      {3543, TRUE, TRUE, FALSE, u"3.543"},
  };
  for (const Case& c : cases) {
    WCHAR text[32] = {};
    UserPaper_LimitText(c.value, c.inch, c.mfp, c.maximum, text, 32);
    EXPECT_EQ(std::u16string(text), c.text) << c.value;
  }
  // A long digit run gives the largest value instead of wrapping.
  EXPECT_EQ(StrToFixed2(u"999999999999999999999999999999"), 0x7FFFFFFF);
  // Scaled by 1000 this is -4294967296, which would wrap to 0 in 32 bits. It stops at the negative
  // limit instead.
  EXPECT_EQ(StrToFixed3(u"-4294967.296"), -0x7FFFFFFF);
  // The third decimal is cut off, not rounded: rounding would give 1235.
  EXPECT_EQ(StrToFixed2(u"12.345"), 1234);
}

class PaperDialogTest : public BasicPageTest {
 protected:
  // The custom size chosen on the Basic page opens 151 with `steps`.
  void OpenCustom(std::vector<plat::ui::Step> steps) {
    // The steps must be queued before the choice is made, because Choose opens the dialog and the
    // tests read the results as soon as it returns.
    plat::ui::OnDialog(151, std::move(steps));
    // A failed ASSERT leaves only this helper, not the test that called it, so the checks after
    // OpenCustom still run.
    ASSERT_TRUE(Choose(1000, kPaperCustom));
  }
  // Turns the module's device model into the variant without decimals, with a maximum length of
  // 431.8 mm. The test calls it before OpenBasic so that the page opens on the changed model.
  static void NonMfp() {
    DeviceModel* model = ModuleDeviceModel();
    model->bPaperSizeFigureMFP = 0;
    model->nUserPaperLengthHigh = 4318;
  }
};

TEST_F(PaperDialogTest, OnTheMfpSampleMillimetresAndInchesGiveTheSameSize) {
  ASSERT_TRUE(OpenBasic());
  // Collects the width three times: in millimetres and in inches after typing millimetres, then in
  // millimetres after typing the same width in inches.
  std::vector<LONG> seen;
  std::u16string inch_text, inch_range;
  OpenCustom({
      [&](HWND d) {
        TypeIn(d, 1336, u"215.9");
        // Read straight after typing, before OK: the record follows the edit field, and both units
        // are kept up to date together.
        seen = {Live(d).sizInUserDefPaperMM.cx, Live(d).sizInUserDefPaperIN.cx};
        TypeIn(d, 1337, u"279.4");
        EXPECT_TRUE(plat::ui::Click(In(d, 1241)));
        inch_text = plat::ui::Text(In(d, 1336));
        inch_range = plat::ui::Text(In(d, 1273));
      },
      [](HWND d) { vxtest::KeepPicture(d, "user_paper_inch"); },
      [&](HWND d) {
        // Typing the inch figure must lead back to 2159 tenths of a millimetre, which shows that
        // the change of unit loses nothing for this size.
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
  // The last unit button clicked was the millimetre one, 1240, and 0 is its stored value.
  EXPECT_EQ(LONG(Settings().byUnitInUserDefPaper), 0);
}

// A variant of the sample whose output sizes hold a custom size of their
// own (second in the model's list).
class OutputCustomSizeTest : public PaperDialogTest {
 protected:
  // The hook has to be set before the base SetUp, which runs it. It writes a device file with one
  // more output size over the sample's.
  void SetUp() override {
    before_load_ = [this] {
      std::string source = vxtest::SampleDeviceSource();
      const size_t at = source.find("  item \"OutPaperSame\"");
      ASSERT_NE(at, std::string::npos);
      // Inserts after the line break that ends the \"OutPaperSame\" item, so the new item gets a
      // line of its own and stands second in the list.
      source.insert(source.find('\n', at) + 1,
                    "  item \"OutUserPaper\" display=\"Custom size\" value=256 display2=\"Custom size\" number1=0 "
                    "number2=0\n");
      dir_.Write("VORMEX_D.VPD", vx_test::CompileVpdSource(source));
    };
    PaperDialogTest::SetUp();
  }
};

// The output paper size has a custom size of its own: Cancel keeps the old
// output paper, OK takes the size typed into the output fields only. The
// page lists the custom size last.
TEST_F(OutputCustomSizeTest, TheOutputSizeTakesItsOwnCustomSize) {
  ASSERT_TRUE(OpenBasic());
  const LRESULT rows = SendMessageW(Item(1040), CB_GETCOUNT, 0, 0);
  ASSERT_GT(rows, 2);
  // The item was put second in the model, so finding it in the last row shows that the page moves
  // it there and does not simply follow the model's order.
  EXPECT_EQ(reinterpret_cast<const OptionHead*>(SendMessageW(Item(1040), CB_GETITEMDATA, WPARAM(rows - 1), 0))->nValue,
            kPaperCustom);
  const SHORT kept = Settings().nOutPaperSize;
  // If the custom size were already chosen, the check that Cancel goes back to the old paper would
  // prove nothing.
  ASSERT_NE(LONG(kept), kPaperCustom);
  const OemSize16 input = Settings().sizInUserDefPaperMM;
  plat::ui::OnDialog(151, {plat::ui::ClickStep(IDCANCEL)});
  ASSERT_TRUE(Choose(1040, kPaperCustom));
  // Both the stored setting and the row shown in the combo must return; checking one alone would
  // miss a page that shows something other than what it holds.
  EXPECT_EQ(Settings().nOutPaperSize, kept);
  EXPECT_EQ(Shown(1040), LONG(kept));

  plat::ui::OnDialog(151, {[](HWND d) {
                             TypeIn(d, 1336, u"200");
                             TypeIn(d, 1337, u"300");
                           },
                           plat::ui::ClickStep(IDOK)});
  ASSERT_TRUE(Choose(1040, kPaperCustom));
  EXPECT_EQ(LONG(Settings().nOutPaperSize), kPaperCustom);
  EXPECT_EQ(Shown(1040), LONG(kPaperCustom));
  EXPECT_EQ(LONG(Settings().sizOutUserDefPaperMM.cx), 2000);
  EXPECT_EQ(LONG(Settings().sizOutUserDefPaperMM.cy), 3000);
  // The inch size is derived from the millimetres in thousandths, although only millimetres were
  // typed.
  EXPECT_EQ(Settings().sizOutUserDefPaperIN.cx, UserPaper_MmToInch(2000, TRUE));
  EXPECT_EQ(LONG(Settings().sizInUserDefPaperMM.cx), LONG(input.cx)) << "the document's custom size stays";
  EXPECT_EQ(LONG(Settings().sizInUserDefPaperMM.cy), LONG(input.cy));
}

TEST_F(PaperDialogTest, WithoutDecimalsTheRoundedMaximumIsTakenAndTheMessageShowsIt) {
  NonMfp();
  ASSERT_TRUE(OpenBasic());
  std::vector<LONG> lengths;
  int focus = 0;
  OpenCustom({
      [&](HWND d) {
        // 433 is above even the rounded maximum of 432, so OK must refuse it. The answer is queued
        // before the click because the click does not return until the message box is closed.
        TypeIn(d, 1337, u"433");
        plat::ui::AnswerMessageBox(IDOK);
        EXPECT_TRUE(plat::ui::Click(In(d, IDOK)));
        EXPECT_TRUE(IsWindow(d));
        // The refusal leaves the dialog open and puts the focus in the length field, the one at
        // fault.
        focus = GetDlgCtrlID(GetFocus());
        TypeIn(d, 1337, u"431");
        lengths.push_back(Live(d).sizInUserDefPaperMM.cy);
        // 432 would be 4320 tenths, over the true maximum of 4318. Since 432 is the figure the
        // user is shown, it is accepted and stored as 4318, while 431 is stored as it is.
        TypeIn(d, 1337, u"432");
        lengths.push_back(Live(d).sizInUserDefPaperMM.cy);
        // Spin clicks beyond the range stop at the limit.
        EXPECT_TRUE(plat::ui::Spin(In(d, 1339), 3));
        // The length already stands at the maximum, so three more steps must leave it at 4318.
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
        // The width is one tenth of a millimetre over the length, 2001 against 2000, the smallest
        // difference that is refused. Equal sides are accepted below.
        TypeIn(d, 1336, u"200.1");
        TypeIn(d, 1337, u"200.0");
        plat::ui::AnswerMessageBox(IDOK);
        EXPECT_TRUE(plat::ui::Click(In(d, IDOK)));
        EXPECT_TRUE(IsWindow(d));
        // The focus goes to the width, though the message speaks of the length.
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
                // Copies the whole record before the first edit. The width, the unit and button
                // 1032 then change it in different ways, so Cancel can't pass by putting back a
                // single field.
                opened = Live(d);
                TypeIn(d, 1336, u"123.4");
                EXPECT_TRUE(plat::ui::Click(In(d, 1241)));
                EXPECT_TRUE(plat::ui::Click(In(d, 1032)));
                EXPECT_TRUE(plat::ui::Click(In(d, IDCANCEL)));
                after = Live(d);
              }});
  // Compares raw bytes, so a field that no other check names would still be noticed if it were
  // left changed.
  EXPECT_EQ(std::memcmp(&opened, &after, sizeof(OEMDEV)), 0);
}

// ---- The auto-tray paper dialog -------------------------------------------------------

TEST_F(PaperDialogTest, AutoTrayDialogBindsTheAutomaticRecordWhileOpen) {
  ASSERT_TRUE(OpenBasic());
  const PaperTrayInfo auto_before = Settings().PTInfoAuto;
  // -1 is none of the expected states, so a step that did not run shows up in the check for 1.
  LONG binding = -1;
  plat::ui::OnDialog(164, {[&](HWND d) {
                             binding = AutoTrayMediaBinding();
                             // Makes a real change in the dialog, so the final comparison tests
                             // that Cancel undoes it.
                             EXPECT_TRUE(plat::ui::SelectComboIndex(In(d, 1003), 1));
                           },
                           [](HWND d) { vxtest::KeepPicture(d, "auto_tray_paper"); },
                           plat::ui::ClickStep(IDCANCEL)});
  ASSERT_TRUE(plat::ui::Click(Item(1898)));
  EXPECT_EQ(binding, 1);
  // The binding must be cleared when the dialog closes, also after Cancel; otherwise the module
  // would still be bound to the automatic tray's record with no dialog open.
  EXPECT_EQ(AutoTrayMediaBinding(), 0);
  EXPECT_EQ(std::memcmp(&Settings().PTInfoAuto, &auto_before, sizeof(PaperTrayInfo)), 0);
}

// Heavyweight paper is refused while stapling.
constexpr char kThickRefusedWhileStapling[] = R"(rule 1023
  target "MediaType" "Thick1"
  result "MediaType" "Thick1"
  condition "Staple" "StapleON" 1005
  tokens 0 end
  action 1030 2
)";
constexpr LONG kMediaPlain = 1, kMediaThick = 3;

TEST_F(PaperDialogTest, AutoTrayMediaTypeTheRulesRefuseGoesBackInBothFields) {
  // The rules are installed and stapling is switched on before the page opens, so the rule's
  // condition already holds when the media type is chosen.
  UseRules("", kThickRefusedWhileStapling);
  ASSERT_TRUE(OpenBasic([](vxtest::SheetStateFixture& sheet) { sheet.working()->devmode.oem.bStaple = 1; }));
  Options().DisplayConstMsg = 1;
  const SHORT type = Settings().PTInfoAuto.nPaperType2, media = Settings().nMediaType;
  ASSERT_NE(LONG(type), kMediaThick);
  SHORT type_after = 0, media_after = 0;
  // The two start values differ, so the comparison of the rows fails if the step did not run.
  int combo_before = -2, combo_after = -3;
  plat::ui::OnDialog(164, {[&](HWND d) {
                             combo_before = plat::ui::Selection(In(d, 1003));
                             plat::ui::AnswerMessageBox(IDOK);
                             EXPECT_TRUE(plat::ui::SelectComboIndex(In(d, 1003), RowOf(In(d, 1003), kMediaThick)));
                             // Read before OK: the refused type has to be gone from the tray's
                             // record, the document's media type and the combo as soon as the
                             // message is answered. The checks after the dialog then show that OK
                             // does not bring it back.
                             type_after = Live(d).PTInfoAuto.nPaperType2;
                             media_after = Live(d).nMediaType;
                             combo_after = plat::ui::Selection(In(d, 1003));
                           },
                           plat::ui::ClickStep(IDOK)});
  ASSERT_TRUE(plat::ui::Click(Item(1898)));
  EXPECT_EQ(plat::ui::MessageBoxes().size(), 1u) << "the refusal is shown";
  EXPECT_EQ(type_after, type);
  EXPECT_EQ(media_after, media);
  EXPECT_EQ(combo_after, combo_before);
  EXPECT_EQ(Settings().PTInfoAuto.nPaperType2, type);
  EXPECT_EQ(Settings().nMediaType, media);
}

// The automatic tray's media type is the tray's own: after OK the document's
// media type is what it was, so it still agrees with the public one.
TEST_F(PaperDialogTest, AutoTrayMediaTypeLeavesTheDocumentsMediaType) {
  ASSERT_TRUE(OpenBasic());
  const SHORT media = Settings().nMediaType;
  // Picks whichever of the two types the tray does not have now, so the selection is a true
  // change. The next line makes sure it also differs from the document's type; otherwise a write
  // to the wrong field would go unseen.
  const LONG wanted = LONG(Settings().PTInfoAuto.nPaperType2) == kMediaThick ? kMediaPlain : kMediaThick;
  ASSERT_NE(LONG(media), wanted);
  plat::ui::OnDialog(164, {[&](HWND d) {
                             EXPECT_TRUE(plat::ui::SelectComboIndex(In(d, 1003), RowOf(In(d, 1003), wanted)));
                           },
                           plat::ui::ClickStep(IDOK)});
  ASSERT_TRUE(plat::ui::Click(Item(1898)));
  EXPECT_EQ(LONG(Settings().PTInfoAuto.nPaperType2), wanted);
  EXPECT_EQ(Settings().nMediaType, media);
}

TEST_F(PaperDialogTest, AutoTrayDefaultTakesTheDefaultsWithoutAskingTheRulesOrMarkingTheSheet) {
  // Were the engine asked, the stapled sheet would refuse the plain default.
  UseRules("", R"(rule 1023
  target "MediaType" "Plain"
  result "MediaType" "Plain"
  condition "Staple" "StapleON" 1005
  tokens 0 end
  action 1030 2
)");
  ASSERT_TRUE(OpenBasic([](vxtest::SheetStateFixture& sheet) {
    OEMDEV& s = sheet.working()->devmode.oem;
    // Stapling meets the rule's condition, and the tray's four paper fields are set away from the
    // defaults, so the button has something to change in each.
    s.bStaple = 1;
    s.PTInfoAuto.nPaperType2 = SHORT(kMediaThick);
    s.PTInfoAuto.nPaperWeight = 3;
    s.PTInfoAuto.nPaperColor = 3;
    s.PTInfoAuto.nPaperPrePunched = 1;
  }));
  Options().DisplayConstMsg = 1;
  PaperTrayInfo defaults{}, after{};
  // 99 can't be mistaken for the expected 0 if the step did not run.
  size_t changes = 99;
  plat::ui::OnDialog(164, {[&](HWND d) {
                             defaults = GetDefaultSettings(GetPageContext(d))->PTInfoAuto;
                             EXPECT_TRUE(plat::ui::Click(In(d, 1032)));
                             after = Live(d).PTInfoAuto;
                             // Counted while the dialog is open, so that whatever Cancel does to
                             // the sheet can't hide a change reported by the button.
                             changes = Changes();
                           },
                           plat::ui::ClickStep(IDCANCEL)});
  ASSERT_TRUE(plat::ui::Click(Item(1898)));
  // The absence of a message proves something only if the rule forbids the very type the button
  // sets, so the default must be the plain one.
  ASSERT_EQ(LONG(defaults.nPaperType2), kMediaPlain) << "the rule above must name the default";
  EXPECT_EQ(after.nPaperType2, defaults.nPaperType2);
  EXPECT_EQ(after.nPaperWeight, defaults.nPaperWeight);
  EXPECT_EQ(after.nPaperColor, defaults.nPaperColor);
  EXPECT_EQ(after.nPaperPrePunched, defaults.nPaperPrePunched);
  EXPECT_TRUE(plat::ui::MessageBoxes().empty());
  EXPECT_EQ(changes, 0u);
}

TEST_F(PaperDialogTest, AutoTrayHidesTheWeightWhoseColumnTheModelLeavesOut) {
  // Set before the page opens. The weight's two controls, 1084 and 1086, must be hidden while the
  // other four stay visible, in the order of the id list below.
  ModuleDeviceModel()->nMediaWeight = 0;
  ASSERT_TRUE(OpenBasic());
  std::vector<bool> shown;
  plat::ui::OnDialog(164, {[&](HWND d) {
                             for (int id : {1084, 1086, 1005, 1003, 1089, 1091}) shown.push_back(Shows(d, id));
                           },
                           plat::ui::ClickStep(IDCANCEL)});
  ASSERT_TRUE(plat::ui::Click(Item(1898)));
  EXPECT_EQ(shown, (std::vector<bool>{false, false, true, true, true, true}));
}

// ---- Paper Setting ----------------------------------------------------------------------

TEST_F(PaperDialogTest, PaperSettingEditsTheTraysAndPutsTheDocumentTrayBack) {
  DeviceModel* model = ModuleDeviceModel();
  // With these two values button 1287 opens dialog 130. With nMediaTypeDetail at 1, button 1898
  // opens the auto-tray dialog 164 instead.
  model->nPaperSourceTraySetting = 1;
  model->nMediaTypeDetail = 0;
  ASSERT_TRUE(OpenBasic([](vxtest::SheetStateFixture& sheet) { sheet.working()->devmode.oem.nDefaultSource = kTray1; }));
  const SHORT source = Settings().nDefaultSource, media = Settings().nMediaType;
  LONG binding = -1;
  SHORT while_open = 0;
  plat::ui::OnDialog(130, {[&](HWND d) {
                             binding = AutoTrayMediaBinding();
                             EXPECT_TRUE(plat::ui::SelectRow(In(d, 1848), 1));
                             // Selecting a row moves the live paper source to that tray for as
                             // long as the dialog is open, which is why the document's own source
                             // has to be put back at the end.
                             while_open = Live(d).nDefaultSource;
                             EXPECT_TRUE(plat::ui::SelectComboIndex(In(d, 1003), 1));
                           },
                           [](HWND d) { vxtest::KeepPicture(d, "paper_setting"); },
                           plat::ui::ClickStep(IDOK)});
  ASSERT_TRUE(plat::ui::Click(Item(1287)));
  // 2 while this dialog is open, against 1 for the auto-tray dialog and 0 when neither is.
  EXPECT_EQ(binding, 2);
  EXPECT_EQ(LONG(while_open), LONG(kTray2));
  EXPECT_EQ(AutoTrayMediaBinding(), 0);
  EXPECT_EQ(LONG(Settings().nDefaultSource), source);
  (void)media;
}

// After either paper dialog, whatever it answered, the page runs its whole
// activation again: a booklet order left out of range by another hand is
// put right by the normalisers, not only shown again.
TEST_F(PaperDialogTest, BothPaperDialogsEndWithTheWholeActivation) {
  DeviceModel* model = ModuleDeviceModel();
  // Each row pairs a button with the dialog it opens and the nMediaTypeDetail value that this
  // needs.
  for (const auto& [button, dialog, detail] : {std::tuple{1898, 164, 1}, std::tuple{1287, 130, 0}}) {
    SCOPED_TRACE(button);
    model->nPaperSourceTraySetting = 1;
    model->nMediaTypeDetail = detail;
    ASSERT_TRUE(OpenBasic());
    // Written straight into the settings after the page has opened, so the page has had no chance
    // to correct it. Only a new run of the activation can, and Cancel shows that this does not
    // depend on OK.
    Settings().nBookletOrder = 0;
    plat::ui::OnDialog(dialog, {plat::ui::ClickStep(IDCANCEL)});
    ASSERT_TRUE(plat::ui::Click(Item(button)));
    EXPECT_NE(Settings().nBookletOrder, 0);
    // Closes the sheet so the next round opens a new one on the changed model.
    sheet_.reset();
  }
}

class PaperSettingTest : public PaperDialogTest {
 protected:
  // The Paper Setting variant; `device_list` keeps "Dlg_MediaType_DevStatus".
  static void Variant(bool device_list) {
    DeviceModel* model = ModuleDeviceModel();
    model->nPaperSourceTraySetting = 1;
    model->nMediaTypeDetail = 0;
    model->nDlgMediaTypeDevStatus = device_list ? 1 : 0;
  }
  // Queues the steps, then clicks the button that opens the dialog. OpenBasic must have succeeded
  // first, because Item looks the button up on the page.
  bool OpenPaperSetting(std::vector<plat::ui::Step> steps) {
    plat::ui::OnDialog(130, std::move(steps));
    return plat::ui::Click(Item(1287));
  }
  // The four combos that edit the selected tray's paper. The refusal test expects one enabled
  // state for each, so its count of four must follow any change here.
  static const std::vector<int>& Combos() {
    static const std::vector<int> combos{1003, 1086, 1091, 1094};
    return combos;
  }
};

constexpr SHORT kTray4 = 260;

TEST_F(PaperSettingTest, AMarkedTrayStartsOnTheNextUnmarkedOne) {
  Variant(true);
  // The fixture's rule marks tray 3 while printing on both sides.
  ASSERT_TRUE(OpenBasic([](vxtest::SheetStateFixture& sheet) {
    sheet.working()->devmode.oem.nDuplex = 2;
    sheet.working()->devmode.oem.nDefaultSource = kTray3;
  }));
  // Starts at -2 because -1 is a real answer, meaning that no row is selected.
  int row = -2;
  SHORT source = 0;
  ASSERT_TRUE(OpenPaperSetting({[&](HWND d) {
                                  row = plat::ui::Selection(In(d, 1848));
                                  source = Live(d).nDefaultSource;
                                },
                                plat::ui::ClickStep(IDOK)}));
  // Rows count from 0. Tray 3 is row 2 and is marked, so the selection moves on to row 3, which is
  // tray 4.
  EXPECT_EQ(row, 3);
  EXPECT_EQ(source, kTray4);
  // Moving the selection is a matter for the dialog alone: after OK the document still has tray 3.
  EXPECT_EQ(Settings().nDefaultSource, kTray3);
}

TEST_F(PaperSettingTest, ARefusedTrayStaysWithItsCombosOffAndADeclinedOneGoesBack) {
  Variant(true);
  ASSERT_TRUE(OpenBasic([](vxtest::SheetStateFixture& sheet) {
    sheet.working()->devmode.oem.nDuplex = 2;
    sheet.working()->devmode.oem.nDefaultSource = kTray1;
  }));
  Options().DisplayConstMsg = 1;
  struct Seen {
    int row;
    SHORT source;
    std::vector<bool> enabled;
  };
  std::vector<Seen> seen;
  // Records the selected row, the live source and the state of the four combos together, so the
  // two selections can be compared after the dialog has closed.
  const auto look = [&](HWND d) {
    std::vector<bool> enabled;
    for (int id : Combos()) enabled.push_back(Enabled(d, id));
    seen.push_back({plat::ui::Selection(In(d, 1848)), Live(d).nDefaultSource, enabled});
  };
  ASSERT_TRUE(OpenPaperSetting({[&](HWND d) {
                                  // Tray 3 is prohibited (101): it stays, its combos go grey.
                                  plat::ui::AnswerMessageBox(IDOK);
                                  EXPECT_TRUE(plat::ui::SelectRow(In(d, 1848), 2));
                                  look(d);
                                  // Tray 2 proposes one side; declined (100) it goes back.
                                  plat::ui::AnswerMessageBox(IDNO);
                                  EXPECT_TRUE(plat::ui::SelectRow(In(d, 1848), 1));
                                  look(d);
                                  // A key in the list clears the module-wide counter the decline kept.
                                  EXPECT_TRUE(plat::ui::PressKey(In(d, 1848), VK_SHIFT));
                                },
                                plat::ui::ClickStep(IDOK)}));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].row, 2);
  EXPECT_EQ(seen[0].source, kTray3);
  EXPECT_EQ(seen[0].enabled, std::vector<bool>(4, false));
  // The decline goes back to the row selected just before, the prohibited tray 3, and not to tray
  // 1, where the dialog opened.
  EXPECT_EQ(seen[1].row, 2);
  EXPECT_EQ(seen[1].source, kTray3);
  EXPECT_EQ(plat::ui::MessageBoxes().size(), 2u);
  EXPECT_EQ(Settings().nDuplex, 2) << "declined: still both sides";
  EXPECT_EQ(Settings().nDefaultSource, kTray1);
}

TEST_F(PaperSettingTest, OkWithoutATrayAsksForOneAndStaysOpen) {
  Variant(true);
  // No tray of the list is the document's.
  ASSERT_TRUE(OpenBasic([](vxtest::SheetStateFixture& sheet) { sheet.working()->devmode.oem.nDefaultSource = 999; }));
  bool open = false;
  int row = -2;
  ASSERT_TRUE(OpenPaperSetting({[&](HWND d) {
                                  row = plat::ui::Selection(In(d, 1848));
                                  plat::ui::AnswerMessageBox(IDOK);
                                  EXPECT_TRUE(plat::ui::Click(In(d, IDOK)));
                                  // Checks that the refused OK left the window in place. The next
                                  // step then closes it with Cancel.
                                  open = IsWindow(d) != FALSE;
                                },
                                plat::ui::ClickStep(IDCANCEL)}));
  EXPECT_EQ(row, -1);
  EXPECT_TRUE(open);
  ASSERT_EQ(plat::ui::MessageBoxes().size(), 1u);
  EXPECT_EQ(plat::ui::MessageBoxes()[0].text, u"Please select one tray.");
  EXPECT_EQ(plat::ui::MessageBoxes()[0].caption, u"JOV2");
  // The message box is raised without an owner window.
  EXPECT_EQ(plat::ui::MessageBoxes()[0].owner, nullptr);
}

TEST_F(PaperSettingTest, DevStatusCopyTakesOnlyWhatTheDeviceReports) {
  Variant(true);
  ASSERT_TRUE(OpenBasic([](vxtest::SheetStateFixture& sheet) {
    DevOption& o = sheet.working()->DevDMode.DevOption;
    std::memset(o.TrayMedia, 0, sizeof o.TrayMedia);
    // Fills one tray entry as the device would report it. -1 in the three numbers and 255 in the
    // hole field stand for nothing reported.
    const auto report = [](TrayMediaEntry& e, const char* key, SHORT type, SHORT weight, SHORT colour, BYTE hole) {
      std::strncpy(e.szTrayKey, key, sizeof e.szTrayKey);
      e.PaperType = type, e.PaperWeight = weight, e.PaperColor = colour, e.PaperPrePunched = hole;
    };
    report(o.TrayMedia[0], "InTray1", -1, -1, -1, 255);  // nothing reported
    // The key is in lower case on purpose: the values must still reach tray 2, so keys are matched
    // without regard to case.
    report(o.TrayMedia[1], "intray2", 3, -1, 2, 255);    // heavyweight, yellow, no weight
    report(o.TrayMedia[2], "InTray3", -1, -1, -1, 255);
    OEMDEV& s = sheet.working()->devmode.oem;
    // Gives tray 2 a weight and a hole setting of its own. The device reports neither, so these
    // values must survive the copy.
    s.PTInfoEach[1].nPaperWeight = 2;
    s.PTInfoEach[1].nPaperPrePunched = 1;
  }));
  const PaperTrayInfo tray1 = Settings().PTInfoEach[0], tray3 = Settings().PTInfoEach[2];
  std::u16string type_cell;
  ASSERT_TRUE(OpenPaperSetting({[&](HWND d) {
                                  EXPECT_TRUE(plat::ui::Click(In(d, 1899)));
                                  WCHAR text[64] = {};
                                  LVITEMW cell{};
                                  cell.iSubItem = 1;
                                  cell.pszText = text;
                                  cell.cchTextMax = 64;
                                  // The row goes in the message's WPARAM, so 1 is tray 2, and the
                                  // subitem 1 set above picks the paper type column. The list must
                                  // show the new type at once, before OK.
                                  SendMessageW(In(d, 1848), LVM_GETITEMTEXTW, 1, reinterpret_cast<LPARAM>(&cell));
                                  type_cell = text;
                                },
                                plat::ui::ClickStep(IDOK)}));
  const PaperTrayInfo tray2 = Settings().PTInfoEach[1];
  EXPECT_EQ(LONG(tray2.nPaperType2), 3);
  EXPECT_EQ(LONG(tray2.nPaperWeight), 2) << "not reported: kept";
  EXPECT_EQ(LONG(tray2.nPaperColor), 2);
  EXPECT_EQ(LONG(tray2.nPaperPrePunched), 1) << "255: not reported";
  EXPECT_EQ(type_cell, u"Heavyweight");
  // Trays 1 and 3 are in the report but with no values, so their records must stay the same byte
  // for byte.
  EXPECT_EQ(std::memcmp(&Settings().PTInfoEach[0], &tray1, sizeof tray1), 0);
  EXPECT_EQ(std::memcmp(&Settings().PTInfoEach[2], &tray3, sizeof tray3), 0);
}

// Whether `list` shows a bar to scroll its columns across.
bool ScrollsAcross(HWND list) {
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
  GetScrollInfo(list, SB_HORZ, &info);
  // The range includes both ends, hence the 1 added: 0 to 299 with a page of 300 fits, with a page
  // of 200 it scrolls. If the list has no bar, the call leaves the zeros in place and the answer
  // is no.
  return info.nMax > info.nMin && info.nMax - info.nMin + 1 > int(info.nPage);
}

// Without the device's list the dialog is shorter by the group's distance;
// with it, the list's columns, fitted beside its vertical bar, need no bar
// across that would hide a row.
TEST_F(PaperSettingTest, WithoutTheDeviceListTheDialogIsShorterByTheGroupDistance) {
  struct Look {
    LONG height = 0, distance = 0, ok_top = 0;
    std::vector<bool> shown;
    bool across = false;
  };
  const auto look = [](HWND d, Look* out) {
    // The rectangles are in screen coordinates, so only differences are kept; where the dialog
    // happens to open does not matter. The distance runs from the top of the device group, 1845,
    // to the top of the setting group, 1846.
    RECT frame{}, device{}, setting{}, ok{};
    GetWindowRect(d, &frame);
    GetWindowRect(In(d, 1845), &device);
    GetWindowRect(In(d, 1846), &setting);
    GetWindowRect(In(d, IDOK), &ok);
    *out = {frame.bottom - frame.top, setting.top - device.top, ok.top - frame.top, {}, ScrollsAcross(In(d, 1844))};
    for (int id : {1845, 1844, 1899, 1846, 1848}) out->shown.push_back(Shows(d, id));
  };
  Look with, without;
  for (bool device_list : {true, false}) {
    SCOPED_TRACE(device_list);
    Variant(device_list);
    Look* out = device_list ? &with : &without;
    ASSERT_TRUE(OpenBasic());
    ASSERT_TRUE(OpenPaperSetting({[&](HWND d) { look(d, out); },
                                  [device_list](HWND d) {
                                    vxtest::KeepPicture(d, device_list ? "paper_setting_device" : "paper_setting_short");
                                  },
                                  plat::ui::ClickStep(IDCANCEL)}));
    sheet_.reset();
  }
  EXPECT_EQ(with.shown, (std::vector<bool>{true, true, true, true, true}));
  EXPECT_FALSE(with.across);
  EXPECT_EQ(without.shown, (std::vector<bool>{false, false, false, true, true}));
  // With a distance of zero the two comparisons below would hold even if nothing had moved.
  ASSERT_GT(with.distance, 0);
  EXPECT_EQ(without.height, with.height - with.distance);
  // The OK button has to move up by the same distance as the lower edge, or it would lie outside
  // the shorter dialog or too close to its border.
  EXPECT_EQ(without.ok_top, with.ok_top - with.distance);
}

// The device's trays as it reported them: each list's unknown choice, and a
// paper direction of portrait, landscape, unknown and none.
void ReportUnknownMedia(vxtest::SheetStateFixture& sheet) {
  // One direction per tray in row order: portrait, landscape, unknown, and none for the last two.
  const SHORT directions[] = {1, 2, -1, 0, 0};
  for (int i = 0; i < 5; ++i) {
    TrayMediaEntry& e = sheet.working()->DevDMode.DevOption.TrayMedia[i];
    e.PaperSize = e.PaperType = e.PaperWeight = e.PaperColor = -1;
    e.PaperPrePunched = 255;
    e.PaperDir = directions[i];
  }
}

// A list view ends a text that does not fit with three dots. The length is checked first because
// size() - 3 would wrap round for a shorter text.
bool Cut(const std::u16string& text) { return text.size() >= 3 && text.compare(text.size() - 3, 3, u"...") == 0; }

// The device's tray list of both paper dialogs: every text whole, the list
// scrolling across when they are wider than it, and a sheet in the
// orientation column only where it shows the direction truly.
TEST_F(PaperSettingTest, TheDevicesTrayListShowsEveryTextWholeAndOnlyTrueSheets) {
  for (const auto& [button, dialog, detail] : {std::tuple{1898, 164, 1}, std::tuple{1287, 130, 0}}) {
    SCOPED_TRACE(dialog);
    Variant(true);
    ModuleDeviceModel()->nMediaTypeDetail = detail;
    ASSERT_TRUE(OpenBasic(ReportUnknownMedia));
    plat::ui::OnDialog(dialog, {[&](HWND d) {
                                  HWND list = In(d, 1844);
                                  // Row 2 is the tray with direction -1 and row 3 has 0: unknown
                                  // is put into words, while none leaves the cell empty.
                                  EXPECT_EQ(vxtest::ListCellText(list, 2, 2), u"Unknown orientation");
                                  EXPECT_EQ(vxtest::ListCellText(list, 3, 2), u"");
                                  const vxtest::ListPaint paint = vxtest::PaintList(list);
                                  for (const std::u16string& text : paint.texts) EXPECT_FALSE(Cut(text)) << Narrow(text);
                                  std::vector<WORD> sheets;
                                  for (WORD icon : paint.icons)
                                    if (icon == 473 || icon == 474) sheets.push_back(icon);
                                  // Exactly two sheets in row order, 473 for portrait and 474 for
                                  // landscape. A sheet drawn for the unknown direction or for none
                                  // would make the list longer and fail the check; other icons
                                  // were left out above.
                                  EXPECT_EQ(sheets, (std::vector<WORD>{473, 474})) << "portrait, landscape, none";
                                  vxtest::KeepPicture(d, "device_trays_" + std::to_string(dialog));
                                },
                                plat::ui::ClickStep(IDCANCEL)});
    ASSERT_TRUE(plat::ui::Click(Item(button)));
    sheet_.reset();
  }
}

// Paper Setting's own tray list: the tray's name follows the mark's icon,
// whole.
TEST_F(PaperSettingTest, ThePerTrayListShowsEachTraysNameWholeAfterItsIcon) {
  Variant(false);
  ASSERT_TRUE(OpenBasic());
  ASSERT_TRUE(OpenPaperSetting({[&](HWND d) {
                                  HWND list = In(d, 1848);
                                  // The painted texts come with their left edges, not their
                                  // columns, so the width of column 0 is what separates the tray
                                  // names from the rest.
                                  const LONG first = LONG(SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0));
                                  const vxtest::ListPaint paint = vxtest::PaintList(list);
                                  std::vector<std::u16string> names;  // the texts of column 0
                                  for (size_t i = 0; i < paint.texts.size(); ++i) {
                                    if (paint.lefts[i] >= first) continue;
                                    names.push_back(paint.texts[i]);
                                    // The icon covers pixels 3 to 18, so a name starting at 20
                                    // stands clear of it.
                                    EXPECT_EQ(paint.lefts[i], 20) << "after the icon's 16 pixels at 3";
                                  }
                                  EXPECT_EQ(names, (std::vector<std::u16string>{u"Tray 1", u"Tray 2", u"Tray 3",
                                                                                u"Tray 4", u"Bypass tray"}));
                                },
                                plat::ui::ClickStep(IDCANCEL)}));
}

}  // namespace
}  // namespace basictest
