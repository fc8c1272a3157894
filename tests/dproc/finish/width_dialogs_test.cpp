// The Perfect Binding Setting and TAB image shift dialogs opened from the
// Finish page of a variant that has both: the width typed, refused, clamped
// and converted between the units, the spine group by cover mode, Cancel,
// and the printed job after OK; the range conversion and label on their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <plat/ui_driver.h>
#include <vx/page_context.h>

#include <dproc/finish_page.h>

#include "page_journey.h"

namespace {

using vx::dproc::IntLimits;

constexpr int kFinishTab = 2;
constexpr const char16_t* kVariant = u"VORMEX Binding Variant";

HWND Item(HWND window, int id) { return GetDlgItem(window, id); }
// Edits in a dialog go straight into these settings, so the steps can read a stored width here
// while the dialog is still open.
const OEMDEV& Live(HWND dialog) { return *vx::GetPageSettings(vx::GetPageContext(dialog)); }

// The edit is emptied first so that the typed text is the whole entry and not an addition to the
// width already shown.
void TypeWidth(HWND dialog, int edit, const std::u16string& text) {
  SetWindowTextW(Item(dialog, edit), u"");
  EXPECT_TRUE(plat::ui::Type(Item(dialog, edit), text));
}

bool HasLine(const std::vector<std::string>& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// Widths are held in tenths of a millimetre and thousandths of an inch. The lower limit rounds up
// and the upper one down, so the inch range stays inside the millimetre range: 100 is 393.7 and
// becomes 394, while 150 is 590.55 and becomes 590.
TEST(WidthRange, MillimetresToInchesAndTheLabel) {
  struct Case {
    LONG min, max;
    IntLimits inch;
    const char16_t* mm_label;
    const char16_t* inch_label;
  };
  const Case cases[] = {
      {10, 300, {40, 1181}, u"mm[1.0...30.0]", u"inch[0.040...1.181]"},
      {100, 150, {394, 590}, u"mm[10.0...15.0]", u"inch[0.394...0.590]"},
      {-5, 5, {-19, 19}, u"mm[0.5...0.5]", u"inch[0.019...0.019]"},
      {0, 0, {0, 0}, u"", u""},
  };
  // The inch label is built from the converted limits, so a wrong conversion shows up in both the
  // numbers and the label. The empty range 0 to 0 expects an empty label in either unit.
  for (const Case& c : cases) {
    const IntLimits inch = vx::dproc::MmRangeToInch(c.min, c.max);
    EXPECT_EQ(inch.nMin, c.inch.nMin) << c.min;
    EXPECT_EQ(inch.nMax, c.inch.nMax) << c.max;
    WCHAR label[260] = {};
    vx::dproc::FormatWidthRangeLabel(0, c.min, c.max, label, 260);
    EXPECT_EQ(std::u16string(label), c.mm_label);
    vx::dproc::FormatWidthRangeLabel(1, inch.nMin, inch.nMax, label, 260);
    EXPECT_EQ(std::u16string(label), c.inch_label);
  }
}

class WidthDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::ui::Reset();
    // A failure inside the UI driver becomes a test failure here, but does not stop the step that
    // caused it.
    plat::ui::SetFailureHandler([](const std::string& m) { ADD_FAILURE() << "ui driver: " << m; });
    ASSERT_TRUE(journey_.ok());
    journey_.InstallVariant(kVariant, [](std::string& source) {
      vxtest::AddFeatureSettings(source,
                                 "  record \"PerfectBinding\" \"Enable\"\n  record \"TABImageShift\" \"Enable\"\n");
    });
  }
  void TearDown() override {
    plat::ui::Reset();
    plat::ui::SetFailureHandler(nullptr);
  }
  // The Finish page's check box `check` on, then its button `button` opens
  // the dialog, which runs `steps`.
  std::vector<BYTE> Run(int check, int button, int dialog, std::vector<plat::ui::Step> steps, bool sheet_ok) {
    // The dialog's steps are registered before the sheet opens, because the click that opens the
    // dialog happens inside the Document call below.
    plat::ui::OnDialog(dialog, std::move(steps));
    const std::vector<plat::ui::Step> page_steps = {[check, button](HWND page) {
      // The check box comes first because the perfect-binding button stays disabled until its box
      // is on.
      EXPECT_TRUE(plat::ui::SetCheck(Item(page, check), true));
      EXPECT_TRUE(plat::ui::Click(Item(page, button)));
    }};
    return journey_.Document(kVariant, {}, kFinishTab, page_steps, sheet_ok);
  }
  vxtest::PageJourney journey_;
};

