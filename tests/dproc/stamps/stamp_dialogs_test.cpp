// The small dialogs the stamp detail dialogs open, run on the stamp page of
// template 104 with the page's context: the date and time format (2083) and
// the distribution number (183), each changing only the block or pair its
// selector names and giving back every byte on Cancel; and the date/time
// text the stamps show.
#include <cstring>
#include <string>

#include <plat/ui_driver.h>

#include <dproc/dialog_services.h>
#include <dproc/module_state.h>
#include <dproc/stamp_dialogs.h>

#include "keep_picture.h"
#include "stamp_fixture.h"

namespace stamptest {
namespace {

using namespace vx;
using namespace vx::dproc;

// Two small dialogs are driven by scripts on an open stamp page, and the date/time text is checked
// on its own from rows built by hand. Each dialog edits one of two twin sets of fields, named by a
// selector in the page's work data that must be set before the dialog runs. The tests fill both
// twins alike, copy the settings, run the dialog and compare every byte, so a write to the wrong
// twin is caught. Cancel and a refused OK are held to the same comparison.
OptionEntry Row(const char16_t* name) {
  OptionEntry row{};
  std::u16string_view text(name);
  // Copying stops one short of the array, so the zero from row{} stays as the terminator.
  for (size_t i = 0; i < text.size() && i + 1 < std::size(row.szDisplay); ++i) row.szDisplay[i] = text[i];
  return row;
}

// For the first case the date gives YY/MM/DD without its brackets, a blank follows, the time gives
// HH:mm) without its first character, and cutting the last character of the whole removes the
// closing bracket. A missing time leaves no blank behind, but a missing date does: the fourth case
// begins with one.
TEST(DateTimeText, DropsTheOuterCharactersOfTheNamesAndTheLastOfTheWhole) {
  const OptionEntry date = Row(u"(YY/MM/DD)"), time = Row(u"(HH:mm)"), long_name = Row(std::u16string(47, u'x').c_str());
  struct Case {
    const OptionEntry* date;
    const OptionEntry* time;
    bool with_time;
    std::u16string expected;
  } cases[] = {
      {&date, &time, true, u"YY/MM/DD HH:mm"},
      {&date, &time, false, u"YY/MM/DD"},
      {&date, nullptr, true, u"YY/MM/DD"},
      {nullptr, &time, true, u" HH:mm"},
      {nullptr, nullptr, false, u""},
      // 45 + blank + 46 characters are cut to 63, then the last is dropped.
      {&long_name, &long_name, true, std::u16string(45, u'x') + u" " + std::u16string(16, u'x')},
  };
  for (const Case& c : cases) {
    WCHAR out[kDateTimeTextChars];
    DateTimeText(c.date, c.time, c.with_time, out);
    EXPECT_EQ(std::u16string(out), c.expected);
  }
}

class StampDialogTest : public StampPageTest {};

// ---- Date and time format (2083) ---------------------------------------------------------

TEST_F(StampDialogTest, DateTimeFormatChangesOnlyTheBlockItsSelectorNames) {
  // Selector 1 stands for CP_DateTime and 2 for DPE_DateTime; running both shows that each leaves
  // the other alone.
  for (const BYTE selector : {1, 2}) {
    SCOPED_TRACE(int(selector));
    ASSERT_TRUE(OpenStamp(104));
    Work().byDateTimeTarget = selector;
    // The three values are the date row, the time switch and the time row. Both blocks start out
    // the same, so any difference afterwards comes from the dialog.
    Settings().CP_DateTime = {0, 1, 1};
    Settings().DPE_DateTime = {0, 1, 1};
    const OEMDEV before = Settings();
    // The sample text in 2089 has to follow each change at once, before OK. Switching the time off
    // takes it out of the text and disables the time combo, yet the row chosen there is still
    // stored: the block ends as 3, 0, 2.
    plat::ui::OnDialog(kDateTimeFormatTemplate,
                       {[](HWND dialog) { EXPECT_EQ(TextOf(dialog, 2089), u"YY/MM/DD h:mm AM/PM"); },
                        ChooseRowWithValue(2085, 3), ChooseRowWithValue(2087, 2),
                        [](HWND dialog) {
                          EXPECT_EQ(TextOf(dialog, 2089), u"DD MMM YYYY HH:mm");
                          EXPECT_TRUE(plat::ui::SetCheck(GetDlgItem(dialog, 2086), false));
                          EXPECT_EQ(TextOf(dialog, 2089), u"DD MMM YYYY");
                          EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 2087)));
                        },
                        plat::ui::ClickStep(IDOK)});
    EXPECT_EQ(RunDialog(kDateTimeFormatTemplate, DateTimeFormatDlgProc), IDOK);
    OEMDEV expected = before;
    (selector == 1 ? expected.CP_DateTime : expected.DPE_DateTime) = {3, 0, 2};
    ExpectSameBytes(expected);
    sheet_.reset();
  }
}

