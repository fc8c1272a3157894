// The two colour adjustments of the copy-protect patterns (templates 2090
// and 2103), run over the stamp page with its context as the pattern page
// runs them: the values OK takes, and for the others the range message (when
// the data file has one) with the focus on the offending control and the
// dialog left open; their pictures.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <plat/ui_driver.h>

#include <dproc/copy_protect.h>
#include <dproc/dialog_services.h>
#include <dproc/module_state.h>

#include "copy_protect_fixture.h"
#include "dialog_steps.h"
#include "keep_picture.h"
#include "printer_variant.h"
#include "vpd_compile.h"

namespace copyprotecttest {
namespace {

using namespace vx::dproc;

// Runs the two colour dialogs directly over the stamp page and checks which typed values OK
// accepts. A script types into the edits and presses OK; accepted values end up in Settings(),
// while refused ones leave the dialog open with the focus on the control at fault, and Cancel then
// closes it. Run is modal, so the script is registered with OnDialog beforehand. The derived
// fixture repeats the refusal with a data file that lacks the density's range text.
class ColourAdjustTest : public CopyProtectTest {
 protected:
  INT_PTR Run(WORD dialog) {
    // The two templates have separate procedures; a template other than the first is given the
    // 2103 one.
    const DLGPROC procedure = dialog == kCopyProtectCpColorTemplate ? CopyProtectCpColorDlgProc : CopyProtectSsColorDlgProc;
    return MyDialogBox(Module().hDialogResources, Stamp(), dialog, procedure,
                       reinterpret_cast<LPARAM>(vx::GetPageContext(Stamp())));
  }
};

// One row: what is stored and typed, and how OK must respond. `focus` also selects the branch of
// the test, since a nonzero control number means that OK is refused.
struct Case {
  const char* name;
  WORD dialog;
  SHORT colour;                      // stored before the dialog opens
  std::u16string density, contrast;  // typed; contrast only in 2090
  std::u16string message;            // the range named, empty for none
  int focus;                         // 0: OK ends the dialog
};

TEST_F(ColourAdjustTest, OkTakesValuesInTheirRangesAndKeepsTheDialogOpenOnOthers) {
  // The rows sit on and just outside the limits: density -1 to 1, contrast -2 to 2. A sign without
  // digits counts as out of range. A stored colour that the dialog has no row for, 3 in 2090 or 2
  // in 2103, stops OK without a message.
  const Case cases[] = {
      {"cp lowest", 2090, 1, u"-1", u"-2", u"", 0},
      {"cp highest", 2090, 7, u"1", u"2", u"", 0},
      {"cp density 2", 2090, 1, u"2", u"0", u"Enter a density from -1 to 1.", 2095},
      {"cp density sign alone", 2090, 1, u"-", u"0", u"Enter a density from -1 to 1.", 2095},
      {"cp contrast 3", 2090, 1, u"0", u"3", u"Enter a contrast from -2 to 2.", 2101},
      {"cp contrast -3", 2090, 1, u"1", u"-3", u"Enter a contrast from -2 to 2.", 2101},
      {"cp colour in no row", 2090, 3, u"0", u"0", u"", 2092},
      {"ss lowest", 2103, 6, u"-1", u"", u"", 0},
      {"ss density 2", 2103, 1, u"2", u"", u"Enter a density from -1 to 1.", 2109},
      {"ss colour in no row", 2103, 2, u"0", u"", u"", 2105},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(OpenStamp(104));
    const bool cp = c.dialog == kCopyProtectCpColorTemplate;
    (cp ? Settings().nCPE_CP_Color : Settings().nCPE_SS_Color) = c.colour;
    // Copied after the colour is stored, so Cancel must keep that colour too, even one the dialog
    // cannot show.
    const OEMDEV before = Settings();
    // The list of message boxes keeps growing from row to row, so a row is judged by what it adds
    // to this count.
    const size_t boxes = plat::ui::MessageBoxes().size();
    std::vector<plat::ui::Step> steps = {vxtest::TypeStep(cp ? 2095 : 2109, c.density)};
    if (cp) steps.push_back(vxtest::TypeStep(2101, c.contrast));
    if (c.focus == 0) {
      steps.push_back(plat::ui::ClickStep(IDOK));
    } else {
      // Queued before OK is clicked, and just for rows that expect a box; the colour rows are
      // refused without one.
      if (!c.message.empty()) plat::ui::AnswerMessageBox(IDOK);
      steps.push_back([&c](HWND dialog) {
        EXPECT_TRUE(plat::ui::Click(GetDlgItem(dialog, IDOK)));
        EXPECT_TRUE(IsWindow(dialog));
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, c.focus));
      });
      // OK has left the dialog open, so the script has to close it or Run would not return.
      steps.push_back(plat::ui::ClickStep(IDCANCEL));
    }
    plat::ui::OnDialog(c.dialog, steps);
    const INT_PTR result = Run(c.dialog);
    const auto& shown = plat::ui::MessageBoxes();
    if (c.focus == 0) {
      EXPECT_EQ(result, IDOK);
      EXPECT_EQ(shown.size(), boxes);
      // Converted in this branch alone: std::stoi throws on a text without digits, such as the "-"
      // of a refused row. Copying char16_t to char loses nothing for digits and a sign.
      const SHORT density = SHORT(std::stoi(std::string(c.density.begin(), c.density.end())));
      EXPECT_EQ(cp ? Settings().nCPE_CP_Density : Settings().nCPE_SS_Density, density);
      if (cp) {
        EXPECT_EQ(+Settings().nCPE_CP_Contrast, std::stoi(std::string(c.contrast.begin(), c.contrast.end())));
      }
      EXPECT_EQ(cp ? Settings().nCPE_CP_Color : Settings().nCPE_SS_Color, c.colour);
    } else {
      EXPECT_EQ(result, IDCANCEL);
      EXPECT_EQ(std::memcmp(&Settings(), &before, sizeof(OEMDEV)), 0) << "Cancel";
      // A refused row adds one box if it names a range and none otherwise; shown.back() below
      // relies on this.
      ASSERT_EQ(shown.size(), boxes + (c.message.empty() ? 0 : 1));
      if (!c.message.empty()) {
        const plat::ui::MessageBoxCall& box = shown.back();
        EXPECT_EQ(box.caption, u"Print Settings");
        EXPECT_EQ(box.text, u"The value entered is out of range. \n" + c.message);
        // The icon styles share bits: MB_ICONWARNING is 0x30, the error icon 0x10 and the question
        // icon 0x20. Comparing with the full mask keeps those two from passing.
        EXPECT_EQ(box.style & UINT(MB_ICONWARNING), UINT(MB_ICONWARNING));
      }
    }
    // Closes the sheet so that the next row opens a new stamp page.
    sheet_.reset();
  }
}