TEST_F(WidthDialogTest, SpineWidthIsRefusedStoredAndConvertedByUnit) {
  std::u16string inch_text, inch_label;
  std::vector<SHORT> widths;
  const std::vector<plat::ui::Step> steps = {
      [](HWND dialog) {
        EXPECT_TRUE(plat::ui::SelectComboText(Item(dialog, 2311), u"Blank cover"));
        // The spine controls follow the cover mode: a blank cover disables all five, the 2 in 1
        // cover enables them again. The later steps need them enabled to type a width.
        for (int id : {2317, 2319, 2320, 1240, 1241}) EXPECT_FALSE(IsWindowEnabled(Item(dialog, id))) << id;
        EXPECT_TRUE(plat::ui::SelectComboText(Item(dialog, 2311), u"Printed cover, 2 in 1"));
        for (int id : {2317, 2319, 2320, 1240, 1241}) EXPECT_TRUE(IsWindowEnabled(Item(dialog, id))) << id;
      },
      [](HWND window) { vxtest::KeepPicture(window, "perfect_binding_spine"); },
      [](HWND dialog) {
        // 0.5 mm is below the lower limit of 1.0 mm. The answer is queued before OK is clicked
        // because the message box appears during that click; afterwards the focus is back in the
        // width edit.
        TypeWidth(dialog, 2319, u"0.5");
        plat::ui::AnswerMessageBox(IDOK);
        EXPECT_TRUE(plat::ui::Click(Item(dialog, IDOK)));
        EXPECT_TRUE(IsWindow(dialog)) << "the dialog stays open";
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), 2319);
      },
      [&widths](HWND dialog) {
        // 30.05 is above the limit of 30.0 mm and is held at 300 as soon as it is typed, with no
        // message. The inch field follows at once: 300 tenths of a millimetre are 1181.1
        // thousandths, stored as 1181.
        TypeWidth(dialog, 2319, u"30.05");
        widths = {Live(dialog).nPBSpinWidth, Live(dialog).nPBSpinWidth_Inch};
      },
      [&](HWND dialog) {
        // 25.4 mm is exactly one inch, so switching the unit must show 1.000 and store 1000.
        TypeWidth(dialog, 2319, u"25.4");
        EXPECT_TRUE(plat::ui::Click(Item(dialog, 1241)));
        inch_text = plat::ui::Text(Item(dialog, 2319));
        inch_label = plat::ui::Text(Item(dialog, 2321));
        widths.push_back(Live(dialog).nPBSpinWidth_Inch);
        // With inches selected the conversion runs the other way: 40 thousandths are 1.016 mm,
        // stored as 10 tenths.
        TypeWidth(dialog, 2319, u"0.040");
        widths.push_back(Live(dialog).nPBSpinWidth);
        EXPECT_TRUE(plat::ui::Click(Item(dialog, 1240)));
        TypeWidth(dialog, 2319, u"30.0");
      },
      plat::ui::ClickStep(IDOK),
  };
  std::vector<BYTE> out = Run(2304, 2305, 2308, steps, true);
  // One box in total also shows that 30.05 was limited silently. The assertion stops the test
  // here, since the next line reads the first box.
  ASSERT_EQ(plat::ui::MessageBoxes().size(), 1u);
  const std::u16string& text = plat::ui::MessageBoxes()[0].text;
  EXPECT_NE(text.find(u"from 1 to 30 mm"), std::u16string::npos) << std::string(text.begin(), text.end());
  EXPECT_EQ(widths, (std::vector<SHORT>{300, 1181, 1000, 10}));
  EXPECT_EQ(inch_text, u"1.000");
  EXPECT_EQ(inch_label, u"inch[0.040...1.181]");
  const OEMDEV& s = vxtest::PageJourney::Record(out).oem;
  // This is the 2 in 1 cover chosen in the first step, which also prints as PBCOVER=2IN1.
  EXPECT_EQ(s.nPBCoverMode, 3);
  EXPECT_EQ(s.nPBSpinWidth, 300);
  const std::vector<std::string> lines = vxtest::PageJourney::Print(kVariant, out);
  for (const char* line : {"PERFECTBIND=ON", "PBCOVER=2IN1", "PBSPINE=300"}) EXPECT_TRUE(HasLine(lines, line)) << line;
}

