// The Date / Time / Page Edit dialog over the stamp page of template 104:
// the full template of TYPE1 models (2055) and the reduced one of other
// types (191), the start edits, OK's refusals in their order, Default,
// Cancel after every kind of change, the constraint engine's refusals and
// automatic changes, and the pictures of both templates.
#include <cstring>
#include <string>

#include <plat/text.h>
#include <plat/ui_driver.h>

#include <dproc/date_time_page_dialog.h>
#include <dproc/stamp_dialogs.h>

#include "keep_picture.h"
#include "stamp_fixture.h"

namespace stamptest {
namespace {

using namespace vx;
using namespace vx::dproc;

// Runs the dialog's procedure under scripted steps and checks what it leaves in the sheet's
// OEMDEV. A test opens the stamp page, puts starting values into the settings and queues its steps
// with OnDialog before anything opens the dialog, because Run returns only once the script's last
// step, OK or Cancel, has closed it. The dialog writes into the live settings while it is open, so
// steps read the fields in between, and Cancel has to undo what was written. Most results are
// checked by comparing the whole record with a copy taken earlier, which also catches a change to
// a field the test does not name.
constexpr int kStampDateTimeSetting = 2115;

// The test's rules: a blue date turns the page number red; yellow page
// numbers are refused while the date is printed.
const ExtraRules kRules = {
    {"# ---- Automatic changes", R"(rule 1022
  target "DPE_PageNumColor" ""
  result "DPE_PageNumColor" "DPE_PageNumRed"
  condition "DPE_DateTimeColor" "DPE_DateTimeBlue" 1005
  tokens 0 end

)"},
    {"# ---- Prohibitions", R"(rule 1023
  target "DPE_PageNumColor" "DPE_PageNumYellow"
  result "DPE_PageNumColor" "DPE_PageNumYellow"
  condition "DPE_DateTime" "DPE_DateTimeON" 1005
  tokens 0 end
  action 1030 2

)"},
};

// Passed to Reattach to turn the sample model into one of another type by rewriting one record of
// its description. The assertion leaves the function before replace, which would throw if it were
// given npos.
void OtherType(std::string& description) {
  const std::string type1 = "record \"DateTimePage_DlgType\" \"TYPE1\"";
  const size_t at = description.find(type1);
  ASSERT_NE(at, std::string::npos);
  description.replace(at, type1.size(), "record \"DateTimePage_DlgType\" \"TYPE2\"");
}

// A control missing from the template reads as disabled here, because GetDlgItem then gives a null
// handle. Tests that care about the difference look at GetDlgItem itself.
bool Enabled(HWND dialog, int control) { return IsWindowEnabled(GetDlgItem(dialog, control)) != FALSE; }

// Selects the whole text first, so the paste replaces it instead of adding to it. The step keeps
// the bare pointer, so the text must outlive the script, as a literal does.
plat::ui::Step Paste(int control, const char16_t* text) {
  return [control, text](HWND dialog) {
    SendDlgItemMessageW(dialog, control, EM_SETSEL, 0, -1);
    EXPECT_TRUE(plat::ui::Paste(GetDlgItem(dialog, control), text));
  };
}

// Fields() goes through Settings() on every call, so a loop that opens a new sheet for each case
// reads the current one and holds no reference into the old one.
class DateTimePageTest : public StampPageTest {
 protected:
  OemDateTimePageNo& Fields() const { return Settings().DateTimePageNo; }
  // Opens the dialog directly, without the page's button, so the caller picks the template and
  // gets the closing button's id back.
  INT_PTR Run(WORD dialog_template = kDateTimePageFullTemplate) const {
    return RunDialog(dialog_template, DateTimePageEditDlgProc);
  }
};

// The cases run in one open dialog and build on each other: 12 and then 12345 are stored, and the
// last three expect 12345 because 0, an empty text and a text without a leading digit store
// nothing. For "123456" the edit keeps five digits.
TEST_F(DateTimePageTest, StartEditsKeepTheLeadingDigitsAndStoreOnlyValuesInRange) {
  ASSERT_TRUE(OpenStamp(104));
  Fields().bPageNo = 1;
  // A value no case stores, so the check after Cancel cannot pass on a leftover of the edits.
  Fields().nPN_StartPage = 7;
  struct Case {
    const char16_t* pasted;
    std::u16string shown;
    LONG stored;
  } cases[] = {
      {u"12a3", u"12", 12}, {u"123456", u"12345", 12345}, {u"0", u"0", 12345}, {u"", u"", 12345}, {u"x9", u"", 12345},
  };
  std::vector<plat::ui::Step> steps;
  // Each step keeps a reference to its case, which is sound because the array outlives Run.
  for (const Case& c : cases)
    steps.push_back([this, &c](HWND dialog) {
      SCOPED_TRACE(plat::ToUtf8(c.pasted));
      SendDlgItemMessageW(dialog, 2240, EM_SETSEL, 0, -1);
      // The empty case deletes the selected text with WM_CLEAR instead of pasting an empty string.
      if (*c.pasted == 0) SendDlgItemMessageW(dialog, 2240, WM_CLEAR, 0, 0);
      else EXPECT_TRUE(plat::ui::Paste(GetDlgItem(dialog, 2240), c.pasted));
      // The shown text and the stored value are checked apart since they may differ: "0" stays
      // visible in the edit while the field still holds 12345.
      EXPECT_EQ(TextOf(dialog, 2240), c.shown);
      EXPECT_EQ(LONG(Fields().nPN_StartPage), c.stored);
    });
  steps.push_back(plat::ui::ClickStep(IDCANCEL));
  plat::ui::OnDialog(kDateTimePageFullTemplate, steps);
  EXPECT_EQ(Run(), IDCANCEL);
  EXPECT_EQ(LONG(Fields().nPN_StartPage), 7);
}

// OK stores in order and stops at the first control without a value, with
// the focus there and no message; a stored value no row carries leaves its
// combo empty.
TEST_F(DateTimePageTest, OkRefusesAtTheFirstControlWithoutAValue) {
  // A case spoils one control, either by a stored value or by typed text, so the place of the
  // refusal can be put down to that control. Pasting "a" or "-" leaves the edit empty, as neither
  // begins with a digit.
  struct Case {
    const char* name;
    void (*stored)(OemDateTimePageNo&);
    plat::ui::Step typed;
    int refused_at;
  } cases[] = {
      {"pages", [](OemDateTimePageNo& f) { f.nDT_PagetoPrint = 7; }, nullptr, 2238},
      {"date colour", [](OemDateTimePageNo& f) { f.nDT_Color = 9; }, nullptr, 2064},
      {"date place", [](OemDateTimePageNo& f) { f.nDT_Position = 0; }, nullptr, 2066},
      {"start page 0", nullptr, Paste(2240, u"0"), 2240},
      {"start page empty", nullptr, Paste(2240, u"a"), 2240},
      {"start number empty", nullptr, Paste(2241, u"-"), 2241},
      {"covers", [](OemDateTimePageNo& f) { f.nPN_PrintCover = 5; }, nullptr, 1051},
      {"number colour", [](OemDateTimePageNo& f) { f.nPN_PrintNumColor = 0; }, nullptr, 2080},
      {"number place", [](OemDateTimePageNo& f) { f.nPN_PrintNumPos = 10; }, nullptr, 2082},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(OpenStamp(104));
    Fields().bDateTime = Fields().bPageNo = 1;  // the controls a refusal focuses are enabled
    if (c.stored != nullptr) c.stored(Fields());
    // Taken after the spoiling, so Cancel must give back even the value that OK refuses. A dialog
    // that quietly repaired it would fail the comparison.
    const OEMDEV before = Settings();
    std::vector<plat::ui::Step> steps;
    // The cases that spoil a stored value carry an empty step, which must not be queued.
    if (c.typed) steps.push_back(c.typed);
    steps.push_back(RefusedOk(c.refused_at, [&c](HWND dialog) {
      // Only the stored cases are refused at a combo. The typed ones are refused at an edit, which
      // has no selection to ask for.
      if (c.stored != nullptr) {
        EXPECT_EQ(plat::ui::Selection(GetDlgItem(dialog, c.refused_at)), -1);
      }
    }));
    steps.push_back(plat::ui::ClickStep(IDCANCEL));
    plat::ui::OnDialog(kDateTimePageFullTemplate, steps);
    EXPECT_EQ(Run(), IDCANCEL);
    EXPECT_TRUE(plat::ui::MessageBoxes().empty());
    ExpectSameBytes(before);
    // Lets the sheet go, so the next case does not start from the values this one spoiled.
    sheet_.reset();
  }
}

TEST_F(DateTimePageTest, TheReducedTemplateNeedsNoColourOrPlaceAndShowsNoPreview) {
  Reattach(OtherType);
  ASSERT_TRUE(OpenStamp(104, [](vxtest::SheetStateFixture& sheet) {
    // The colours and places hold 9 and 0 for the date and 0 and 10 for the page number, the same
    // values the full template's OK refuses. Here they must pass through OK unchanged, as this
    // template has no controls for them.
    sheet.working()->devmode.oem.DateTimePageNo = {1, 2, 9, 0, 1, 3, 4, 0, 2, 0, 10};
    sheet.working()->devmode.oem.DPE_DateTime = {3, 1, 2};
  }));
  // The expected record is the current one plus the two edits made below, so the odd colours and
  // places are part of the comparison.
  OEMDEV expected = Settings();
  expected.DateTimePageNo.nPN_StartNum = 40;
  expected.DateTimePageNo.bPN_PrintCoverCK = 1;
  plat::ui::OnDialog(kDateTimePageReducedTemplate,
                     {[](HWND dialog) {
                        for (int absent : {2059, 2060, 2064, 2066, 2080, 2082})
                          EXPECT_EQ(GetDlgItem(dialog, absent), nullptr) << absent;
                        EXPECT_EQ(TextOf(dialog, 2240), u"3");
                        EXPECT_FALSE(Enabled(dialog, 1051));
                      },
                      Paste(2241, u"40"),
                      [](HWND dialog) {
                        EXPECT_TRUE(plat::ui::Click(GetDlgItem(dialog, 2077)));
                        EXPECT_TRUE(Enabled(dialog, 1051));
                      },
                      plat::ui::ClickStep(IDOK)});
  // Opens the dialog by the page's own button rather than by Run, so the test also covers the
  // page's choice of the reduced template for this model type.
  Click(kStampDateTimeSetting);
  ExpectSameBytes(expected);
}

// The date's controls follow its switch and the page number's its own; the
// cover list follows the cover check as well.
TEST_F(DateTimePageTest, ControlsAndTheirLabelsFollowTheirSwitches) {
  ASSERT_TRUE(OpenStamp(104));
  // With all three switches off, each click below turns on one group, and the groups not yet
  // reached can be seen to stay disabled.
  Fields().bDateTime = Fields().bPageNo = Fields().bPN_PrintCoverCK = 0;
  const int date[] = {2058, 2059, 2060, 1041, 2238, 2063, 2064, 2065, 2066};
  const int page[] = {1604, 2240, 1376, 1390, 1606, 2241, 1378, 1392, 2079, 2080, 2081, 2082};
  // The cover check 2077 is tested with the page number's switch, while the cover list 1051 has a
  // state of its own, since it needs both the switch and the check.
  auto expect = [&](HWND dialog, bool date_on, bool page_on, bool covers_on) {
    for (int control : date) EXPECT_EQ(Enabled(dialog, control), date_on) << control;
    for (int control : page) EXPECT_EQ(Enabled(dialog, control), page_on) << control;
    EXPECT_EQ(Enabled(dialog, 2077), page_on);
    EXPECT_EQ(Enabled(dialog, 1051), covers_on);
  };
  plat::ui::OnDialog(kDateTimePageFullTemplate,
                     {[&](HWND dialog) { expect(dialog, false, false, false); },
                      [&](HWND dialog) {
                        EXPECT_TRUE(plat::ui::Click(GetDlgItem(dialog, 2237)));
                        expect(dialog, true, false, false);
                        EXPECT_TRUE(plat::ui::Click(GetDlgItem(dialog, 2239)));
                        expect(dialog, true, true, false);
                        EXPECT_TRUE(plat::ui::Click(GetDlgItem(dialog, 2077)));
                        expect(dialog, true, true, true);
                        // Turning the date off last shows that the page number's controls do not
                        // depend on it.
                        EXPECT_TRUE(plat::ui::Click(GetDlgItem(dialog, 2237)));
                        expect(dialog, false, true, true);
                      },
                      plat::ui::ClickStep(IDCANCEL)});
  EXPECT_EQ(Run(), IDCANCEL);
}

TEST_F(DateTimePageTest, DefaultResetsTheElevenFieldsAndKeepsTheFormats) {
  ASSERT_TRUE(OpenStamp(104));
  const OEMDEV* defaults = GetDefaultSettings(GetPageContext(Stamp()));
  ASSERT_NE(defaults, nullptr);
  Fields() = {1, 2, 3, 4, 1, 77, 88, 0, 2, 5, 6};
  // The formats lie outside DateTimePageNo, so Default must leave them alone. The text "DD/MM/YY
  // HH:mm" read after the click comes from these values.
  Settings().DPE_DateTime = {4, 1, 2};
  OEMDEV expected = Settings();
  // Only this member is taken from the defaults. Any other field that Default touched would show
  // up in the byte comparison.
  expected.DateTimePageNo = defaults->DateTimePageNo;
  plat::ui::OnDialog(kDateTimePageFullTemplate, {plat::ui::ClickStep(1032),
                                                 [defaults](HWND dialog) {
                                                   EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 1032));
                                                   EXPECT_EQ(TextOf(dialog, 2240),
                                                             plat::FromUtf8(std::to_string(
                                                                 defaults->DateTimePageNo.nPN_StartPage)));
                                                   EXPECT_EQ(TextOf(dialog, 2059), u"DD/MM/YY HH:mm");
                                                 },
                                                 plat::ui::ClickStep(IDOK)});
  EXPECT_EQ(Run(), IDOK);
  ExpectSameBytes(expected);
}

