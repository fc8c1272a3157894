// The profile-aware colour dialogs (122, 124, 128, 2505, 2507) through the
// procedures the hook names, with the recording VORMEX_U: refused profile
// choices, profiles found again by download name, the graphics rule, the
// host form of the RGB source lists, activation and message 1124, and each
// template's own ids.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <plat/ui_driver.h>
#include <plat/win.h>

#include <ddproc/colour_dialog.h>

#include "colour_dialog_fixture.h"

namespace ddproctest {
namespace {

HWND Item(HWND dialog, int id) { return GetDlgItem(dialog, id); }
LRESULT Count(HWND dialog, int id) { return SendMessageW(Item(dialog, id), CB_GETCOUNT, 0, 0); }

constexpr int kProfileTemplates[] = {122, 124, 128, 2505, 2507};

class ColourProfileTemplates : public ColourDialog {
 protected:
  // Three RGB source, two simulation and three destination profiles.
  void Profiles() {
    rgb_ = {ProfileRef(u"rgb0", u"Studio"), ProfileRef(u"rgb1", u"Scanner"), ProfileRef(u"rgb2", u"")};
    sim_ = {ProfileRef(u"sim0", u"Press"), ProfileRef(u"sim1", u"")};
    dest_ = {ProfileRef(u"dest0", u"Coated"), ProfileRef(u"dest1", u"Plain"), ProfileRef(u"dest2", u"Glossy")};
    ListProfiles();
  }
  // Sends a command as a control's notification would, straight to the
  // procedure the hook names; its answer and whether it took it over.
  static std::pair<INT_PTR, LONG> Command(HWND dialog, int id, WORD code) {
    LONG handled = 0;
    const INT_PTR answer = CurrentProc()(dialog, WM_COMMAND, MAKEWPARAM(id, code), LPARAM(Item(dialog, id)), &handled);
    return {answer, handled};
  }
};

// A profile control keeps its value or mode field and its reference as
// they were before the choice, byte for byte, and shows the old item.
struct ProfileFields {
  SHORT OEMDEV::*value;
  ColorProfileRef OEMDEV::*reference;
};

TEST_F(ColourProfileTemplates, RefusedProfileChoicesLeaveFieldReferenceAndComboAsTheyWere) {
  Attach();
  HostPage();
  Profiles();
  const ProfileFields destination{&OEMDEV::nDestProfileMode, &OEMDEV::DestProfile};
  const ProfileFields simulation{&OEMDEV::nSimProfileMode, &OEMDEV::SimProfile};
  const ProfileFields image_rgb{&OEMDEV::nImageRGBColor, &OEMDEV::ImageRGBSc};
  const struct {
    const char* name;
    int control;
    ProfileFields fields;
    SHORT value;                        // before the dialog
    const ColorProfileRef* reference;   // before the dialog; null: cleared
    int choose;                         // the item chosen
    LONG answer;
  } cases[] = {
      {"Dest_Auto to a profile", 1525, destination, 0, nullptr, 2, 100},
      {"profile to another", 1525, destination, 128, &dest_[0], 3, 101},
      {"profile to Dest_Auto", 1525, destination, 128, &dest_[1], 0, 100},
      {"simulation profile to a table row", 1524, simulation, 129, &sim_[1], 1, 101},
      {"RGB source profile to a table row", 1504, image_rgb, 257, &rgb_[1], 1, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OEMDEV* live = Live();
    live->*c.fields.value = c.value;
    live->*c.fields.reference = c.reference == nullptr ? ColorProfileRef{} : *c.reference;
    ui_state_->constraintsAnswer = c.answer;
    RunHooked(122, {[&](HWND d) {
                      const SHORT value = live->*c.fields.value;
                      const ColorProfileRef reference = live->*c.fields.reference;
                      const int shown = plat::ui::Selection(Item(d, c.control));
                      ASSERT_NE(shown, c.choose);
                      ASSERT_TRUE(plat::ui::SelectComboIndex(Item(d, c.control), c.choose));
                      EXPECT_EQ(live->*c.fields.value, value);
                      EXPECT_EQ(std::memcmp(&(live->*c.fields.reference), &reference, sizeof(ColorProfileRef)), 0);
                      EXPECT_EQ(plat::ui::Selection(Item(d, c.control)), shown);
                    },
                    plat::ui::ClickStep(IDCANCEL)});
  }
}

// After the profile manager removed a simulation profile, the stored item
// number names no item; the profile is found by its download name behind
// the table's choices.
TEST_F(ColourProfileTemplates, SimulationFoundByDownloadNameAfterItsItemNumberChanged) {
  Attach();
  HostPage();
  Profiles();
  sim_.push_back(ProfileRef(u"SIM2", u"Newsprint"));
  ListProfiles();
  Live()->nSimProfileMode = 130;
  Live()->SimProfile = sim_[2];
  RunHooked(122, {[&](HWND d) {
                    const LRESULT rows = Count(d, 1524) - 3;  // the "SimulationProf" choices
                    EXPECT_EQ(plat::ui::Selection(Item(d, 1524)), rows + 2);
                    sim_.erase(sim_.begin());
                    ListProfiles();
                    Live()->SimProfile.szDownloadName[0] = u's';  // letter case is ignored
                    SendMessageW(d, vx::ddproc::WM_COLOUR_PROFILES_CHANGED, 0, 0);
                    EXPECT_EQ(plat::ui::Selection(Item(d, 1524)), rows + 1);
                    EXPECT_EQ(Live()->nSimProfileMode, 130);  // found: nothing stored
                  },
                  plat::ui::ClickStep(IDCANCEL)});
}

// 124 has no Image gray treatment: Graphics following the Image take 0.
TEST_F(ColourProfileTemplates, Template124FollowingTheImageGivesGraphicsGrayTreatment0) {
  Attach();
  HostPage();
  Live()->nColorGraphics = 0;
  Live()->ColorImage.nMkBlack = 2;
  Live()->ColorGraphics.nMkBlack = 1;
  RunHooked(124, {[&](HWND d) {
                    ASSERT_EQ(Item(d, 1335), nullptr);
                    ASSERT_TRUE(plat::ui::Click(Item(d, 1477)));
                    EXPECT_EQ(Live()->nColorGraphics, 1);
                    EXPECT_EQ(Live()->ColorGraphics.nMkBlack, 0);
                  },
                  plat::ui::ClickStep(IDOK)});
  EXPECT_EQ(Live()->ColorGraphics.nMkBlack, 0);
  EXPECT_EQ(Live()->ColorImage.nMkBlack, 2);
}

// The RGB source lists follow the host form; the simulation list shows the
// printer's profiles under both.
TEST_F(ColourProfileTemplates, Template124UnderThePrinterSheetListsOnlyTheTwoRgbSourceRows) {
  Attach();
  SheetPage();
  Profiles();
  RunHooked(124, {[&](HWND d) {
                    const std::vector<std::u16string> two = {u"Device RGB", u"sRGB"};
                    EXPECT_EQ(plat::ui::Items(Item(d, 1504)), two);
                    EXPECT_EQ(plat::ui::Items(Item(d, 1509)), two);
                    const std::vector<std::u16string> sims = plat::ui::Items(Item(d, 1524));
                    ASSERT_GE(sims.size(), 2u);
                    EXPECT_EQ(sims.back(), u"sim1 ");
                  },
                  plat::ui::ClickStep(IDCANCEL)});
}

// Message 1124 refills and then runs the graphics rule where the template
// has one: Graphics take the Image's RGB value and profile again. 128 leaves
// the graphics fields to their own controls.
TEST_F(ColourProfileTemplates, ProfilesChangedRunsTheGraphicsRuleWhereTheTemplateHasOne) {
  Attach();
  HostPage();
  Profiles();
  const struct {
    int id;
    bool rule;
  } cases[] = {{122, true}, {124, true}, {2507, true}, {128, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    Live()->nColorGraphics = 1;
    Live()->nImageRGBColor = 257;
    Live()->ImageRGBSc = rgb_[1];
    Live()->nGraphicsRGBColor = 258;
    Live()->GraphRGBSc = rgb_[2];
    RunHooked(c.id, {[&](HWND d) {
                       Live()->nGraphicsRGBColor = 0;  // behind the dialog
                       LONG handled = 0;
                       EXPECT_EQ(CurrentProc()(d, vx::ddproc::WM_COLOUR_PROFILES_CHANGED, 0, 0, &handled), TRUE);
                       EXPECT_EQ(handled, 1);
                       EXPECT_EQ(Live()->nColorGraphics, 1);
                       EXPECT_EQ(Live()->nGraphicsRGBColor, c.rule ? 257 : 0);
                       const ColorProfileRef& expected = c.rule ? rgb_[1] : rgb_[2];
                       EXPECT_EQ(std::memcmp(&Live()->GraphRGBSc, &expected, sizeof(ColorProfileRef)), 0);
                     },
                     plat::ui::ClickStep(IDCANCEL)});
  }
}

// A profile added behind the dialog appears on activation in the templates
// that refill then; 2505 leaves WM_ACTIVATE to the caller.
TEST_F(ColourProfileTemplates, ActivationRefillsTheListsExceptIn2505) {
  Attach();
  HostPage();
  for (int id : kProfileTemplates) {
    SCOPED_TRACE(id);
    Profiles();
    const bool refills = id != 2505;
    RunHooked(id, {[&](HWND d) {
                     const LRESULT before = Count(d, 1524);
                     sim_.push_back(ProfileRef(u"sim2", u""));
                     ListProfiles();
                     ui_state_->Clear();
                     LONG handled = 0;
                     EXPECT_EQ(CurrentProc()(d, WM_ACTIVATE, WA_ACTIVE, 0, &handled), 0);
                     EXPECT_EQ(handled != 0, refills);
                     EXPECT_EQ(ui_state_->CountOf("DoConstraints"), refills ? 1 : 0);
                     EXPECT_EQ(Count(d, 1524), before + (refills ? 1 : 0));
                   },
                   plat::ui::ClickStep(IDCANCEL)});
  }
}

// The Help button's topic, the id hints are collected under, the Download
// Manager step, and the answers of the change steps and of the settings
// core's buttons.
TEST_F(ColourProfileTemplates, EachTemplateHelpsAndHintsUnderItsOwnIds) {
  Attach();
  HostPage();
  ui_state_->downloadManagerInstalled = FALSE;
  plat::ui::SetOsVersion(5, 1, 2600);  // help through WinHelp with HELP_CONTEXT
  const struct {
    int id;
    UINT_PTR help;
    LONG_PTR hints;
  } cases[] = {{122, 6610, 122}, {124, 6630, 124}, {128, 6631, 128}, {2505, 6633, 128}, {2507, 6630, 124}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    RunHooked(c.id, {[&](HWND d) {
                       ASSERT_NE(ui_state_->Last("DispHintControl"), nullptr);
                       EXPECT_EQ(ui_state_->Last("DispHintControl")->args[2], c.hints);
                       EXPECT_FALSE(IsWindowEnabled(Item(d, 1393)));
                       EXPECT_TRUE(IsWindowEnabled(Item(d, 1528)));
                       ASSERT_TRUE(plat::ui::Click(Item(d, IDHELP)));
                       ASSERT_FALSE(plat::ui::RecordedCalls().empty());
                       EXPECT_EQ(plat::ui::RecordedCalls().back().data, c.help);
                       // The settings core runs these buttons itself.
                       for (int button : {1393, 1528}) EXPECT_EQ(Command(d, button, BN_CLICKED), std::make_pair(INT_PTR(TRUE), LONG(0)));
                       EXPECT_EQ(Command(d, 1524, CBN_SELENDOK), std::make_pair(INT_PTR(0), LONG(1)));
                       EXPECT_EQ(Command(d, 1526, BN_CLICKED), std::make_pair(INT_PTR(0), LONG(1)));
                       EXPECT_EQ(Command(d, 1504, CBN_SELENDOK), std::make_pair(INT_PTR(TRUE), LONG(1)));
                     },
                     plat::ui::ClickStep(IDCANCEL)});
  }
}

}  // namespace
}  // namespace ddproctest