TEST_F(WidthDialogTest, CancelLeavesEveryByteOfTheSettingsAsAtOpening) {
  OEMDEV opened{}, after{};
  const OEMDEV* live = nullptr;
  const std::vector<plat::ui::Step> steps = {
      [&](HWND dialog) {
        // The address is kept because the last step reads the settings after Cancel, when the
        // dialog can no longer be asked for them.
        live = &Live(dialog);
        // The copy is taken after the page's check box was set, so Cancel is expected to keep that
        // change and undo only what the dialog did.
        opened = *live;
      },
      [](HWND dialog) {
        EXPECT_TRUE(plat::ui::SelectComboText(Item(dialog, 2311), u"Printed cover, wrap"));
        EXPECT_TRUE(plat::ui::SelectComboText(Item(dialog, 2313), u"Tray 3"));
        EXPECT_TRUE(plat::ui::SetCheck(Item(dialog, 2314), true));
        TypeWidth(dialog, 2319, u"12.5");
        EXPECT_TRUE(plat::ui::Click(Item(dialog, 1241)));
      },
      [&](HWND dialog) {
        // Without this check the test would also pass if the edits had never reached the live
        // settings.
        EXPECT_NE(std::memcmp(&opened, live, sizeof(OEMDEV)), 0) << "the changes reach the live settings";
        EXPECT_TRUE(plat::ui::Click(Item(dialog, IDCANCEL)));
        after = *live;
      },
  };
  Run(2304, 2305, 2308, steps, false);
  EXPECT_EQ(std::memcmp(&opened, &after, sizeof(OEMDEV)), 0);
}

TEST_F(WidthDialogTest, TabShiftIsClampedConvertedRefusedAndPrinted) {
  std::vector<SHORT> widths;
  std::u16string inch_text;
  const std::vector<plat::ui::Step> steps = {
      [&](HWND dialog) {
        TypeWidth(dialog, 2325, u"15.0");
        // 15.0 mm is 590.55 thousandths, which would round to 591, but the upper inch limit is
        // 590. The millimetre field must still hold 150 after the switch.
        EXPECT_TRUE(plat::ui::Click(Item(dialog, 1241)));
        inch_text = plat::ui::Text(Item(dialog, 2325));
        widths = {Live(dialog).nTABImageShift_Inch, Live(dialog).nTABImageShift};
      },
      [](HWND window) { vxtest::KeepPicture(window, "tab_shift_inch"); },
      [&](HWND dialog) {
        EXPECT_TRUE(plat::ui::Click(Item(dialog, 1240)));
        // 10.0 mm is the lower limit itself and gives 394 thousandths.
        TypeWidth(dialog, 2325, u"10.0");
        widths.push_back(Live(dialog).nTABImageShift_Inch);
        // 9.9 mm is just too small, so OK is refused and the dialog stays open for the valid 12.0,
        // which prints as 120.
        TypeWidth(dialog, 2325, u"9.9");
        plat::ui::AnswerMessageBox(IDOK);
        EXPECT_TRUE(plat::ui::Click(Item(dialog, IDOK)));
        TypeWidth(dialog, 2325, u"12.0");
      },
      [](HWND window) { vxtest::KeepPicture(window, "tab_shift_mm"); },
      plat::ui::ClickStep(IDOK),
  };
  std::vector<BYTE> out = Run(2306, 2307, 2322, steps, true);
  EXPECT_EQ(inch_text, u"0.590");
  EXPECT_EQ(widths, (std::vector<SHORT>{590, 150, 394}));
  ASSERT_EQ(plat::ui::MessageBoxes().size(), 1u);
  const std::u16string& text = plat::ui::MessageBoxes()[0].text;
  EXPECT_NE(text.find(u"from 10 to 15 mm"), std::u16string::npos) << std::string(text.begin(), text.end());
  EXPECT_NE(text.find(u"out of range."), std::u16string::npos);
  const std::vector<std::string> lines = vxtest::PageJourney::Print(kVariant, out);
  for (const char* line : {"TABSHIFT=ON", "TABSHIFTWIDTH=120"}) EXPECT_TRUE(HasLine(lines, line)) << line;
}

}  // namespace
