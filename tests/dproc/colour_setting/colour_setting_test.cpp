// The colour setting dialog under an option-item host, as the Quality page
// opens it: VORMEX_D's hook fills the template that is open, "Manage
// Profiles..." runs the profile manager and the lists of the open dialog
// follow its OK, "Download Manager" starts the program or warns; and the
// dialog without VORMEX_D.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <plat/registry.h>
#include <plat/ui_driver.h>
#include <vx/profile_display.h>

#include <dproc/colour_profile_dialogs.h>

#include "keep_picture.h"
#include "profile_dialog_fixture.h"

namespace {

using namespace pmtest;

// Control ids of the colour setting templates. The tests find buttons and lists by these numbers
// alone, so they have to match the dialog resources.
constexpr int kManageProfiles = 1528, kDownloadManager = 1393, kImageRgbSource = 1504, kSimulation = 1524;

// Counts over the whole record of platform calls, by exact function name. An expected number
// therefore covers everything recorded so far, not just the last step.
size_t Calls(const char* function) {
  size_t n = 0;
  for (const auto& call : plat::ui::RecordedCalls()) n += call.function == function;
  return n;
}

// Gets the expected text from FormatProfileDisplayName, so the tests compare whole list entries
// without spelling out how name and location are joined.
std::u16string DisplayName(const ColorProfileRef& profile) {
  WCHAR text[kProfileDisplayCapacity];
  EXPECT_TRUE(FormatProfileDisplayName(profile, text, kProfileDisplayCapacity));
  return text;
}

class ColourSetting : public ProfileDialogTest {
 protected:
  // The dialog the Quality page's "Setting..." opens; `steps` run in
  // template `id`, then Cancel ends it.
  INT_PTR Open(int id, std::vector<plat::ui::Step> steps) {
    // Appended last, so that it runs after the caller's steps. The IsWindow check covers a step
    // that has already closed the dialog.
    steps.push_back([](HWND dialog) {
      if (IsWindow(dialog)) EndDialog(dialog, IDCANCEL);
    });
    // The steps must be registered before the dialog is opened, because the call below returns
    // only when the dialog has ended.
    plat::ui::OnDialog(id, std::move(steps));
    return OpenColorSettingDialog(nullptr, Context());
  }
};

// Under the host the open template is 122; VORMEX_D fills it as 122 (its
// simulation list is 122's alone) and refills its RGB source lists from the
// profile manager's lists after OK.
TEST_F(ColourSetting, TheProfileManagersListsReachTheOpenDialog) {
  Attach();
  UseHost();
  const ColorProfileRef scan = Profile(u"SCAN.ICC", u"Scanner RGB", kMemory, kRgb);
  SetDevice({scan}, {});
  std::vector<std::u16string> before, after;
  Open(122, {[&](HWND d) {
    EXPECT_FALSE(plat::ui::Items(GetDlgItem(d, kSimulation)).empty());
    before = plat::ui::Items(GetDlgItem(d, kImageRgbSource));
    // The profile manager's steps are registered from inside the outer step, before the click that
    // opens it. The click returns once the manager has closed, so the lists can be read again
    // straight after it.
    plat::ui::OnDialog(kProfileManagerId, {[&](HWND m) {
                                             // Two profiles are put together here: the device's
                                             // SCAN.ICC, taken from row 0 of list 1533, and
                                             // LOCAL.ICC, typed in with its name and location. OK
                                             // then keeps both.
                                             ASSERT_TRUE(plat::ui::SelectRow(GetDlgItem(m, 1533), 0));
                                             ASSERT_TRUE(plat::ui::Click(GetDlgItem(m, 1534)));
                                             ASSERT_TRUE(plat::ui::Click(GetDlgItem(m, 1540)));
                                             ASSERT_TRUE(plat::ui::Type(GetDlgItem(m, 1543), u"LOCAL.ICC"));
                                             ASSERT_TRUE(plat::ui::Type(GetDlgItem(m, 1545), u"Mine"));
                                             ASSERT_TRUE(plat::ui::SelectComboText(GetDlgItem(m, 1624), u"Hard Disk"));
                                             ASSERT_TRUE(plat::ui::Click(GetDlgItem(m, IDOK)));
                                           }});
    ASSERT_TRUE(plat::ui::Click(GetDlgItem(d, kManageProfiles)));
    after = plat::ui::Items(GetDlgItem(d, kImageRgbSource));
  }});
  const std::u16string scan_text = DisplayName(scan), local_text = DisplayName(Profile(u"LOCAL.ICC", u"Mine", kHdd));
  // The device's own profile must be absent before the manager adds it. Otherwise finding it
  // afterwards would prove nothing about the refill.
  EXPECT_EQ(std::count(before.begin(), before.end(), scan_text), 0);
  EXPECT_EQ(std::count(after.begin(), after.end(), scan_text), 1);
  EXPECT_EQ(std::count(after.begin(), after.end(), local_text), 1);
  // Storage keeps the order in which the profiles were added. The last field is the location: 1
  // for the profile in memory, 2 for the one on the hard disk.
  EXPECT_EQ(Stored(0), (std::vector<std::string>{"SCAN.ICC|Scanner RGB|1", "LOCAL.ICC|Mine|2"}));
}

// "Manage Profiles..." opens the variant of the model's colour-setting type.
TEST_F(ColourSetting, ManageProfilesOpensTheVariantOfTheType) {
  // Each row gives the type, the colour setting template, the manager template and the tab texts
  // expected in it. TYPE2 gets the list variant, and only TYPE3 has the Destination tab.
  const struct {
    const char* type;
    int dialog, manager;
    std::vector<std::u16string> tabs;
  } cases[] = {{"TYPE2", 124, kProfileListId, {u"RGB Color", u"Simulation"}},
               {"TYPE5", 2507, kProfileManagerId, {u"RGB Color", u"Simulation"}},
               {"TYPE3", 128, kProfileManagerId, {u"RGB Color", u"Simulation", u"Destination"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // The framework has already run SetUp once and runs TearDown once more at the end. Calling
    // them in this order keeps the pairs matched and gives each type a fresh state.
    TearDown();
    SetUp();
    Attach({c.type});
    UseHost();
    // Declared inside the loop, so a manager that does not open leaves it empty and the comparison
    // fails instead of seeing the previous type's tabs.
    std::vector<std::u16string> tabs;
    Open(c.dialog, {[&](HWND d) {
      // The first step reads the tabs while the manager is open, and the second cancels it so that
      // the click below can return.
      plat::ui::OnDialog(c.manager, {[&](HWND m) { tabs = plat::ui::Items(GetDlgItem(m, 1531)); },
                                     plat::ui::ClickStep(IDCANCEL)});
      ASSERT_TRUE(plat::ui::Click(GetDlgItem(d, kManageProfiles)));
    }});
    EXPECT_EQ(tabs, c.tabs);
  }
}

// Both outcomes are tried in one open dialog: the first click finds no program and warns, the
// second comes after InstallDownloadManager and starts it.
TEST_F(ColourSetting, DownloadManagerStartsTheProgramOrWarns) {
  Attach();
  UseHost();
  Open(122, {[&](HWND d) {
    // Only clicks act.
    SendMessageW(d, WM_COMMAND, MAKEWPARAM(kDownloadManager, 1), 0);
    // The high word of WPARAM is the notification code. BN_CLICKED is 0, so a code of 1 from
    // either button must open neither a message box nor the manager.
    SendMessageW(d, WM_COMMAND, MAKEWPARAM(kManageProfiles, 1), 0);
    EXPECT_TRUE(plat::ui::MessageBoxes().empty());
    // The answer has to be queued before the click, since the message box appears while the click
    // is still being handled.
    plat::ui::AnswerMessageBox(IDOK);
    ASSERT_TRUE(plat::ui::Click(GetDlgItem(d, kDownloadManager)));
    ASSERT_EQ(plat::ui::MessageBoxes().size(), 1u);
    EXPECT_EQ(plat::ui::MessageBoxes()[0].caption, u"Device Login");
    // The sentence is exactly 42 characters long, so whatever text follows it in the box is left
    // unchecked.
    EXPECT_EQ(plat::ui::MessageBoxes()[0].text.substr(0, 42), u"The Download Manager could not be started.");
    EXPECT_TRUE(IsWindow(d));
    InstallDownloadManager();
    ASSERT_TRUE(plat::ui::Click(GetDlgItem(d, kDownloadManager)));
    // The count is still 1, the box of the first click, so the second click brought no new
    // warning.
    EXPECT_EQ(plat::ui::MessageBoxes().size(), 1u);
  }});
  // One start in all: the click that ended in the warning must not have recorded a process start.
  EXPECT_EQ(Calls("CreateProcessW"), 1u);
}

TEST_F(ColourSetting, WithoutTheDeviceModuleOnlyHelpWorks) {
  Attach({nullptr, false});
  UseHost();
  // The help request below is expected to go through WinHelpW with this version set. The later sum
  // includes HtmlHelpW as well, so a call by the other route would also be noticed.
  plat::ui::SetOsVersion(5, 1, 2600);
  Open(122, {[&](HWND d) {
    HELPINFO info{};
    info.cbSize = sizeof info;
    info.hItemHandle = GetDlgItem(d, kManageProfiles);
    SendMessageW(d, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
    ASSERT_EQ(Calls("WinHelpW"), 1u);
    const auto& help = plat::ui::RecordedCalls().back();
    EXPECT_EQ(help.command, UINT_PTR(HELP_WM_HELP));
    // The help data is an array of pairs, control id then help context, closed by an id of 0. That
    // is why the loop steps by two and pushes the element after the id.
    const auto* map = reinterpret_cast<const DWORD*>(help.data);
    std::vector<DWORD> contexts;
    for (int i = 0; map[i] != 0; i += 2)
      if (map[i] == kManageProfiles || map[i] == kDownloadManager || map[i] == 1069) contexts.push_back(map[i + 1]);
    // The contexts are collected in the order of the map, so the comparison also fixes the order
    // of these three rows. A context of -1 marks a control without help.
    EXPECT_EQ(contexts, (std::vector<DWORD>{6840, 6850, DWORD(-1)}));
    // Id 9 is IDHELP. Without the device module, none of the three clicks may show a box, add a
    // help call or close the dialog.
    for (int id : {kManageProfiles, kDownloadManager, 9}) ASSERT_TRUE(plat::ui::Click(GetDlgItem(d, id)));
    EXPECT_TRUE(plat::ui::MessageBoxes().empty());
    EXPECT_EQ(Calls("WinHelpW") + Calls("HtmlHelpW"), 1u);
    EXPECT_TRUE(IsWindow(d));
  }});
}

}  // namespace
