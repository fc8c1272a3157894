// The numbering dialog (193) over the stamp page of template 104: the type
// and colour rows shown by the model's switches (the "Number" models), the
// start edit held to the digits of the model's bounds, what OK stores and
// refuses, Cancel giving every byte back; the range text made from the data
// file's format; pictures of both kinds of model, with and without change
// permission.
#include <cstring>
#include <string>

#include <plat/ui_driver.h>
#include <vx/device_model.h>

#include <dproc/dialog_services.h>
#include <dproc/header_footer_numbering.h>
#include <dproc/module_state.h>

#include "dialog_steps.h"
#include "keep_picture.h"
#include "stamp_fixture.h"

namespace stamptest {
namespace {

using namespace vx;
using namespace vx::dproc;

// The numbering dialog is run modally over an open stamp page, and the tests look at what it shows
// and at the settings it leaves behind. The order is the same throughout: set the model's
// switches, open the page, queue a script with OnDialog, then call Run, which returns the button
// that ended the dialog. The script has to be queued first because its steps play while Run is
// still inside the dialog. Results are read from Settings, mostly by comparing the whole record
// with a copy taken before the run. The range text has a test of its own that needs no page.
constexpr int kType = 1706, kPages = 1708, kColour = 1039, kStart = 1714, kRange = 1716;

// The formatter is handed a format it does not control, so it may consume only its two integers.
// In the third case %s is copied as it stands and uses up no argument, the next two conversions
// take 1 and 9999, and the third %d stays as text. In the fourth, %% becomes one percent sign and
// a percent sign at the very end is kept.
TEST(StartNumberRange, FillsOnlyTwoIntegerConversions) {
  struct Case {
    const char16_t* format;
    std::u16string expected;
  } cases[] = {
      {u"[%d...%d]", u"[1...9999]"},
      {u"%ld - %u", u"1 - 9999"},
      {u"%s %d %d %d", u"%s 1 9999 %d"},  // a text conversion is never filled
      {u"100%% %d%", u"100% 1%"},
      {u"", u""},
  };
  for (const Case& c : cases) {
    WCHAR out[kDlgTextCapacity];
    FormatStartNumberRange(c.format, 1, 9999, out);
    EXPECT_EQ(std::u16string(out), c.expected) << std::u16string(c.format).size();
  }
  // 45 filler characters leave room for two more, so 12345 is cut to 12 and the second number does
  // not appear at all. The limit applies inside a number, not only between conversions.
  const std::u16string long_format = std::u16string(45, u'x') + u"%d%d";
  WCHAR out[kDlgTextCapacity];
  FormatStartNumberRange(long_format.c_str(), 12345, 9, out);
  EXPECT_EQ(std::u16string(out), std::u16string(45, u'x') + u"12") << "47 characters at most";
}

// Tests call Switches before OpenStamp, and Run only while a page is open, since the dialog
// belongs to that page and works on its settings.
class NumberingDialogTest : public StampPageTest {
 protected:
  // The "Number" models' switches of the numbering dialog.
  static void Switches(bool type, bool colour) {
    // The model belongs to the module and not to a sheet, so each test sets all four switches
    // itself and does not rely on what an earlier test left there.
    DeviceModel* model = ModuleDeviceModel();
    model->nHeaderFooterNumberHF = 0;
    model->nHeaderFooterNumberNum = 1;
    model->nNumberDlgType = type ? 1 : 0;
    model->nNumberDlgColor = colour ? 1 : 0;
  }
  INT_PTR Run() const { return RunDialog(kNumberingTemplate, NumberingDlgProc); }
  static bool Shown(HWND dialog, int control) { return IsWindowVisible(GetDlgItem(dialog, control)) != FALSE; }
};

// All four combinations are tried, so a row tied to the wrong switch shows up. A row is a label
// and its combo, and both must appear or vanish together: 1705 with kType, 1717 with kColour.
// Controls 2341 and 2342 stay hidden in every combination.
TEST_F(NumberingDialogTest, TheSwitchesShowTheTypeAndColourRowsAndDensityNever) {
  for (const bool type : {false, true}) {
    for (const bool colour : {false, true}) {
      // A failure is tagged with two digits, type first: 01 means the type row hidden and the
      // colour row shown.
      SCOPED_TRACE(std::to_string(type) + std::to_string(colour));
      Switches(type, colour);
      ASSERT_TRUE(OpenStamp(104));
      plat::ui::OnDialog(kNumberingTemplate, {[=](HWND dialog) {
                                               EXPECT_EQ(Shown(dialog, 1705), type);
                                               EXPECT_EQ(Shown(dialog, kType), type);
                                               EXPECT_EQ(Shown(dialog, 1717), colour);
                                               EXPECT_EQ(Shown(dialog, kColour), colour);
                                               EXPECT_FALSE(Shown(dialog, 2341));
                                               EXPECT_FALSE(Shown(dialog, 2342));
                                               EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, kStart)));
                                               EXPECT_EQ(TextOf(dialog, kRange), u"[1...9999]");
                                             },
                                             plat::ui::ClickStep(IDCANCEL)});
      EXPECT_EQ(Run(), IDCANCEL);
      // The sheet is closed here so that the next round opens a new page under its own switches.
      sheet_.reset();
    }
  }
}