// The first run checks that 1032 loads the defaults of the selected block only, the second that
// Cancel also undoes a press of 1032.
TEST_F(StampDialogTest, DateTimeFormatDefaultTakesTheSameBlocksDefaultsAndCancelGivesEverythingBack) {
  for (const BYTE selector : {1, 2}) {
    SCOPED_TRACE(int(selector));
    ASSERT_TRUE(OpenStamp(104));
    Work().byDateTimeTarget = selector;
    Settings().CP_DateTime = {4, 0, 2};
    Settings().DPE_DateTime = {4, 0, 2};
    const OEMDEV before = Settings();
    const OEMDEV* defaults = GetDefaultSettings(GetPageContext(Stamp()));
    ASSERT_NE(defaults, nullptr);
    // The wanted values are read from the page's own defaults and not written out here, so the
    // test holds whatever the sample's defaults are.
    const OemDateTimeFormat wanted = selector == 1 ? defaults->CP_DateTime : defaults->DPE_DateTime;
    plat::ui::OnDialog(kDateTimeFormatTemplate, {plat::ui::ClickStep(1032), plat::ui::ClickStep(IDOK)});
    EXPECT_EQ(RunDialog(kDateTimeFormatTemplate, DateTimeFormatDlgProc), IDOK);
    OEMDEV expected = before;
    (selector == 1 ? expected.CP_DateTime : expected.DPE_DateTime) = wanted;
    ExpectSameBytes(expected);

    // The second run starts from what the first one stored, so Cancel must bring back this copy
    // and not the one taken at the start.
    const OEMDEV after_ok = Settings();
    // Changes are made before and after the press of 1032, so Cancel has to undo a mixture and not
    // just the last pick.
    plat::ui::OnDialog(kDateTimeFormatTemplate,
                       {ChooseRowWithValue(2085, 1),
                        [](HWND dialog) { EXPECT_TRUE(plat::ui::SetCheck(GetDlgItem(dialog, 2086), true)); },
                        ChooseRowWithValue(2087, 2), plat::ui::ClickStep(1032), ChooseRowWithValue(2085, 4),
                        plat::ui::ClickStep(IDCANCEL)});
    EXPECT_EQ(RunDialog(kDateTimeFormatTemplate, DateTimeFormatDlgProc), IDCANCEL);
    ExpectSameBytes(after_ok);
    sheet_.reset();
  }
}

// A stored value without a row leaves its combo with no selection, and OK must not turn that into
// some row. Date value 9 empties 2085 and time value 7 empties 2087. The time switch is on in both
// cases, so the time combo counts.
TEST_F(StampDialogTest, DateTimeFormatRefusesAStoredValueNoRowCarries) {
  struct Case {
    OemDateTimeFormat stored;
    int empty_combo;
  } cases[] = {{{9, 1, 1}, 2085}, {{0, 1, 7}, 2087}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.empty_combo);
    ASSERT_TRUE(OpenStamp(104));
    Work().byDateTimeTarget = 2;
    Settings().DPE_DateTime = c.stored;
    const OEMDEV before = Settings();
    plat::ui::OnDialog(kDateTimeFormatTemplate, {[&c](HWND dialog) {
                                                   EXPECT_EQ(plat::ui::Selection(GetDlgItem(dialog, c.empty_combo)), -1);
                                                   plat::ui::Click(GetDlgItem(dialog, IDOK));
                                                   // OK must leave the dialog open and move the focus
                                                   // to the combo that has no selection.
                                                   EXPECT_TRUE(IsWindow(dialog));
                                                   EXPECT_EQ(GetFocus(), GetDlgItem(dialog, c.empty_combo));
                                                 },
                                                 plat::ui::ClickStep(IDCANCEL)});
    EXPECT_EQ(RunDialog(kDateTimeFormatTemplate, DateTimeFormatDlgProc), IDCANCEL);
    // The focus is the only hint the user gets; no message box may appear.
    EXPECT_TRUE(plat::ui::MessageBoxes().empty());
    ExpectSameBytes(before);
    sheet_.reset();
  }
}

// ---- Distribution number (183) -----------------------------------------------------------

