// Which pane the Color Adjust dialog shows, driven as a person would (the
// object radio buttons, the object list, the tabs): by the host form, the
// model's "ColorAdjustIccProf", the object and the tab; the tab control, its
// titles (one tab per pane) or the disabled frame in its place, the profile
// buttons and the object list.
// The dialog's Cancel gives back every byte of the settings.
#include <cstring>
#include <string>
#include <vector>

#include <dproc/colour_profile_dialogs.h>

#include "colour_adjust_fixture.h"
#include "dialog_steps.h"
#include "keep_picture.h"

namespace {

using namespace catest;

constexpr int kAllObjects = 1740, kEachObject = 1741, kObjectList = 1739, kTabs = 1877, kFrame = 1890,
              kManageProfiles = 1528, kDownloadManager = 1393;
constexpr int kPanes[] = {kMatchPaneId, kBalancePaneId, kOthersPaneId, kEtcPaneId, kProfilePaneId};

enum Object { kAll, kText, kPhoto, kFigure };
const char16_t* const kObjectNames[] = {nullptr, u"Text", u"Photo", u"Figure"};

struct SwitchRow {
  bool host;  // option-item host, else the printer interface's sheet
  bool icc;
  Object object;
  int tab;
  int shown;  // the one pane visible
  bool tabs;  // tab control visible, else the frame 1890
  std::vector<std::u16string> titles;  // of the tabs, each pane's own
};

std::string Name(const SwitchRow& row) {
  static const char* objects[] = {"all", "text", "photo", "figure"};
  return std::string(row.host ? "host" : "sheet") + (row.icc ? "_icc_" : "_") + objects[row.object] + "_tab" +
         std::to_string(row.tab);
}

class SwitchPane : public ColourAdjustTest, public ::testing::WithParamInterface<SwitchRow> {};

bool Visible(HWND dialog, int id) { return IsWindowVisible(plat::ui::FindItem(dialog, id)) != FALSE; }
bool Enabled(HWND dialog, int id) { return IsWindowEnabled(plat::ui::FindItem(dialog, id)) != FALSE; }

std::vector<std::u16string> TabTitles(HWND tabs) { return plat::ui::Items(tabs); }

// Chooses the object as a person does: the radio button, then the row.
void ChooseObject(HWND dialog, Object object) {
  if (object == kAll) {
    ASSERT_TRUE(plat::ui::Click(GetDlgItem(dialog, kAllObjects)));
    return;
  }
  ASSERT_TRUE(plat::ui::Click(GetDlgItem(dialog, kEachObject)));
  ASSERT_TRUE(plat::ui::SelectListText(GetDlgItem(dialog, kObjectList), kObjectNames[object]));
}

TEST_P(SwitchPane, ShowsThePaneOfTheTab) {
  const SwitchRow& row = GetParam();
  Attach({.icc = row.icc});
  if (row.host) UseHost();
  RunColorAdjust({[&](HWND dialog) {
    ChooseObject(dialog, row.object);
    if (row.tabs) {
      ASSERT_TRUE(plat::ui::SelectTab(GetDlgItem(dialog, kTabs), row.tab));
    }
    for (int pane : kPanes) EXPECT_EQ(Visible(dialog, pane), pane == row.shown) << "pane " << pane;
    EXPECT_EQ(Visible(dialog, kTabs), row.tabs);
    if (row.tabs) {
      EXPECT_EQ(TabTitles(GetDlgItem(dialog, kTabs)), row.titles);
    }
    EXPECT_EQ(Visible(dialog, kFrame), !row.tabs);
    EXPECT_FALSE(Enabled(dialog, kFrame));
    EXPECT_EQ(Enabled(dialog, kObjectList), row.object != kAll);
    EXPECT_EQ(Visible(dialog, kManageProfiles), row.icc);
    EXPECT_EQ(Visible(dialog, kDownloadManager), row.icc);
    if (row.icc) {
      EXPECT_FALSE(Enabled(dialog, kDownloadManager)) << "no download manager installed";
    }
    const HWND host = Work()->hwndColAdjHost;
    const LONG tab = Work()->nColAdjTab;
    EXPECT_EQ(host, dialog);
    EXPECT_EQ(tab, row.tabs ? row.tab : 0);
    vxtest::KeepPicture(dialog, Name(row));
  }});
  const HWND host = Work()->hwndColAdjHost;
  EXPECT_EQ(host, nullptr) << "the dialog forgets itself at its end";
}

const std::vector<std::u16string> kSheetTabs = {u"Color Matching", u"Color Balance", u"Others"};
const std::vector<std::u16string> kHostTabs = {u"Color Matching", u"Others"};
const std::vector<std::u16string> kProfileTabs = {u"Color Matching", u"Profiles", u"Others"};
const std::vector<std::u16string> kFigureProfileTabs = {u"Profiles", u"Object Settings"};

const SwitchRow kRows[] = {
    // The printer interface's sheet: matching, balance, others whatever the switch.
    {false, false, kAll, 0, kMatchPaneId, true, kSheetTabs},
    {false, false, kAll, 1, kBalancePaneId, true, kSheetTabs},
    {false, false, kText, 2, kOthersPaneId, true, kSheetTabs},
    {false, true, kFigure, 1, kBalancePaneId, true, kSheetTabs},
    {false, true, kPhoto, 2, kOthersPaneId, true, kSheetTabs},
    // Figures per object without profiles: the per-object pane over the frame.
    {false, false, kFigure, 0, kEtcPaneId, false, {}},
    // Option-item host without profiles: matching and others.
    {true, false, kAll, 0, kMatchPaneId, true, kHostTabs},
    {true, false, kText, 1, kOthersPaneId, true, kHostTabs},
    {true, false, kPhoto, 0, kMatchPaneId, true, kHostTabs},
    {true, false, kFigure, 0, kEtcPaneId, false, {}},
    // With profiles: matching, profile, others; figures: profile and per-object.
    {true, true, kAll, 0, kMatchPaneId, true, kProfileTabs},
    {true, true, kText, 1, kProfilePaneId, true, kProfileTabs},
    {true, true, kPhoto, 2, kOthersPaneId, true, kProfileTabs},
    {true, true, kFigure, 0, kProfilePaneId, true, kFigureProfileTabs},
    {true, true, kFigure, 1, kEtcPaneId, true, kFigureProfileTabs},
};
INSTANTIATE_TEST_SUITE_P(Rows, SwitchPane, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return Name(info.param); });

