// The Color Profile Management dialog driven as a person uses it: template
// 126 with the device's profiles beside the driver's lists and template
// 2524 with the driver's lists only, on the stand-in sheet state whose work
// area holds the shared lists and the device's answer; what OK and Cancel
// leave in the shared lists and the user's registry lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <plat/commctrl.h>
#include <plat/ui_driver.h>
#include <vx/default_settings.h>

#include <dproc/colour_profile_dialogs.h>

#include "keep_picture.h"
#include "list_cells.h"
#include "profile_dialog_fixture.h"

namespace {

using namespace pmtest;
using Rows = std::vector<std::string>;

// Control ids of the dialog templates. The list template lacks kAvailable, so GetDlgItem gives
// null for it there.
constexpr int kTabs = 1531, kAvailable = 1533, kAddSel = 1534, kAddAll = 1535, kRemove = 1536, kDriver = 1538,
              kNew = 1540, kFileEdit = 1543, kProfileEdit = 1545, kLocation = 1624, kHintText = 1016;
const std::u16string kEmptyNameHint = u"Enter a file name.", kDuplicateHint = u"This name is already used.";

bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

// A list view's rows as "file|profile|location name", with "*" after the
// rows of the device's profiles.
Rows ListRows(HWND dialog, int id) {
  HWND list = GetDlgItem(dialog, id);
  Rows rows;
  const int count = int(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  for (int row = 0; row < count; ++row) {
    std::string text;
    for (int column = 0; column < 3; ++column) {
      if (column > 0) text += '|';
      // Characters are narrowed to char, so names used in these tests must stay within ASCII.
      for (char16_t c : vxtest::ListCellText(list, int(row), column)) text += char(c);
    }
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    // The dialog keeps 1 in the item's parameter for a row that came from the device; the mark
    // makes the origin visible in the comparisons.
    rows.push_back(text + (item.lParam == 1 ? "*" : ""));
  }
  return rows;
}

// The hint a person sees: empty when the hint area is shrunk to nothing.
std::u16string Hint(HWND dialog) {
  // The control may still hold its old text when it is shrunk, so the width decides and not the
  // text.
  RECT area{};
  GetWindowRect(GetDlgItem(dialog, kHintText), &area);
  return area.right > area.left ? plat::ui::Text(GetDlgItem(dialog, kHintText)) : u"";
}

bool SelectRow(HWND dialog, int list, int row) { return plat::ui::SelectRow(GetDlgItem(dialog, list), row); }
bool Click(HWND dialog, int id) { return plat::ui::Click(GetDlgItem(dialog, id)); }

// The tabs' page holds the driver list and the Edit group, from behind them.
bool TabsFrameTheLists(HWND dialog) {
  HWND tabs = GetDlgItem(dialog, kTabs);
  RECT page{};
  GetWindowRect(tabs, &page);
  // With FALSE the message turns the control's window rectangle into its display area, the part
  // below the tabs. Screen coordinates are used throughout, so the rectangles can be compared
  // directly.
  SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&page));
  for (int id : {kDriver, 1541}) {
    RECT r{};
    GetWindowRect(GetDlgItem(dialog, id), &r);
    if (r.left < page.left || r.top < page.top || r.right > page.right || r.bottom > page.bottom) return false;
  }
  // No window after the tab control means it is lowest in the z-order; higher up it could cover
  // the lists it frames.
  return GetWindow(tabs, GW_HWNDNEXT) == nullptr;
}

// Makes HANDA.ICC, HANDB.ICC and so on. The names differ from each other, so no row counts as a
// duplicate; a count above 26 would run past the letters.
std::vector<ColorProfileRef> Numbered(int count, LONG location) {
  std::vector<ColorProfileRef> list;
  for (int i = 0; i < count; ++i) list.push_back(Profile(u"HAND" + std::u16string(1, u'A' + i) + u".ICC", u"", location));
  return list;
}

class ProfileManager : public ProfileDialogTest {};