TEST_F(StampDialogTest, DistributionNumberChangesOnlyThePairItsSelectorNames) {
  // Selector 1 must change dwStartNumber and bDigit, selector 2 the two HFE fields; the other pair
  // keeps its 7 and 0.
  for (const BYTE selector : {1, 2}) {
    SCOPED_TRACE(int(selector));
    ASSERT_TRUE(OpenStamp(104));
    Work().byDistNumTarget = selector;
    Settings().dwStartNumber = 7;
    Settings().bDigit = 0;
    Settings().dwHFE_StartNumber = 7;
    Settings().bHFE_Digit = 0;
    const OEMDEV before = Settings();
    plat::ui::OnDialog(kDistributionNumberTemplate,
                       {[](HWND dialog) {
                          // Digit mode 0 pads the sample to eight places, so 7 shows as 00000007.
                          // Choosing 2168 switches to mode 1, where 42 shows without padding.
                          EXPECT_EQ(TextOf(dialog, 2109), u"7");
                          EXPECT_EQ(TextOf(dialog, 2169), u"00000007");
                          EXPECT_TRUE(plat::ui::IsChecked(GetDlgItem(dialog, 2167)));
                          // The edit is emptied first so that the typed keys do not join the 7
                          // already there. The x is not accepted, which leaves 42.
                          SetDlgItemTextW(dialog, 2109, u"");
                          EXPECT_TRUE(plat::ui::Type(GetDlgItem(dialog, 2109), u"42x"));
                          EXPECT_EQ(TextOf(dialog, 2109), u"42");
                          EXPECT_EQ(TextOf(dialog, 2169), u"00000042");
                          EXPECT_TRUE(plat::ui::Click(GetDlgItem(dialog, 2168)));
                          EXPECT_EQ(TextOf(dialog, 2169), u"42");
                        },
                        plat::ui::ClickStep(IDOK)});
    EXPECT_EQ(RunDialog(kDistributionNumberTemplate, DistributionNumberDlgProc), IDOK);
    OEMDEV expected = before;
    if (selector == 1) {
      expected.dwStartNumber = 42;
      expected.bDigit = 1;
    } else {
      expected.dwHFE_StartNumber = 42;
      expected.bHFE_Digit = 1;
    }
    ExpectSameBytes(expected);
    sheet_.reset();
  }
}

// Zero and an empty edit are both refused, with the focus put back on the edit. A valid 12 and the
// other digit mode are then entered, so that Cancel has real changes to throw away.
TEST_F(StampDialogTest, DistributionNumberRefusesZeroAndEmptyAndCancelGivesEverythingBack) {
  ASSERT_TRUE(OpenStamp(104));
  Work().byDistNumTarget = 2;
  Settings().dwHFE_StartNumber = 5;
  const OEMDEV before = Settings();
  plat::ui::OnDialog(kDistributionNumberTemplate, {[](HWND dialog) {
                       // Both texts are tried in the same open dialog, which also shows that one
                       // refusal does not upset the next.
                       for (const char16_t* refused : {u"0", u""}) {
                         SetDlgItemTextW(dialog, 2109, refused);
                         plat::ui::Click(GetDlgItem(dialog, IDOK));
                         EXPECT_TRUE(IsWindow(dialog));
                         EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 2109));
                       }
                       SetDlgItemTextW(dialog, 2109, u"12");
                       EXPECT_TRUE(plat::ui::Click(GetDlgItem(dialog, 2168)));
                       EXPECT_EQ(TextOf(dialog, 2169), u"12");
                     },
                     plat::ui::ClickStep(IDCANCEL)});
  EXPECT_EQ(RunDialog(kDistributionNumberTemplate, DistributionNumberDlgProc), IDCANCEL);
  EXPECT_TRUE(plat::ui::MessageBoxes().empty());
  ExpectSameBytes(before);
}

// ---- Pictures ------------------------------------------------------------------------------

TEST_F(StampDialogTest, PicturesOfTheFormatAndNumberDialogs) {
  ASSERT_TRUE(OpenStamp(104));
  Work().byDistNumTarget = 2;
  plat::ui::OnDialog(kDateTimeFormatTemplate, {[](HWND dialog) { vxtest::KeepPicture(dialog, "stamp_date_time_format"); },
                                               plat::ui::ClickStep(IDCANCEL)});
  RunDialog(kDateTimeFormatTemplate, DateTimeFormatDlgProc);
  // The same 1234 is pictured in both digit modes, so the pictures differ only in what the mode
  // changes.
  for (const bool free_digits : {false, true}) {
    Settings().dwHFE_StartNumber = 1234;
    Settings().bHFE_Digit = free_digits ? 1 : 0;
    plat::ui::OnDialog(kDistributionNumberTemplate,
                       {[free_digits](HWND dialog) {
                          vxtest::KeepPicture(dialog, free_digits ? "stamp_distribution_free" : "stamp_distribution_fixed");
                        },
                        plat::ui::ClickStep(IDCANCEL)});
    RunDialog(kDistributionNumberTemplate, DistributionNumberDlgProc);
  }
  // The open sheet has to go before another is opened with the permission taken away.
  sheet_.reset();
  // The lambda captures nothing because OpenStamp takes a plain function pointer.
  ASSERT_TRUE(OpenStamp(104, [](vxtest::SheetStateFixture& sheet) { sheet.state()->bMayChange = 0; }));
  // Without permission the inputs of both dialogs are disabled, including the defaults button
  // 1032, while Cancel still works.
  plat::ui::OnDialog(kDateTimeFormatTemplate, {[](HWND dialog) {
                                                 EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 2085)));
                                                 EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 1032)));
                                               },
                                               plat::ui::ClickStep(IDCANCEL)});
  RunDialog(kDateTimeFormatTemplate, DateTimeFormatDlgProc);
  plat::ui::OnDialog(kDistributionNumberTemplate, {[](HWND dialog) {
                                                     EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 2109)));
                                                     EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 2167)));
                                                   },
                                                   plat::ui::ClickStep(IDCANCEL)});
  RunDialog(kDistributionNumberTemplate, DistributionNumberDlgProc);
}

}  // namespace
}  // namespace stamptest