// The upper bound 9999 has four digits, so the edit takes four characters: typing 12345 leaves
// 1234. Text that comes in by paste passes the same filter but ends at the first character that is
// not a digit.
TEST_F(NumberingDialogTest, OkStoresTheRowsAndTheStartNumberTypedWithinTheDigitsOfTheBounds) {
  Switches(true, true);
  ASSERT_TRUE(OpenStamp(104));
  // Starting from 1 makes the later choice of row 0 a real change, so the stored 0 can only come
  // from the dialog.
  Settings().nNumberingType = 1;
  const OEMDEV before = Settings();
  plat::ui::OnDialog(kNumberingTemplate,
                     {ChooseRowWithValue(kType, 0), ChooseRowWithValue(kPages, 1), ChooseRowWithValue(kColour, 2),
                      vxtest::TypeStep(kStart, u"12345"),
                      [](HWND dialog) { EXPECT_EQ(TextOf(dialog, kStart), u"1234") << "no fifth digit"; },
                      [](HWND dialog) {
                        // With everything selected the paste replaces the earlier 1234, so the
                        // text checked afterwards comes from the paste alone.
                        SendDlgItemMessageW(dialog, kStart, EM_SETSEL, 0, -1);
                        EXPECT_TRUE(plat::ui::Paste(GetDlgItem(dialog, kStart), u"12a3"));
                        EXPECT_EQ(TextOf(dialog, kStart), u"12") << "cut at the letter";
                      },
                      vxtest::TypeStep(kStart, u"120"), plat::ui::ClickStep(IDOK)});
  EXPECT_EQ(Run(), IDOK);
  // The expected record is the earlier one with four fields changed. Comparing all bytes also
  // catches a write to any other field, which four separate checks would miss.
  OEMDEV expected = before;
  expected.nNumberingType = 0;
  expected.nNumberingMode = 1;
  expected.nNumberingColor = 2;
  expected.nNumberingStartNum = 120;
  ExpectSameBytes(expected);
}

// Each case spoils one input and keeps the others valid: the three cases with a bad stored value
// use the start number 7, so the refusal must come from the combo. A stored value that no row
// carries is refused even when its row is hidden, as the last case shows.
TEST_F(NumberingDialogTest, OkRefusesWithoutAMessageAndCancelGivesEveryByteBack) {
  struct Case {
    const char* what;
    bool colour_shown;
    void (*store)(OEMDEV&);
    std::u16string typed;  // the start edit's text at OK
    int focus;             // 0: the focus is not checked (a hidden control)
  } cases[] = {
      {"start 0", true, [](OEMDEV&) {}, u"0", kStart},
      {"start empty", true, [](OEMDEV&) {}, u"", kStart},
      {"type no row carries", true, [](OEMDEV& s) { s.nNumberingType = 4; }, u"7", kType},
      {"pages no row carries", true, [](OEMDEV& s) { s.nNumberingMode = 3; }, u"7", kPages},
      {"hidden colour no row carries", false, [](OEMDEV& s) { s.nNumberingColor = 9; }, u"7", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Switches(true, c.colour_shown);
    ASSERT_TRUE(OpenStamp(104));
    c.store(Settings());
    const OEMDEV before = Settings();
    // A refused OK leaves the dialog open, so the script still needs Cancel to end the run. The
    // step may hold c by reference because Run finishes within the same round of the loop.
    plat::ui::OnDialog(kNumberingTemplate,
                       {RefusedOk(c.focus, [&c](HWND dialog) { SetDlgItemTextW(dialog, kStart, c.typed.c_str()); }),
                        plat::ui::ClickStep(IDCANCEL)});
    EXPECT_EQ(Run(), IDCANCEL);
    // The refusal is silent: the dialog stays, and no message box may have been raised.
    EXPECT_TRUE(plat::ui::MessageBoxes().empty());
    ExpectSameBytes(before);
    sheet_.reset();
  }
}

// Hiding the colour row does not take it out of OK. The stored 1 is matched to a row when the
// dialog opens and must still be 1 afterwards. The typed 9999 is the upper bound itself, so the
// range includes its ends.
TEST_F(NumberingDialogTest, WithTheColourHiddenOkStillStoresTheSelectedColourRow) {
  Switches(false, false);
  ASSERT_TRUE(OpenStamp(104));
  Settings().nNumberingColor = 1;
  plat::ui::OnDialog(kNumberingTemplate, {vxtest::TypeStep(kStart, u"9999"), plat::ui::ClickStep(IDOK)});
  EXPECT_EQ(Run(), IDOK);
  EXPECT_EQ(Settings().nNumberingColor, 1);
  EXPECT_EQ(Settings().nNumberingStartNum, 9999);
}

TEST_F(NumberingDialogTest, PicturesOfBothModelsAndWithoutChangePermission) {
  // One switch value drives both rows here, so the two pictures show the dialog with both rows and
  // with neither.
  for (const bool number_model : {false, true}) {
    Switches(number_model, number_model);
    ASSERT_TRUE(OpenStamp(104));
    plat::ui::OnDialog(kNumberingTemplate, {[number_model](HWND dialog) {
                                             vxtest::KeepPicture(dialog, number_model ? "stamp_numbering_number_model"
                                                                                      : "stamp_numbering_plain_model");
                                           },
                                           plat::ui::ClickStep(IDCANCEL)});
    Run();
    sheet_.reset();
  }
  Switches(true, true);
  // The permission is cleared while the sheet is being prepared, before the dialog exists. With it
  // gone the inputs are disabled, yet Cancel must still close the dialog.
  ASSERT_TRUE(OpenStamp(104, [](vxtest::SheetStateFixture& sheet) { sheet.state()->bMayChange = 0; }));
  plat::ui::OnDialog(kNumberingTemplate, {[](HWND dialog) {
                                           for (int control : {kType, kPages, kColour, kStart, 1715, 1032})
                                             EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, control))) << control;
                                           vxtest::KeepPicture(dialog, "stamp_numbering_locked");
                                         },
                                         plat::ui::ClickStep(IDCANCEL)});
  Run();
}

}  // namespace
}  // namespace stamptest