// Reaches the limit in two ways: 8 shared rows plus both device profiles make 10 through Add All,
// and 9 plus one selected profile make 10 through Add.
TEST_F(ProfileManager, TheDriverListHoldsTenRows) {
  Attach();
  const std::vector<ColorProfileRef> device = {Profile(u"SCAN.ICC", u"Scanner", kMemory, kRgb),
                                               Profile(u"MON.ICC", u"Screen", kMemory, kRgb)};
  const struct {
    int shared;
    bool add_all_at_opening;
  } cases[] = {{8, true}, {9, false}};
  // Cancel leaves the shared list as it was, so both lists are set anew for each case; the setters
  // free what was there before.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shared);
    SetShared(0, Numbered(c.shared, kHdd));
    SetDevice(device, {});
    Run(kProfileManagerId, ProfileManagerDlgProc, {[&](HWND d) {
          EXPECT_EQ(ListRows(d, kAvailable), (Rows{"SCAN.ICC|Scanner|Memory", "MON.ICC|Screen|Memory"}));
          // Add All needs room for the whole available list: 8 + 2 fits in ten rows, 9 + 2 does
          // not.
          EXPECT_EQ(Enabled(d, kAddAll), c.add_all_at_opening);
          // Nothing is selected in the available list yet, so there is nothing for this button to
          // add.
          EXPECT_FALSE(Enabled(d, kAddSel));
          EXPECT_TRUE(Enabled(d, kNew));
          if (c.add_all_at_opening) {
            ASSERT_TRUE(Click(d, kAddAll));
          } else {
            ASSERT_TRUE(SelectRow(d, kAvailable, 0));
            EXPECT_TRUE(Enabled(d, kAddSel));
            ASSERT_TRUE(Click(d, kAddSel));
            // The next available row is selected, but the list is full.
            EXPECT_EQ(plat::ui::Selection(GetDlgItem(d, kAvailable)), 0);
          }
          EXPECT_EQ(ListRows(d, kDriver).size(), 10u);
          EXPECT_EQ(ListRows(d, kDriver).back(), c.add_all_at_opening ? "MON.ICC|Screen|Memory*"
                                                                        : "SCAN.ICC|Scanner|Memory*");
          // With ten rows each way of adding is closed, even though in the second case a row is
          // still available and selected.
          for (int id : {kNew, kAddSel, kAddAll}) EXPECT_FALSE(Enabled(d, id)) << id;
        },
        plat::ui::ClickStep(IDCANCEL)});
  }
}

// Takes one new row through its states: no name, a name already in use, and a valid name, watching
// what the dialog locks in each of them.
TEST_F(ProfileManager, AHandMadeEntryNeedsANameNoOtherRowHasAtItsLocation) {
  Attach();
  SetDevice({Profile(u"SCAN.ICC", u"Scanner", kMemory, kRgb)}, {});
  const INT_PTR result = Run(kProfileManagerId, ProfileManagerDlgProc, {[&](HWND d) {
    ASSERT_TRUE(Click(d, kNew));
    EXPECT_EQ(ListRows(d, kDriver).size(), 1u);
    EXPECT_EQ(Hint(d), kEmptyNameHint);
    // While the new row has no name, the user can neither leave it nor finish with OK; the edit
    // fields are the way on.
    for (int id : {IDOK, kAvailable, kDriver, kTabs, kNew, kRemove}) EXPECT_FALSE(Enabled(d, id)) << id;
    EXPECT_TRUE(Enabled(d, kFileEdit));
    // The driver list holds just this row, so the duplicate found below is the device's SCAN.ICC
    // in the available list. The lower case shows that the comparison ignores case.
    ASSERT_TRUE(plat::ui::Type(GetDlgItem(d, kFileEdit), u"scan.icc"));
    ASSERT_TRUE(plat::ui::SelectComboText(GetDlgItem(d, kLocation), u"Memory"));
    EXPECT_EQ(ListRows(d, kDriver), Rows{"scan.icc||Memory"});
    EXPECT_EQ(Hint(d), kDuplicateHint);
    for (int id : {IDOK, kAvailable, kDriver, kTabs}) EXPECT_FALSE(Enabled(d, id)) << id;
    vxtest::KeepPicture(d, "profile_manager_invalid_entry");
    // Were the tab control usable, the switch would be refused.
    EnableWindow(GetDlgItem(d, kTabs), TRUE);
    // The selection call itself succeeds, but the dialog keeps tab 0, so the rule does not rest on
    // the disabled control alone.
    EXPECT_TRUE(plat::ui::SelectTab(GetDlgItem(d, kTabs), 1));
    EXPECT_EQ(plat::ui::Selection(GetDlgItem(d, kTabs)), 0);
    // Elsewhere the same name is another profile.
    ASSERT_TRUE(plat::ui::SelectComboText(GetDlgItem(d, kLocation), u"Hard Disk"));
    // Name and location together identify a profile: scan.icc on the hard disk does not clash with
    // SCAN.ICC in memory, and everything unlocks again.
    EXPECT_EQ(Hint(d), u"");
    for (int id : {IDOK, kAvailable, kDriver, kTabs}) EXPECT_TRUE(Enabled(d, id)) << id;
    ASSERT_TRUE(plat::ui::Type(GetDlgItem(d, kProfileEdit), u"Local"));
    ASSERT_TRUE(Click(d, IDOK));
  }});
  EXPECT_EQ(result, IDOK);
  // The sheet had no shared list yet: OK gave it one.
  EXPECT_EQ(Shared(0), Rows{"scan.icc|Local|2"});
  EXPECT_EQ(Stored(0), Rows{"scan.icc|Local|2"});
  // An empty result differs from "none": OK stored a count of zero for the kinds that were not
  // edited.
  EXPECT_EQ(Stored(1), Rows{});
  EXPECT_EQ(Stored(2), Rows{});
}

