// Leaving the Basic page: the zoom and copies outside their ranges keep the
// page with the range message and the focus on the field, the edges pass,
// the zoom takes three characters, the controls template 100 lacks clear
// their fields, and the validating flag is down after every exit.
#include <plat/text.h>
#include <vx/sheet_state.h>

#include "basic_fixture.h"

namespace basictest {
namespace {

using namespace vx;
using namespace vx::dproc;

struct RangeCase {
  int edit;
  const char16_t* typed;
  bool passes;
  const char16_t* message;  // the range named, when it fails
};

TEST_F(BasicPageTest, LeavingChecksTheZoomAndTheCopiesAgainstTheirRanges) {
  const RangeCase cases[] = {
      {1033, u"24", false, u"Enter a zoom from 25 to 400 percent."},
      {1033, u"401", false, u"Enter a zoom from 25 to 400 percent."},
      {1033, u"25", true, nullptr},
      {1033, u"400", true, nullptr},
      {1011, u"0", false, u"Enter a number of copies from 1 to 9999."},
      {1011, u"1", true, nullptr},
      {1011, u"9999", true, nullptr},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(plat::ToUtf8(c.typed));
    ASSERT_TRUE(OpenBasic());
    ASSERT_TRUE(plat::ui::Click(Item(1228)));  // the zoom edit is enabled with Manual only
    ASSERT_TRUE(Retype(c.edit, c.typed));
    const size_t boxes = plat::ui::MessageBoxes().size();
    if (!c.passes) plat::ui::AnswerMessageBox(IDOK);
    EXPECT_EQ(Leave(), c.passes);
    EXPECT_EQ(LONG(Work().bValidating), 0);
    if (c.passes) {
      EXPECT_EQ(plat::ui::MessageBoxes().size(), boxes);
      const LONG stored = c.edit == 1033 ? LONG(Settings().nScale) : LONG(Settings().nCopies);
      EXPECT_EQ(plat::FromUtf8(std::to_string(stored)), c.typed);
    } else {
      ASSERT_EQ(plat::ui::MessageBoxes().size(), boxes + 1);
      const plat::ui::MessageBoxCall& box = plat::ui::MessageBoxes().back();
      EXPECT_EQ(box.caption, u"Print Settings");
      EXPECT_NE(box.text.find(u"The value entered is out of range."), std::u16string::npos);
      EXPECT_NE(box.text.find(c.message), std::u16string::npos) << plat::ToUtf8(box.text);
      EXPECT_EQ(box.style & UINT(MB_ICONWARNING), UINT(MB_ICONWARNING));
      EXPECT_EQ(GetFocus(), Item(c.edit));
    }
    sheet_.reset();
  }
}

TEST_F(BasicPageTest, TheCopiesAboveTheMaximumAreRefusedToo) {
  // Four digits are all the copies edit takes: 10000 cannot be typed, so
  // the range is met through a model with a lower maximum.
  ModuleDeviceModel()->wCopiesMax = 99;
  ASSERT_TRUE(OpenBasic());
  EXPECT_EQ(plat::ui::Text(Item(1126)), u"(1-99)");
  ASSERT_TRUE(Retype(1011, u"100"));
  EXPECT_EQ(plat::ui::Text(Item(1011)), u"10") << "two digits for 99";
  ASSERT_TRUE(Retype(1011, u"99"));
  EXPECT_TRUE(Leave());
  EXPECT_EQ(Settings().nCopies, 99);
}

TEST_F(BasicPageTest, TheZoomTakesThreeCharacters) {
  ASSERT_TRUE(OpenBasic());
  ASSERT_TRUE(plat::ui::Click(Item(1228)));
  ASSERT_TRUE(Retype(1033, u"1234"));
  EXPECT_EQ(plat::ui::Text(Item(1033)), u"123");
}

TEST_F(BasicPageTest, LeavingClearsWhatTemplate100HasNoControlFor) {
  ASSERT_TRUE(OpenBasic([](vxtest::SheetStateFixture& sheet) {
    sheet.working()->devmode.oem.bPaperOption2 = 1;
    sheet.working()->devmode.oem.bFullBleed = 1;
  }));
  EXPECT_EQ(Item(1194), nullptr);
  EXPECT_EQ(Item(2500), nullptr);
  EXPECT_TRUE(Leave());
  EXPECT_EQ(Settings().bPaperOption2, 0);
  EXPECT_EQ(Settings().bFullBleed, 0);
  EXPECT_EQ(LONG(Work().bValidating), 0);
}

}  // namespace
}  // namespace basictest
