// The matching pane in the Color Adjust dialog: typing into the value
// edits, OK refused while a value is out of range, Default copying the
// default group, and the shorter pane of the option-item host.
#include <cstring>
#include <string>

#include "colour_adjust_fixture.h"
#include "dialog_steps.h"
#include "keep_picture.h"

namespace {

using namespace catest;

constexpr int kBrightnessEdit = 1453, kBrightnessSlider = 1733, kContrastEdit = 1459, kTypeList = 1744,
              kDefault = 1032, kEachObject = 1741, kObjectList = 1739;

HWND MatchPane(HWND dialog) { return plat::ui::FindItem(dialog, kMatchPaneId); }
// Shown in its pane, whether or not the pane is.
bool Shown(HWND control) { return (GetWindowLongPtrW(control, GWL_STYLE) & WS_VISIBLE) != 0; }

struct TypingCase {
  const char16_t* text;
  int stored;  // brightness after the text replaced the edit's in one change
};

// The edit's whole text replaced in one change, as a paste does.
void Replace(HWND pane, int edit, const char16_t* text) {
  HWND box = GetDlgItem(pane, edit);
  ASSERT_TRUE(plat::ui::Focus(box));
  SendMessageW(box, EM_SETSEL, 0, -1);
  ASSERT_TRUE(plat::ui::Paste(box, text));
}

// Only a whole number in -9..+9 is stored while typing, and the slider
// follows it.
TEST_F(ColourAdjustTest, TypingStoresOnlyWholeNumbersInRange) {
  Attach();
  const TypingCase cases[] = {{u"-", 3}, {u"-7", -7}, {u"12", 3}, {u"9", 9}};
  for (const TypingCase& c : cases) {
    SCOPED_TRACE(dproctest::Narrow(c.text));
    Adjust().MatchAll.nBrightness = 3;
    RunColorAdjust({[&](HWND dialog) {
      HWND pane = MatchPane(dialog);
      EXPECT_EQ(plat::ui::Text(GetDlgItem(pane, 1456)), u"-9");
      EXPECT_EQ(plat::ui::Text(GetDlgItem(pane, 1457)), u"+9");
      Replace(pane, kBrightnessEdit, c.text);
      EXPECT_EQ(Adjust().MatchAll.nBrightness, c.stored);
      EXPECT_EQ(SendDlgItemMessageW(pane, kBrightnessSlider, TBM_GETPOS, 0, 0), c.stored);
    }},
                   IDCANCEL);
  }
}

// The slider writes its position through the spin button into the edit,
// which stores it.
TEST_F(ColourAdjustTest, TheSliderStoresThroughTheEdit) {
  Attach();
  RunColorAdjust({[&](HWND dialog) {
    HWND pane = MatchPane(dialog);
    ASSERT_TRUE(plat::ui::Slide(GetDlgItem(pane, 1734), -4));
    EXPECT_EQ(plat::ui::Text(GetDlgItem(pane, kContrastEdit)), u"-4");
    EXPECT_EQ(Adjust().MatchAll.nContrast, -4);
  }},
                 IDOK);
  EXPECT_EQ(Adjust().MatchAll.nContrast, -4);
}

// OK with a contrast out of range: the warning names the range, the edit has
// the focus, nothing after it is read and the dialog stays open.
TEST_F(ColourAdjustTest, OkStaysOpenWhileAValueIsOutOfRange) {
  Attach();
  Adjust().MatchAll.nSaturation = 2;
  bool open_after_ok = false;
  HWND focused = nullptr, contrast = nullptr;
  RunColorAdjust({[&](HWND dialog) {
    HWND pane = MatchPane(dialog);
    contrast = GetDlgItem(pane, kContrastEdit);
    Replace(pane, kContrastEdit, u"12");
    vxtest::TypeStep(1478, u"5")(pane);
    Adjust().MatchAll.nSaturation = 2;  // what the edit holds must not be read
    plat::ui::AnswerMessageBox(IDOK);
    ASSERT_TRUE(plat::ui::Click(GetDlgItem(dialog, IDOK)));
    open_after_ok = IsWindowVisible(dialog) != FALSE;
    focused = GetFocus();
  }},
                 IDCANCEL);
  EXPECT_TRUE(open_after_ok);
  EXPECT_EQ(focused, contrast);
  ASSERT_EQ(plat::ui::MessageBoxes().size(), 1u);
  EXPECT_NE(plat::ui::MessageBoxes()[0].text.find(u"contrast from -9 to 9"), std::u16string::npos);
  EXPECT_EQ(Adjust().MatchAll.nSaturation, 2);
}

struct DefaultCase {
  const char* name;
  const char16_t* object;  // per object with this row, or all objects
  int copied;              // 0 all objects, 1 text, 2 photo, -1 nothing
};

// Default copies the matching members of the default group only: all
// objects, or the text or photo row chosen; figures copy nothing. (With
// printer profiles the matching pane stays on its tab for figures too.)
TEST_F(ColourAdjustTest, DefaultCopiesTheDefaultGroupOnly) {
  const DefaultCase cases[] = {{"all", nullptr, 0}, {"text", u"Text", 1}, {"photo", u"Photo", 2},
                               {"figure", u"Figure", -1}};
  Attach({.icc = true});
  const OEMDEV start = Settings(), defaults = *GetDefaultSettings(Context());
  for (const DefaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    Settings() = start;
    for (OemColorMatch* m : {&Adjust().MatchAll, &Adjust().EachText.Match, &Adjust().EachPhoto.Match})
      *m = OemColorMatch{3, 4, -5, 6};
    RunColorAdjust({[&](HWND dialog) {
      if (c.object != nullptr) {
        ASSERT_TRUE(plat::ui::Click(GetDlgItem(dialog, kEachObject)));
        ASSERT_TRUE(plat::ui::SelectListText(GetDlgItem(dialog, kObjectList), c.object));
      }
      ASSERT_TRUE(plat::ui::Click(GetDlgItem(MatchPane(dialog), kDefault)));
    }},
                   IDOK);
    const OemColorMatch* groups[] = {&Adjust().MatchAll, &Adjust().EachText.Match, &Adjust().EachPhoto.Match};
    const OemColorMatch* defaults_of[] = {&defaults.ColorAdjustMFP.MatchAll, &defaults.ColorAdjustMFP.EachText.Match,
                                          &defaults.ColorAdjustMFP.EachPhoto.Match};
    for (int g = 0; g < 3; ++g) {
      const OemColorMatch expected = g == c.copied ? *defaults_of[g] : OemColorMatch{3, 4, -5, 6};
      EXPECT_EQ(groups[g]->nType, expected.nType) << g;
      EXPECT_EQ(groups[g]->nBrightness, expected.nBrightness) << g;
      EXPECT_EQ(groups[g]->nContrast, expected.nContrast) << g;
      EXPECT_EQ(groups[g]->nSaturation, expected.nSaturation) << g;
    }
  }
}

// A type chosen in the list is stored in the group at once.
TEST_F(ColourAdjustTest, ChoosingATypeStoresIt) {
  Attach();
  Adjust().MatchAll.nType = 0;
  RunColorAdjust({[&](HWND dialog) {
    HWND list = GetDlgItem(MatchPane(dialog), kTypeList);
    EXPECT_EQ(plat::ui::Items(list).size(), 4u);
    ASSERT_TRUE(plat::ui::SelectComboText(list, u"Vivid"));
    EXPECT_EQ(Adjust().MatchAll.nType, 1);
    vxtest::KeepPicture(dialog, "vivid");
  }},
                 IDOK);
  EXPECT_EQ(Adjust().MatchAll.nType, 1);
}

// A type the engine refuses puts the old type back in the group and the list.
TEST_F(ColourAdjustTest, ARefusedTypeIsPutBack) {
  Attach({.rules = SampleRulesWith(R"(rule 1023
  target "ColAdj_ColorMatchType" "CM_TypeVivid"
  result "ColAdj_ColorMatchType" "CM_TypeVivid"
  condition "ColAdj_Object" "ColAdj_AllObject" 1005
  tokens 0 end
  action 1030 2
)")});
  Adjust().MatchAll.nType = 2;
  plat::ui::AnswerMessageBox(IDOK);
  RunColorAdjust({[&](HWND dialog) {
    HWND list = GetDlgItem(MatchPane(dialog), kTypeList);
    ASSERT_TRUE(plat::ui::SelectComboText(list, u"Vivid"));
    EXPECT_EQ(Adjust().MatchAll.nType, 2);
    EXPECT_EQ(plat::ui::Text(list), u"Photo");
    ASSERT_TRUE(plat::ui::SelectComboText(list, u"Color Matching"));
    EXPECT_EQ(Adjust().MatchAll.nType, 3) << "another type passes";
  }},
                 IDOK);
  EXPECT_EQ(plat::ui::MessageBoxes().size(), 1u);
}

// Under an option-item host the pane shows the type and Default only; with
// figures per object it has no group: no selection, and OK stores nothing.
TEST_F(ColourAdjustTest, UnderTheHostOnlyTheTypeShowsAndFiguresStoreNothing) {
  Attach();
  UseHost();
  Adjust().nMatchSettings = 1;
  Adjust().nMatchType = 2;
  const ColorAdjustMFP before = Adjust();
  const INT_PTR result = RunColorAdjust({[&](HWND dialog) {
    HWND pane = MatchPane(dialog);
    for (int id : {1742, kTypeList, kDefault}) EXPECT_TRUE(Shown(GetDlgItem(pane, id))) << id;
    for (int id : {kBrightnessEdit, kBrightnessSlider, 2024, 1470, 2026}) EXPECT_FALSE(Shown(GetDlgItem(pane, id))) << id;
    EXPECT_EQ(plat::ui::Selection(GetDlgItem(pane, kTypeList)), -1);
  }},
                                        IDOK);
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(std::memcmp(&before, &Adjust(), sizeof before), 0);
}

}  // namespace