// The third tab goes when figures make it show the first tab's pane again;
// chosen at that moment, it hands its place to the first tab. Another object
// brings it back.
TEST_F(ColourAdjustTest, AThirdTabThatWouldRepeatTheFirstGoesAndComesBack) {
  Attach({.icc = true});
  UseHost();
  RunColorAdjust({[&](HWND dialog) {
    HWND tabs = GetDlgItem(dialog, kTabs);
    ChooseObject(dialog, kPhoto);
    ASSERT_TRUE(plat::ui::SelectTab(tabs, 2));
    ChooseObject(dialog, kFigure);
    EXPECT_EQ(TabTitles(tabs), kFigureProfileTabs);
    EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(Work()->nColAdjTab, 0);
    for (int pane : kPanes) EXPECT_EQ(Visible(dialog, pane), pane == kProfilePaneId) << "pane " << pane;
    ChooseObject(dialog, kText);
    EXPECT_EQ(TabTitles(tabs), kProfileTabs);
    EXPECT_TRUE(Visible(dialog, kMatchPaneId));
  }});
}

// The download manager's button follows the installation.
TEST_F(ColourAdjustTest, DownloadManagerIsEnabledOnlyWhenInstalled) {
  Attach({.icc = true});
  UseHost();
  InstallDownloadManager();
  RunColorAdjust({[&](HWND dialog) {
    EXPECT_TRUE(Visible(dialog, kDownloadManager));
    EXPECT_TRUE(Enabled(dialog, kDownloadManager));
  }});
}

// "Manage Profiles..." and "Download Manager" act as in the colour setting
// dialog: the profile manager of the model's type opens, the program starts.
TEST_F(ColourAdjustTest, TheProfileButtonsOpenTheManagerAndStartTheProgram) {
  Attach({.icc = true});
  UseHost();
  InstallDownloadManager();
  bool manager = false;
  RunColorAdjust({[&](HWND dialog) {
    plat::ui::OnDialog(kProfileManagerId, {[&](HWND m) {
      manager = true;
      plat::ui::Click(GetDlgItem(m, IDCANCEL));
    }});
    ASSERT_TRUE(plat::ui::Click(GetDlgItem(dialog, kManageProfiles)));
    ASSERT_TRUE(plat::ui::Click(GetDlgItem(dialog, kDownloadManager)));
  }});
  EXPECT_TRUE(manager);
  size_t started = 0;
  for (const auto& call : plat::ui::RecordedCalls()) started += call.function == "CreateProcessW";
  EXPECT_EQ(started, 1u);
}

// The panes' Default button and the object choice change the live settings;
// Cancel gives back all of them, byte for byte.
TEST_F(ColourAdjustTest, CancelGivesBackEveryByteOfTheSettings) {
  Attach();
  Adjust().MatchAll.nBrightness = 3;
  const OEMDEV before = Settings();
  RunColorAdjust({[&](HWND dialog) {
    ChooseObject(dialog, kPhoto);
    vxtest::TypeStep(1453, u"-7")(plat::ui::FindItem(dialog, kMatchPaneId));
    EXPECT_EQ(Adjust().nMatchSettings, 1);
    EXPECT_EQ(Adjust().nMatchType, 1);
    EXPECT_EQ(Adjust().EachPhoto.Match.nBrightness, -7);
  }},
                 IDCANCEL);
  EXPECT_EQ(std::memcmp(&before, &Settings(), sizeof(OEMDEV)), 0);
  static_assert(sizeof(OEMDEV) == 10584);
}

}  // namespace