// Cancel ends this dialog after rows were removed, so the test covers both the moves between the
// two lists and the return to the old state.
TEST_F(ProfileManager, RemoveAsksFirstAndGivesTheDevicesProfilesBack) {
  Attach();
  SetShared(0, {Profile(u"A.ICC", u"First", kMemory), Profile(u"HAND.ICC", u"Mine", kHdd)});
  // a.icc and A.ICC in memory are the same profile whatever the case. The row therefore shows in
  // the driver list with the device mark, in the shared list's spelling, and is missing from the
  // available list.
  SetDevice({Profile(u"a.icc", u"First", kMemory, kRgb), Profile(u"B.ICC", u"Second", kMemory, kRgb)}, {});
  // Set to something definite before the dialog runs, to see what it holds after the dialog has
  // ended.
  Settings().dwProfSrcType = kFlash;
  const INT_PTR result = Run(kProfileManagerId, ProfileManagerDlgProc, {[&](HWND d) {
    EXPECT_EQ(ListRows(d, kAvailable), Rows{"B.ICC|Second|Memory"});
    EXPECT_EQ(ListRows(d, kDriver), (Rows{"A.ICC|First|Memory*", "HAND.ICC|Mine|Hard Disk"}));
    ASSERT_TRUE(SelectRow(d, kDriver, 0));
    // The device's file name is fixed; its profile name is not.
    EXPECT_FALSE(Enabled(d, kFileEdit));
    EXPECT_FALSE(Enabled(d, kLocation));
    EXPECT_TRUE(Enabled(d, kProfileEdit));
    // The first round answers No: the question must have been asked once and both rows must still
    // be there.
    plat::ui::AnswerMessageBox(IDNO);
    ASSERT_TRUE(Click(d, kRemove));
    ASSERT_EQ(plat::ui::MessageBoxes().size(), 1u);
    EXPECT_EQ(plat::ui::MessageBoxes()[0].caption, u"Delete");
    EXPECT_NE(plat::ui::MessageBoxes()[0].text.find(u"Do you want to delete"), std::u16string::npos);
    EXPECT_NE(plat::ui::MessageBoxes()[0].text.find(u"A.ICC"), std::u16string::npos);
    EXPECT_EQ(ListRows(d, kDriver).size(), 2u);
    plat::ui::AnswerMessageBox(IDYES);
    ASSERT_TRUE(Click(d, kRemove));
    // The removed device profile comes back at the end of the available list, not at its place in
    // the device's own order.
    EXPECT_EQ(ListRows(d, kAvailable), (Rows{"B.ICC|Second|Memory", "A.ICC|First|Memory"}));
    EXPECT_EQ(ListRows(d, kDriver), Rows{"HAND.ICC|Mine|Hard Disk"});
    // The row that moved up is selected, so the next click on Remove needs no new selection.
    EXPECT_EQ(plat::ui::Selection(GetDlgItem(d, kDriver)), 0);
    plat::ui::AnswerMessageBox(IDYES);
    ASSERT_TRUE(Click(d, kRemove));
    EXPECT_EQ(ListRows(d, kDriver), Rows{});
    // HAND.ICC did not come from the device, so removing it adds nothing to the available list:
    // the count stays at 2.
    EXPECT_EQ(ListRows(d, kAvailable).size(), 2u);
    // With the driver list empty, the focus has moved on to OK.
    EXPECT_EQ(GetFocus(), GetDlgItem(d, IDOK));
  },
  plat::ui::ClickStep(IDCANCEL)});
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(Shared(0), (Rows{"A.ICC|First|1", "HAND.ICC|Mine|2"}));
  // No count was stored, so Cancel did not write the registry list at all, not even as an empty
  // one.
  EXPECT_EQ(Stored(0), Rows{"none"});
  EXPECT_EQ(Settings().dwProfSrcType, ModuleDefaults().oemdev.dwProfSrcType);
  const ColorProfileRef* working = Work()->pRgbSourceWork;
  const ColorProfileRef* device = Work()->pRgbSourceDevice;
  // The dialog frees its working copy and the device's lists when it ends, which is why a test
  // must call SetDevice again before another run.
  EXPECT_EQ(working, nullptr);
  EXPECT_EQ(device, nullptr);
}