// Cancel gives back every byte the dialog found: after edits of every kind,
// after an OK in the date and time format dialog it opened, and after the
// constraint engine changed another field by itself.
TEST_F(DateTimePageTest, CancelGivesBackEveryByte) {
  // The extra rules hold for all three cases. The plain edits keep clear of both: date colour 7 is
  // not the blue 4 that turns the number red, and number colour 4 is not the refused yellow 5.
  Reattach(nullptr, kRules);
  struct Case {
    const char* name;
    std::vector<plat::ui::Step> steps;
  } cases[] = {
      {"edits",
       {ChooseRowWithValue(2238, 2), ChooseRowWithValue(2064, 7), ChooseRowWithValue(2066, 3), Paste(2240, u"321"), Paste(2241, u"654"),
        [](HWND dialog) { EXPECT_TRUE(plat::ui::Click(GetDlgItem(dialog, 2077))); }, ChooseRowWithValue(1051, 2),
        ChooseRowWithValue(2082, 5), ChooseRowWithValue(2080, 4),
        [](HWND dialog) { EXPECT_TRUE(plat::ui::Click(GetDlgItem(dialog, 2237))); }, plat::ui::ClickStep(1032)}},
      {"format dialog",
       {[](HWND dialog) {
          EXPECT_EQ(TextOf(dialog, 2059), u"YY/MM/DD");
          // The inner dialog's script must be queued before the click on 2060, because that click
          // opens the format dialog and comes back only after it has closed.
          plat::ui::OnDialog(kDateTimeFormatTemplate, {ChooseRowWithValue(2085, 2),
                                                       [](HWND format) {
                                                         EXPECT_TRUE(plat::ui::SetCheck(GetDlgItem(format, 2086), true));
                                                       },
                                                       ChooseRowWithValue(2087, 2), plat::ui::ClickStep(IDOK)});
          EXPECT_TRUE(plat::ui::Click(GetDlgItem(dialog, 2060)));
          EXPECT_EQ(TextOf(dialog, 2059), u"MM/DD/YY HH:mm");
        }}},
      {"automatic change",
       {ChooseRowWithValue(2080, 1), ChooseRowWithValue(2064, 4),
        [this](HWND dialog) {
          // Nobody chose 2 here. The script set the number colour to 1, and picking date colour 4
          // made the rule change both the field and the combo's row to red.
          EXPECT_EQ(LONG(Fields().nPN_PrintNumColor), 2);
          EXPECT_EQ(plat::ui::Text(GetDlgItem(dialog, 2080)), u"Red");
        }}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(OpenStamp(104));
    Fields() = {1, 1, 1, 1, 1, 3, 4, 0, 1, 1, 1};
    Settings().DPE_DateTime = {0, 0, 1};
    const OEMDEV before = Settings();
    // Runs just before Cancel and proves that there is something to undo. Without it a case whose
    // steps had no effect would pass.
    c.steps.push_back([this, &before](HWND) {
      EXPECT_NE(std::memcmp(&Settings(), &before, sizeof(OEMDEV)), 0) << "the steps changed nothing";
    });
    c.steps.push_back(plat::ui::ClickStep(IDCANCEL));
    plat::ui::OnDialog(kDateTimePageFullTemplate, c.steps);
    EXPECT_EQ(Run(), IDCANCEL);
    ExpectSameBytes(before);
    sheet_.reset();
  }
}

TEST_F(DateTimePageTest, ARefusedColourComesBackWithItsRow) {
  Reattach(nullptr, kRules);
  ASSERT_TRUE(OpenStamp(104));
  // The date must be on, since the rule refuses yellow only under that condition.
  Fields().bDateTime = 1;
  Fields().bPageNo = 1;
  Fields().nPN_PrintNumColor = 4;
  // The answer is set up before the choice that raises the message, as the step is held up until
  // the box is closed.
  plat::ui::AnswerMessageBox(IDOK);
  plat::ui::OnDialog(kDateTimePageFullTemplate, {ChooseRowWithValue(2080, 5),
                                                 [this](HWND dialog) {
                                                   // The field and the combo are checked separately,
                                                   // because a refusal that restored only one would
                                                   // leave the dialog showing a colour it does not
                                                   // store.
                                                   EXPECT_EQ(LONG(Fields().nPN_PrintNumColor), 4);
                                                   EXPECT_EQ(plat::ui::Text(GetDlgItem(dialog, 2080)), u"Blue");
                                                 },
                                                 plat::ui::ClickStep(IDOK)});
  EXPECT_EQ(Run(), IDOK);
  EXPECT_EQ(plat::ui::MessageBoxes().size(), 1u);
  EXPECT_EQ(LONG(Fields().nPN_PrintNumColor), 4);
}

TEST_F(DateTimePageTest, PicturesOfBothTemplatesWithAndWithoutChangePermission) {
  for (const bool reduced : {false, true}) {
    // The full template comes first in the loop because it needs the model as it was before
    // OtherType changed its type.
    if (reduced) Reattach(OtherType);
    const WORD dialog_template = reduced ? kDateTimePageReducedTemplate : kDateTimePageFullTemplate;
    const std::string name = reduced ? "stamp_date_time_page_191" : "stamp_date_time_page_2055";
    for (const bool may_change : {true, false}) {
      SCOPED_TRACE(name + (may_change ? "" : " locked"));
      // A function pointer rather than a lambda variable, so that it can share a conditional
      // expression with nullptr below.
      void (*locked)(vxtest::SheetStateFixture&) = [](vxtest::SheetStateFixture& sheet) {
        sheet.state()->bMayChange = 0;
      };
      ASSERT_TRUE(OpenStamp(104, may_change ? nullptr : locked));
      // Both switches are on, so whether their controls are enabled depends on the change
      // permission alone.
      Fields() = {1, 1, 2, 9, 1, 12, 5, 1, 1, 4, 3};
      Settings().DPE_DateTime = {3, 1, 2};
      plat::ui::OnDialog(dialog_template, {[&](HWND dialog) {
                                             EXPECT_EQ(Enabled(dialog, 2240), may_change);
                                             EXPECT_EQ(Enabled(dialog, 2237), may_change);
                                             EXPECT_EQ(Enabled(dialog, 1032), may_change);
                                             // The reduced template has no 2064, which would read
                                             // as disabled even with permission.
                                             if (!reduced) { EXPECT_EQ(Enabled(dialog, 2064), may_change); }
                                             EXPECT_TRUE(Enabled(dialog, IDCANCEL));
                                             vxtest::KeepPicture(dialog, name + (may_change ? "" : "_locked"));
                                           },
                                           plat::ui::ClickStep(IDCANCEL)});
      EXPECT_EQ(Run(dialog_template), IDCANCEL);
      sheet_.reset();
    }
  }
}

}  // namespace
}  // namespace stamptest