// The slider and the edit show the same value whichever the person moves.
TEST_F(ColourAdjustTest, SliderAndEditMoveTogether) {
  ASSERT_TRUE(OpenStamp(104));
  plat::ui::OnDialog(2090, {[](HWND dialog) {
                              EXPECT_TRUE(plat::ui::Slide(GetDlgItem(dialog, 2094), -1));
                              EXPECT_EQ(plat::ui::Text(GetDlgItem(dialog, 2095)), u"-1");
                              // TypeStep returns a step; it is called at once here so that the
                              // slider can be read right after the typing.
                              vxtest::TypeStep(2101, u"2")(dialog);
                              EXPECT_EQ(SendDlgItemMessageW(dialog, 2100, TBM_GETPOS, 0, 0), 2);
                              // One step down from the typed 2 gives 1, which the edit and the
                              // slider must both show. OK then stores this 1, not the 2.
                              EXPECT_TRUE(plat::ui::Spin(GetDlgItem(dialog, 2102), -1));
                              EXPECT_EQ(plat::ui::Text(GetDlgItem(dialog, 2101)), u"1");
                              EXPECT_EQ(SendDlgItemMessageW(dialog, 2100, TBM_GETPOS, 0, 0), 1);
                              vxtest::KeepPicture(dialog, "cp_colour");
                            },
                            plat::ui::ClickStep(IDOK)});
  EXPECT_EQ(Run(2090), IDOK);
  EXPECT_EQ(Settings().nCPE_CP_Density, -1);
  EXPECT_EQ(Settings().nCPE_CP_Contrast, 1);
  plat::ui::OnDialog(2103, {[](HWND dialog) {
                              EXPECT_TRUE(plat::ui::Slide(GetDlgItem(dialog, 2108), 1));
                              EXPECT_EQ(plat::ui::Text(GetDlgItem(dialog, 2109)), u"1");
                              vxtest::KeepPicture(dialog, "ss_colour");
                            },
                            plat::ui::ClickStep(IDOK)});
  EXPECT_EQ(Run(2103), IDOK);
  EXPECT_EQ(Settings().nCPE_SS_Density, 1);
}

// A data file without the density's range text: OK refuses without a
// message, only moving the focus.
class ColourAdjustWithoutRangeText : public ColourAdjustTest {
 protected:
  // Sets the hook before the base SetUp runs, as that is what loads the module. The base fixture
  // is of type 1 here and does not replace the hook.
  void SetUp() override {
    before_load_ = [this] {
      std::string source = vxtest::SampleDeviceSource();
      const size_t at = source.find("  item \"MsgStr_0094\"");
      ASSERT_NE(at, std::string::npos);
      // Removes the item's whole line with its newline: for an item at 100 and a newline at 140
      // the count is 41, so the next line moves up intact.
      source.erase(at, source.find('\n', at) + 1 - at);
      dir_.Write("VORMEX_D.VPD", vx_test::CompileVpdSource(source));
    };
    ColourAdjustTest::SetUp();
  }
};

TEST_F(ColourAdjustWithoutRangeText, ADensityOutOfRangeOnlyMovesTheFocus) {
  // Both dialogs take the density's range text from the same item, so removing it silences both.
  for (const WORD dialog : {WORD(2090), WORD(2103)}) {
    SCOPED_TRACE(dialog);
    ASSERT_TRUE(OpenStamp(104));
    const int edit = dialog == 2090 ? 2095 : 2109;
    plat::ui::OnDialog(dialog, {vxtest::TypeStep(edit, u"2"),
                                [edit](HWND window) {
                                  EXPECT_TRUE(plat::ui::Click(GetDlgItem(window, IDOK)));
                                  EXPECT_TRUE(IsWindow(window));
                                  EXPECT_EQ(GetFocus(), GetDlgItem(window, edit));
                                },
                                plat::ui::ClickStep(IDCANCEL)});
    EXPECT_EQ(Run(dialog), IDCANCEL);
    // Checked against the complete list, so a box from the first dialog would also fail the second
    // pass.
    EXPECT_TRUE(plat::ui::MessageBoxes().empty());
    sheet_.reset();
  }
}

}  // namespace
}  // namespace copyprotecttest