TEST_F(ProfileManager, EachTabEditsItsOwnListAndOkWritesThemAll) {
  Attach();
  SetShared(0, {Profile(u"RGB.ICC", u"Source", kHdd)});
  SetShared(1, {Profile(u"SIM.ICC", u"Press", kFlash)});
  SetShared(2, {Profile(u"DEST.ICC", u"Paper", kFlash)});
  // The second list serves both the simulation and the destination tab, so PRESS.ICC is available
  // on each of them.
  SetDevice({Profile(u"SCAN.ICC", u"Scanner", kMemory, kRgb)}, {Profile(u"PRESS.ICC", u"Offset", kFlash, kCmyk)});
  const INT_PTR result = Run(kProfileManagerId, ProfileManagerDlgProc, {[&](HWND d) {
    HWND tabs = GetDlgItem(d, kTabs);
    EXPECT_EQ(plat::ui::Items(tabs), (std::vector<std::u16string>{u"RGB Color", u"Simulation", u"Destination"}));
    EXPECT_EQ(Hint(d), u"Select the colour profiles to use.");
    EXPECT_EQ(ListRows(d, kAvailable), Rows{"SCAN.ICC|Scanner|Memory"});
    vxtest::KeepPicture(d, "profile_manager_rgb");
    ASSERT_TRUE(plat::ui::SelectTab(tabs, 1));
    EXPECT_EQ(ListRows(d, kAvailable), Rows{"PRESS.ICC|Offset|Flash ROM"});
    EXPECT_EQ(ListRows(d, kDriver), Rows{"SIM.ICC|Press|Flash ROM"});
    ASSERT_TRUE(SelectRow(d, kDriver, 0));
    // Selects the whole text first, so that the paste replaces Press instead of being added to it.
    SendMessageW(GetDlgItem(d, kProfileEdit), EM_SETSEL, 0, -1);
    ASSERT_TRUE(plat::ui::Paste(GetDlgItem(d, kProfileEdit), u"Renamed"));
    vxtest::KeepPicture(d, "profile_manager_simulation");
    ASSERT_TRUE(plat::ui::SelectTab(tabs, 2));
    // Adds on the destination tab alone; the simulation list looked at next must not have gained
    // PRESS.ICC.
    ASSERT_TRUE(Click(d, kAddAll));
    EXPECT_EQ(ListRows(d, kAvailable), Rows{});
    EXPECT_EQ(ListRows(d, kDriver), (Rows{"DEST.ICC|Paper|Flash ROM", "PRESS.ICC|Offset|Flash ROM*"}));
    vxtest::KeepPicture(d, "profile_manager_destination");
    ASSERT_TRUE(plat::ui::SelectTab(tabs, 1));
    // The new name has survived two changes of tab, so edits are kept in each tab's own list until
    // OK.
    EXPECT_EQ(ListRows(d, kDriver), Rows{"SIM.ICC|Renamed|Flash ROM"});
    ASSERT_TRUE(Click(d, IDOK));
  }});
  EXPECT_EQ(result, IDOK);
  // One set of expected rows serves the shared and the registry lists alike. SCAN.ICC was never
  // added, so it is not in the first.
  const Rows rgb{"RGB.ICC|Source|2"}, simulation{"SIM.ICC|Renamed|3"}, destination{"DEST.ICC|Paper|3",
                                                                                     "PRESS.ICC|Offset|3"};
  EXPECT_EQ(Shared(0), rgb);
  EXPECT_EQ(Shared(1), simulation);
  EXPECT_EQ(Shared(2), destination);
  EXPECT_EQ(Stored(0), rgb);
  EXPECT_EQ(Stored(1), simulation);
  EXPECT_EQ(Stored(2), destination);
}

