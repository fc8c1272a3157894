// The balance, others and per-object panes of the Color Adjust dialog, run
// through MyDialogBox as a person uses them: the balance pane's store with a
// value out of range, the smoothing row that follows the object chosen and
// the rules, Default by group, and pictures of the three panes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <plat/ui_driver.h>

#include <dproc/common_helpers.h>

#include "dialog_steps.h"
#include "keep_picture.h"
#include "colour_adjust_fixture.h"

namespace {

using namespace catest;

constexpr int kAllObjects = 1740, kEachObject = 1741, kObjectList = 1739, kTabs = 1877;
constexpr int kCyan = 1756, kCyanSlider = 1755, kMagenta = 1761, kDefault = 1032;
constexpr int kSmoothLabel = 1750, kSmoothList = 1752;

HWND Item(HWND window, int id) { return GetDlgItem(window, id); }

class BalanceOthersPanes : public ColourAdjustTest {
 protected:
  HWND Balance() { return Work()->hwndColAdjBalance; }
  HWND Others() { return Work()->hwndColAdjOthers; }
  HWND Etc() { return Work()->hwndColAdjEtc; }
};

TEST_F(BalanceOthersPanes, StoringACyanOutOfRangeWarnsFocusesTheEditAndReadsNoFurther) {
  Attach();
  Adjust().nMatchSettings = 0;
  Adjust().BalanceAll = {1, 2, 3, 4};
  plat::ui::AnswerMessageBox(IDOK);
  plat::ui::AnswerMessageBox(IDOK);
  const INT_PTR result = RunColorAdjust({[&](HWND dialog) {
    ASSERT_TRUE(plat::ui::SelectTab(Item(dialog, kTabs), 1));
    HWND pane = Balance();
    ASSERT_TRUE(IsWindowVisible(pane));
    EXPECT_EQ(plat::ui::Text(Item(pane, 1774)), u"-9");
    EXPECT_EQ(plat::ui::Text(Item(pane, 1775)), u"+9");
    EXPECT_EQ(plat::ui::Text(Item(pane, kCyan)), u"1");
    vxtest::TypeStep(kCyan, u"-7")(pane);
    EXPECT_EQ(Adjust().BalanceAll.nCyan, -7);
    EXPECT_EQ(SendMessageW(Item(pane, kCyanSlider), TBM_GETPOS, 0, 0), -7);
    vxtest::TypeStep(kMagenta, u"-")(pane);
    EXPECT_EQ(Adjust().BalanceAll.nMagenta, 2) << "a lone minus stores nothing";
    vxtest::TypeStep(kCyan, u"10")(pane);
    EXPECT_EQ(Adjust().BalanceAll.nCyan, 1) << "the 1 typed first is stored, 10 is out of range";
    ASSERT_TRUE(plat::ui::Click(Item(dialog, IDOK)));
    ASSERT_TRUE(IsWindow(dialog)) << "OK keeps the dialog open while a value is refused";
    EXPECT_EQ(SendMessageW(pane, WM_COLORADJUST_STORE, 0, 0), 0);
    EXPECT_EQ(GetWindowLongPtrW(pane, DWLP_MSGRESULT), 0);
    EXPECT_EQ(GetFocus(), Item(pane, kCyan));
  }});
  EXPECT_EQ(result, IDCANCEL);
  // One warning per store, each for cyan (entries 1, 2 and 85 with -9 and
  // 9); a read of magenta ("-") would have warned for magenta.
  WCHAR caption[290] = {}, lead[290] = {};
  LoadMsgString(1, caption, 290);
  LoadMsgString(2, lead, 290);
  const auto& boxes = plat::ui::MessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  for (const auto& box : boxes) {
    EXPECT_EQ(box.caption, std::u16string(caption));
    EXPECT_EQ(box.text.rfind(lead, 0), 0u) << std::string(box.text.begin(), box.text.end());
    EXPECT_NE(box.text.find(u"Enter a cyan balance from -9 to 9."), std::u16string::npos);
    EXPECT_EQ(box.style & MB_ICONWARNING, UINT(MB_ICONWARNING));
  }
}

// Smoothing follows the object chosen in per-object mode: none for text,
// and none for any object while a rule disables it; without a chosen row it
// keeps what it had.
TEST_F(BalanceOthersPanes, SmoothingFollowsTheObjectRowAndTheRules) {
  struct Case {
    const char* name;
    bool rule;
    std::vector<std::pair<int, bool>> steps;  // list row (-1: none) and the smoothing row's enabling after it
  };
  const std::string disable_smoothing = R"(rule 1022
  target "ColAdj_Smoothing" ""
  result "ColAdj_Smoothing" "OT_SmoothAuto"
  condition "ColAdj_Object" "ColAdj_EachObject" 1005
  tokens 0 end
  action 1028 0
)";
  const Case cases[] = {
      {"by object", false, {{0, false}, {1, true}, {-1, true}, {0, false}, {-1, false}}},
      {"ruled out", true, {{1, false}, {-1, false}, {2, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Attach({.rules = c.rule ? SampleRulesWith(disable_smoothing) : std::string()});
    Adjust().nMatchSettings = 1;
    Adjust().nMatchType = 5;  // no row of the object list
    RunColorAdjust({[&](HWND dialog) {
      ASSERT_TRUE(plat::ui::IsChecked(Item(dialog, kEachObject)));
      ASSERT_EQ(plat::ui::Selection(Item(dialog, kObjectList)), -1);
      ASSERT_TRUE(plat::ui::SelectTab(Item(dialog, kTabs), 2));
      HWND pane = Others();
      ASSERT_TRUE(IsWindowVisible(pane));
      for (const auto& [row, enabled] : c.steps) {
        if (row >= 0) {
          ASSERT_TRUE(plat::ui::SelectListIndex(Item(dialog, kObjectList), row));
        } else {
          SendMessageW(Item(dialog, kObjectList), LB_SETCURSEL, WPARAM(-1), 0);
          SwitchColorPane(Context());
        }
        EXPECT_EQ(IsWindowEnabled(Item(pane, kSmoothList)) != FALSE, enabled) << "row " << row;
        EXPECT_EQ(IsWindowEnabled(Item(pane, kSmoothLabel)) != FALSE, enabled) << "row " << row;
      }
    }});
    TearDown();
    SetUp();
  }
}

// Default copies the members of the default group: all objects, or text or
// photo by the object row; figures copy nothing in the balance and others
// panes, and only the per-object pane copies for them.
TEST_F(BalanceOthersPanes, DefaultCopiesTheGroupOfTheObjectRow) {
  struct Case {
    const char* name;
    BYTE settings, type;
    OemColorAdjustEach ColorAdjustMFP::*each;  // the group copied, null: all objects or none
    bool all_objects, etc;
  };
  const Case cases[] = {
      {"all objects", 0, 0, nullptr, true, false},
      {"text", 1, 0, &ColorAdjustMFP::EachText, false, false},
      {"photo", 1, 1, &ColorAdjustMFP::EachPhoto, false, false},
      {"figure", 1, 2, nullptr, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Attach();
    const ColorAdjustMFP defaults = GetDefaultSettings(Context())->ColorAdjustMFP;
    ColorAdjustMFP& a = Adjust();
    a.nMatchSettings = c.settings;
    a.nMatchType = c.type;
    for (OemColorBalance* b : {&a.BalanceAll, &a.EachText.Balance, &a.EachPhoto.Balance}) *b = {5, 5, 5, 5};
    for (OemColorOthers* o : {&a.OthersAll, &a.EachText.Others, &a.EachPhoto.Others}) *o = {2, 2, 2};
    a.EachEtc = {3, 3};
    const ColorAdjustMFP before = a;
    RunColorAdjust({[&](HWND) {
      for (HWND pane : {Balance(), Others(), Etc()})
        SendMessageW(pane, WM_COMMAND, MAKEWPARAM(kDefault, BN_CLICKED), LPARAM(Item(pane, kDefault)));
      ColorAdjustMFP expected = before;
      if (c.all_objects) expected.BalanceAll = defaults.BalanceAll, expected.OthersAll = defaults.OthersAll;
      if (c.each != nullptr) {
        (expected.*c.each).Balance = (defaults.*c.each).Balance;
        (expected.*c.each).Others = (defaults.*c.each).Others;
      }
      if (c.etc) expected.EachEtc = defaults.EachEtc;
      EXPECT_EQ(std::memcmp(&Adjust(), &expected, sizeof expected), 0);
    }});
    TearDown();
    SetUp();
  }
}

TEST_F(BalanceOthersPanes, PicturesOfTheBalanceOthersAndPerObjectPanes) {
  Attach();
  Adjust().nMatchSettings = 1;
  Adjust().nMatchType = 1;
  Adjust().EachPhoto.Balance = {-3, 0, 4, 9};
  RunColorAdjust({[&](HWND dialog) {
    ASSERT_TRUE(plat::ui::SelectTab(Item(dialog, kTabs), 1));
    EXPECT_EQ(plat::ui::Text(Item(Balance(), 1487)), u"9");
    vxtest::KeepPicture(dialog, "balance");
    ASSERT_TRUE(plat::ui::SelectTab(Item(dialog, kTabs), 2));
    EXPECT_EQ(plat::ui::Items(Item(Others(), 1752)).size(), 5u);
    vxtest::KeepPicture(dialog, "others");
    ASSERT_TRUE(plat::ui::SelectListIndex(Item(dialog, kObjectList), 2));
    ASSERT_TRUE(IsWindowVisible(Etc())) << "figures without profiles show the per-object pane";
    EXPECT_EQ(plat::ui::Items(Item(Etc(), 1887)).size(), 3u);
    vxtest::KeepPicture(dialog, "per_object");
    // Standing in for the tabs, the pane lies at the top of their frame.
    RECT frame{}, pane{};
    GetWindowRect(Item(dialog, 1890), &frame);
    GetWindowRect(Etc(), &pane);
    EXPECT_EQ(pane.top - frame.top, pane.left - frame.left);
    ASSERT_TRUE(plat::ui::Click(Item(dialog, kAllObjects)));
  }});
}

}  // namespace
