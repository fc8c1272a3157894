// The Initialize page (161): the access number checked when the page is
// left, the changed step of typing but not of Default, the rows the model
// shows (the department row never), and the page's picture.
#include <plat/prsht.h>

#include <dproc/page_step_trace.h>

#include "initialize_fixture.h"

namespace inittest {
namespace {

using namespace vx;
using namespace vx::dproc;

constexpr int kAccessNumber = 1875;

// Every row opens a sheet of its own, types one text and tries to leave the page. "0001" and "1"
// are both refused, since the check goes by the number and the lowest one allowed is 2; "0002",
// "9999" and an empty text pass and are stored as typed.
TEST_F(InitializeTest, TheAccessNumberIsCheckedWhenThePageIsLeft) {
  struct Case {
    const char16_t* typed;
    bool leaves;
  } const cases[] = {{u"0001", false}, {u"1", false}, {u"0002", true}, {u"9999", true}, {u"", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(dproctest::Narrow(c.typed));
    ASSERT_TRUE(OpenInitialize());
    // The edit stays hidden on this page; its text is set as a host would.
    ASSERT_TRUE(SetWindowTextW(Item(kAccessNumber), c.typed));
    // The list of message boxes keeps growing over the cases, so the count before leaving is the
    // base for telling whether this case raised one.
    const size_t boxes = plat::ui::MessageBoxes().size();
    // The answer has to be queued before Leave(), because the box comes up while the page switch
    // is still running.
    if (!c.leaves) plat::ui::AnswerMessageBox(IDOK);
    EXPECT_EQ(Leave(), c.leaves);
    if (c.leaves) {
      EXPECT_EQ(plat::ui::MessageBoxes().size(), boxes);
      EXPECT_STREQ(Settings().szAccessNumber, dproctest::Narrow(c.typed).c_str());
    } else {
      ASSERT_EQ(plat::ui::MessageBoxes().size(), boxes + 1);
      const std::u16string& text = plat::ui::MessageBoxes().back().text;
      EXPECT_EQ(text.find(u"The value entered is out of range. \nEnter an access number from 0002 to 9999"), 0u)
          << dproctest::Narrow(text.c_str());
    }
    sheet_.reset();
  }
}

TEST_F(InitializeTest, TypingMarksTheSheetChangedAndDefaultDoesNot) {
  ASSERT_TRUE(OpenInitialize());
  // Clears the steps recorded while the page opened, so that what is found below comes from the
  // typing alone.
  ResetPageSteps();
  ASSERT_TRUE(SetWindowTextW(Item(kAccessNumber), u"0002"));
  plat::ui::PumpMessages();
  EXPECT_EQ(Changes(), 1u);
  const auto steps = docpagetest::StepNames();
  EXPECT_NE(std::find(steps.begin(), steps.end(), "COMMAND:EasySet_MarkUntitled"), steps.end());
  ResetPageSteps();
  ASSERT_TRUE(plat::ui::Click(Item(1032)));
  // Changes() counts from the opening of the sheet, so a count still at 1 means that Default added
  // no change of its own.
  EXPECT_EQ(Changes(), 1u);
  const auto after = docpagetest::StepNames();
  EXPECT_EQ(std::find(after.begin(), after.end(), "COMMAND:EasySet_MarkUntitled"), after.end());
  EXPECT_STREQ(Settings().szAccessNumber, "");
}

TEST_F(InitializeTest, TheModelShowsAttestationAndMailButNeverTheDepartmentRow) {
  // Both account switches are on for the first opening, so the row stays hidden even on a model
  // that tracks accounts.
  ModuleDeviceModel()->nAccountTrack = 1;
  ModuleDeviceModel()->nAccountTrackSetting = 1;
  ASSERT_TRUE(OpenInitialize());
  for (int control : {1229, 1220, 1868, 1875, 1869}) EXPECT_FALSE(IsWindowVisible(Item(control))) << control;
  for (int control : {1866, 1867, 1218, 1233}) EXPECT_TRUE(IsWindowVisible(Item(control))) << control;
  EXPECT_FALSE(IsWindowEnabled(Item(1867))) << "follows the attestation box";
  ASSERT_TRUE(plat::ui::SetCheck(Item(1866), true));
  ASSERT_TRUE(plat::ui::SetCheck(Item(1218), true));
  EXPECT_TRUE(IsWindowEnabled(Item(1867)));
  EXPECT_TRUE(IsWindowEnabled(Item(1233)));
  EXPECT_EQ(Settings().bDevUserAuth, 1);
  EXPECT_EQ(Settings().bEmailNotify, 1);
  KeepPicture(Initialize(), "initialize_page");
  sheet_.reset();

  // The model is changed only after the first sheet is gone; the second opening then has to hide
  // the boxes together with their buttons.
  ModuleDeviceModel()->nUserAuthentication = 0;
  ModuleDeviceModel()->nEmailNotify = 0;
  ASSERT_TRUE(OpenInitialize());
  for (int control : {1866, 1867, 1218, 1233, 1229, 1875}) EXPECT_FALSE(IsWindowVisible(Item(control))) << control;
}

}  // namespace
}  // namespace inittest