TEST_F(ProfileManager, TheFileNameTakesFortyCharactersAFileNameMayHold) {
  Attach();
  Run(kProfileManagerId, ProfileManagerDlgProc, {[&](HWND d) {
    ASSERT_TRUE(Click(d, kNew));
    HWND edit = GetDlgItem(d, kFileEdit);
    ASSERT_TRUE(plat::ui::Type(edit, u"A/B:C*D?E\"F<G>H|I\\J.ICC"));
    EXPECT_EQ(plat::ui::Text(edit), u"ABCDEFGHIJ.ICC");
    // Typing goes on behind the 14 characters already there: 26 of the 40 fit and the rest is
    // refused, as the row below shows.
    ASSERT_TRUE(plat::ui::Type(edit, std::u16string(40, u'X')));
    EXPECT_EQ(plat::ui::Text(edit).size(), 40u);
    // The row follows the edit field at once. Both other columns are empty, as neither a profile
    // name nor a location was given.
    EXPECT_EQ(ListRows(d, kDriver), Rows{"ABCDEFGHIJ.ICC" + std::string(26, 'X') + "||"});
  },
  plat::ui::ClickStep(IDCANCEL)});
}

// The permission is the third option of Attach. Both lists hold an entry, so the buttons are not
// disabled merely for want of rows.
TEST_F(ProfileManager, WithoutChangePermissionOnlyOkAndCancelAct) {
  Attach({nullptr, true, 0});
  SetShared(0, {Profile(u"HAND.ICC", u"Mine", kHdd)});
  SetDevice({Profile(u"SCAN.ICC", u"Scanner", kMemory, kRgb)}, {});
  Run(kProfileManagerId, ProfileManagerDlgProc, {[&](HWND d) {
        for (int id : {kAvailable, kAddSel, kAddAll, kRemove, kDriver, kNew, kFileEdit, kProfileEdit, kLocation})
          EXPECT_FALSE(Enabled(d, id)) << id;
        EXPECT_TRUE(Enabled(d, IDOK));
        // The tabs stay usable because changing them only shows another list.
        EXPECT_TRUE(Enabled(d, kTabs));
      },
      plat::ui::ClickStep(IDCANCEL)});
}

// The variants of the model's colour-setting type: the tabs, and which
// registry lists OK writes.
TEST_F(ProfileManager, TheVariantsShowAndWriteTheirKindsOnly) {
  const struct {
    const char* type;
    WORD id;
    DLGPROC procedure;
    std::vector<std::u16string> tabs;
    bool writes_destination;
  } cases[] = {
      {"TYPE5", kProfileManagerId, ProfileManagerDlgProc, {u"RGB Color", u"Simulation"}, true},
      {"TYPE2", kProfileListId, ProfileListDlgProc, {u"RGB Color", u"Simulation"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // Each case needs a module attached with another description, so the fixture is taken down and
    // set up again inside the test. The first TearDown ends the framework's own SetUp, and the
    // framework's TearDown ends the last one.
    TearDown();
    SetUp();
    Attach({c.type});
    SetShared(0, {Profile(u"RGB.ICC", u"", kHdd)});
    // Neither variant shows a Destination tab. This entry tells whether OK still writes the hidden
    // kind: TYPE5 does, TYPE2 does not.
    SetShared(2, {Profile(u"NEW.ICC", u"", kHdd)});
    // Stores an empty list beforehand, so that a kind OK leaves alone reads as empty and not as
    // "none".
    WriteDestinationProfileList(sheet_->printer(), nullptr, 0);
    Run(c.id, c.procedure, {[&](HWND d) {
          EXPECT_EQ(plat::ui::Items(GetDlgItem(d, kTabs)), c.tabs);
          // The available list must be missing from the list template and present in the manager
          // template.
          EXPECT_EQ(GetDlgItem(d, kAvailable) == nullptr, c.id == kProfileListId);
          EXPECT_EQ(ListRows(d, kDriver), Rows{"RGB.ICC||Hard Disk"});
          EXPECT_TRUE(TabsFrameTheLists(d));
          if (c.id == kProfileListId) {
            // Without the device's lists every entry is made by hand.
            ASSERT_TRUE(SelectRow(d, kDriver, 0));
            EXPECT_TRUE(Enabled(d, kFileEdit));
            EXPECT_TRUE(Enabled(d, kLocation));
            vxtest::KeepPicture(d, "profile_list");
          }
          ASSERT_TRUE(Click(d, IDOK));
        }});
    EXPECT_EQ(Stored(0), Rows{"RGB.ICC||2"});
    // No simulation list was set, yet the result is empty and not "none", so OK wrote this kind in
    // both variants.
    EXPECT_EQ(Stored(1), Rows{});
    EXPECT_EQ(Stored(2), c.writes_destination ? Rows{"NEW.ICC||2"} : Rows{});
  }
}

}  // namespace
