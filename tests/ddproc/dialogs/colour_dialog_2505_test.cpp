// Template 2505 (plain combos) through the procedure the hook names: the
// printer's RGB source, destination and simulation profiles under both host
// forms, message 1124, edge boxes, the Download Manager button and help.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <plat/ui_driver.h>
#include <plat/win.h>

#include <ddproc/colour_dialog_templates.h>

#include "colour_dialog_fixture.h"

namespace ddproctest {
namespace {

// The tests run template 2505 through the procedure that FindColourDialogProc returns, on a page
// of either host form. Attach comes first, then the page, then Profiles, which writes the
// printer's profile lists into that page's work area. While it is filled, a combo takes its table
// rows first and the listed profiles behind them, with values counted from 256 for RGB sources and
// from 128 for destinations and simulations. Steps check the combos and the record while the
// dialog is open, and checks after RunHooked see what OK or Cancel left.
HWND Item(HWND dialog, int id) { return GetDlgItem(dialog, id); }

class Colour2505 : public ColourDialog {
 protected:
  // Call this again after each new page, since the lists are registered in the current page's work
  // area. The clear keeps a second call from doubling the RGB list. The empty name of sim0 is
  // deliberate input: such a profile is shown without parentheses.
  void Profiles() {
    rgb_.clear();
    for (int i = 0; i < 4; ++i)
      rgb_.push_back(ProfileRef(u"rgb" + std::u16string(1, char16_t(u'0' + i)), u"Profile " + std::u16string(1, char16_t(u'0' + i))));
    sim_ = {ProfileRef(u"sim0", u""), ProfileRef(u"sim1", u"Press")};
    dest_ = {ProfileRef(u"dest0", u"Paper A")};
    ListProfiles();
  }
};

TEST_F(Colour2505, RgbSourceProfilesFollowTheTableOnlyOutsideThePrinterSheet) {
  Attach();
  const std::vector<std::u16string> table = {u"Device RGB", u"sRGB", u"Wide RGB 1998"};
  HostPage();
  Profiles();
  RunHooked(2505, {[&](HWND d) {
        std::vector<std::u16string> expected = table;
        for (int i = 0; i < 4; ++i)
          expected.push_back(u"rgb" + std::u16string(1, char16_t(u'0' + i)) + u" (Profile " +
                             std::u16string(1, char16_t(u'0' + i)) + u") ");
        EXPECT_EQ(plat::ui::Items(Item(d, 1509)), expected);
        EXPECT_EQ(SendMessageW(Item(d, 1509), CB_GETITEMDATA, 3, 0), 256);
        // Three table rows come first, so index 6 is the profile with index 3 and carries 256 + 3
        // = 259.
        EXPECT_EQ(SendMessageW(Item(d, 1509), CB_GETITEMDATA, 6, 0), 259);
        // Destinations and simulations: 128 + i behind the table's choices.
        EXPECT_EQ(plat::ui::Items(Item(d, 1524)),
                  (std::vector<std::u16string>{u"None", u"Web offset", u"Euroscale", u"sim0 ", u"sim1 (Press) "}));
        // Index 4 is the second simulation profile behind three table choices: 128 + 1 = 129.
        EXPECT_EQ(SendMessageW(Item(d, 1524), CB_GETITEMDATA, 4, 0), 129);
        EXPECT_EQ(SendMessageW(Item(d, 1592), CB_GETITEMDATA, 1, 0), 128);
      },
      plat::ui::ClickStep(IDCANCEL)});

  SheetPage();
  Profiles();
  RunHooked(2505, {[&](HWND d) {
        // Under the printer sheet the printer's RGB profiles are left out, and so is the third
        // table row. Destination profiles are still listed, as the next check shows.
        EXPECT_EQ(plat::ui::Items(Item(d, 1509)), (std::vector<std::u16string>{u"Device RGB", u"sRGB"}));
        EXPECT_EQ(plat::ui::Items(Item(d, 1592)), (std::vector<std::u16string>{u"Automatic", u"dest0 (Paper A) "}));
      },
      plat::ui::ClickStep(IDCANCEL)});
}

TEST_F(Colour2505, ChoosingAProfileStoresItsValueAndReference) {
  Attach();
  HostPage();
  Profiles();
  RunHooked(2505, {[&](HWND d) {
        ASSERT_TRUE(plat::ui::SelectComboIndex(Item(d, 1504), 2 + 3));  // two table rows, then profile 3
        EXPECT_EQ(Live()->nImageRGBColor, 259);
        EXPECT_EQ(std::memcmp(&Live()->ImageRGBSc, &rgb_[3], sizeof(ColorProfileRef)), 0);
        ASSERT_TRUE(plat::ui::SelectComboText(Item(d, 1509), u"sRGB"));
        EXPECT_EQ(Live()->nCharRGBColor, 1);
        // A table row stores its display name as the reference and leaves the download name empty,
        // whereas a printer profile is copied whole.
        EXPECT_EQ(std::u16string(Live()->CharRGBSc.szProfileName), u"sRGB");
        EXPECT_EQ(Live()->CharRGBSc.szDownloadName[0], 0);
        ASSERT_TRUE(plat::ui::SelectComboIndex(Item(d, 1592), 1));
        EXPECT_EQ(Live()->nCharDestColor, 128);
        EXPECT_EQ(std::memcmp(&Live()->CharDestSc, &dest_[0], sizeof(ColorProfileRef)), 0);
      },
      plat::ui::ClickStep(IDOK)});
  EXPECT_EQ(Live()->nImageRGBColor, 259);
  EXPECT_EQ(Live()->nCharDestColor, 128);
}

// A simulation profile found by its download name sits behind however many
// choices "SimulationProf" has (three in the sample).
TEST_F(Colour2505, ProfilesAreFoundAgainByDownloadName) {
  Attach();
  HostPage();
  Profiles();
  Live()->nSimProfileMode = 200;  // no item carries it
  // The capitals differ from the listed sim1, so the search by download name must ignore case.
  Live()->SimProfile = ProfileRef(u"SIM1", u"");
  Live()->nImageDestColor = 128;
  Live()->ImageDestSc = ProfileRef(u"DEST0", u"");
  RunHooked(2505, {[&](HWND d) {
        EXPECT_EQ(plat::ui::Selection(Item(d, 1524)), 3 + 1);
        // The item found carries 129, but finding it does not rewrite the record, which keeps 200
        // until something is stored.
        EXPECT_EQ(Live()->nSimProfileMode, 200);  // found: nothing stored
        EXPECT_EQ(plat::ui::Selection(Item(d, 1599)), 1);
      },
      plat::ui::ClickStep(IDCANCEL)});
}

TEST_F(Colour2505, ADestinationWhoseProfileIsGoneFallsBackAfterTheProfilesChange) {
  Attach();
  HostPage();
  Profiles();
  Live()->nImageDestColor = 128;
  Live()->ImageDestSc = dest_[0];
  RunHooked(2505, {[&](HWND d) {
        EXPECT_EQ(plat::ui::Selection(Item(d, 1599)), 1);
        // Replaces the entry in place, so the pointer and count in the work area stay valid
        // without another ListProfiles. The record holds its own copy of the old reference. The
        // new entry again gets 128, the value still in the record, so the fallback below shows
        // that a matching value is not enough when the download name differs.
        dest_[0] = ProfileRef(u"other", u"");  // the profile manager replaced it
        SendMessageW(d, vx::ddproc::WM_COLOUR_PROFILES_CHANGED, 0, 0);
        EXPECT_EQ(plat::ui::Items(Item(d, 1599)), (std::vector<std::u16string>{u"Automatic", u"other "}));
        EXPECT_EQ(plat::ui::Selection(Item(d, 1599)), 0);
        EXPECT_EQ(Live()->nImageDestColor, 0);
        const ColorProfileRef empty{};
        EXPECT_EQ(std::memcmp(&Live()->ImageDestSc, &empty, sizeof(ColorProfileRef)), 0);
      },
      plat::ui::ClickStep(IDOK)});
}

// A click on an edge box runs no constraint check and leaves the record;
// OK stores the box, Cancel keeps the byte it had.
TEST_F(Colour2505, EdgeBoxesReachTheRecordAtOkOnly) {
  Attach();
  HostPage();
  // The click flips the box, so a start value of 0 becomes 1 at OK and 1 becomes 0, while both
  // Cancel rows end where they began.
  const struct {
    BYTE before;
    int button;
    BYTE after;
  } cases[] = {{0, IDOK, 1}, {1, IDOK, 0}, {0, IDCANCEL, 0}, {1, IDCANCEL, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.before) << " " << c.button);
    // Written before the dialog opens because the box takes its first state from this byte.
    Live()->nTextEdge = c.before;
    RunHooked(2505, {[&](HWND d) {
                       ui_state_->Clear();
                       ASSERT_TRUE(plat::ui::Click(Item(d, 2510)));
                       EXPECT_EQ(Live()->nTextEdge, c.before);
                       EXPECT_EQ(ui_state_->CountOf("DoConstraints"), 0);
                     },
                     plat::ui::ClickStep(c.button)});
    EXPECT_EQ(Live()->nTextEdge, c.after);
  }
}

TEST_F(Colour2505, DownloadManagerButtonFollowsTheInstalledManager) {
  Attach();
  HostPage();
  for (BOOL installed : {FALSE, TRUE}) {
    // Set before each run, as the button's state is checked in the first step with no further
    // message sent.
    ui_state_->downloadManagerInstalled = installed;
    RunHooked(2505, {[&](HWND d) { EXPECT_EQ(IsWindowEnabled(Item(d, 1393)) != FALSE, installed != FALSE); },
                   plat::ui::ClickStep(IDCANCEL)});
  }
}

TEST_F(Colour2505, HelpGoesToTheHelpFileWithTheTemplatesTable) {
  Attach();
  HostPage();
  // WinHelp is still part of Windows at version 5.1, and the three calls expected below all go to
  // WinHelpW.
  plat::ui::SetOsVersion(5, 1, 2600);
  RunHooked(2505, {[&](HWND d) {
        HELPINFO info{};
        info.cbSize = sizeof(info);
        info.iCtrlId = 1504;
        info.hItemHandle = Item(d, 1504);
        SendMessageW(d, WM_HELP, 0, LPARAM(&info));
        // WM_CONTEXTMENU names the control by its window handle in wParam, while WM_HELP above
        // carries it inside HELPINFO.
        SendMessageW(d, WM_CONTEXTMENU, WPARAM(Item(d, 1509)), 0);
      },
      plat::ui::ClickStep(IDHELP), plat::ui::ClickStep(IDCANCEL)});
  const auto& calls = plat::ui::RecordedCalls();
  // Stops the test on a wrong count, because the loop below indexes three entries.
  ASSERT_EQ(calls.size(), 3u);
  const struct {
    UINT_PTR command;
    UINT_PTR data;
  } expected[] = {{HELP_WM_HELP, UINT_PTR(vx::ddproc::kColourSetting2505.helpIds)},
                  {HELP_CONTEXTMENU, UINT_PTR(vx::ddproc::kColourSetting2505.helpIds)},
                  {HELP_CONTEXT, 6633}};
  // The order matters: the two messages pass the template's own id table by address, and the Help
  // button, clicked last, passes the topic number 6633.
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(calls[i].function, "WinHelpW");
    EXPECT_EQ(calls[i].command, expected[i].command) << i;
    EXPECT_EQ(calls[i].data, expected[i].data) << i;
  }
}

}  // namespace
}  // namespace ddproctest
