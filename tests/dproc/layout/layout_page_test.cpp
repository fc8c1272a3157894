// The Layout page on the document page fixture: what the sample model hides,
// a driver booklet and the binding margin, the poster question, a refused
// choice, Default, the permission, and the pictures of the page.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <plat/gdi_test.h>
#include <plat/ui_driver.h>
#include <vx/device_model.h>
#include <vx/option_item_host.h>
#include <vx/devoption.h>

#include <dproc/consistency_rules.h>
#include <dproc/module_state.h>
#include <dproc/page_step_trace.h>

#include "keep_picture.h"
#include "layout_fixture.h"
#include "option_item_host_fixture.h"

namespace layouttest {
namespace {

using namespace vx;
using namespace vx::dproc;

// A null handle counts as hidden, so a control that the dialog template lacks passes the same
// check as one that the page has hidden.
bool Visible(HWND window) { return window != nullptr && IsWindowVisible(window); }

// Pins down what the page shows when nothing is prepared beforehand: which controls are hidden,
// which rows each combo holds by stored value, and that the page can still be left in that state.
TEST_F(LayoutPageTest, TheSampleModelHidesWhatItLacksAndThePageCanBeLeft) {
  ASSERT_TRUE(OpenLayout());
  for (int control : {1296, 1031, 2210, 1294, 1147, 1035, 2211, 1230, 2209})
    EXPECT_FALSE(Visible(Item(control))) << control;
  for (int control : {1779, 1025, 1286, 1046, 1128, 1288, 1052, 2223, 2224, 1291, 1212, 1204, 1289, 1290})
    EXPECT_TRUE(Visible(Item(control))) << control;
  // The rows are compared by stored value, not by text or index. The kind 6 has no row here,
  // though a record can carry it, as AnUndecidedSheetHasNoBindingEdges does.
  EXPECT_EQ(Rows(1025), (std::vector<LONG>{1, 2, 3, 4, 5, 7, 8, 9}));
  EXPECT_EQ(Rows(1286), (std::vector<LONG>{1, 2, 3}));
  // A portrait sheet of a four-edge model.
  EXPECT_EQ(Rows(1046), (std::vector<LONG>{0, 1, 6, 7}));
  // The combo is empty as well as hidden, which is what gives the Leave check below its point: a
  // page that insisted on a selected row in it would refuse to close.
  EXPECT_EQ(SendMessageW(Item(1031), CB_GETCOUNT, 0, 0), 0);
  vxtest::KeepPicture(Layout(), "layout_page_plain");
  EXPECT_TRUE(Leave()) << "the hidden, empty combination combo does not keep the page";
}

// Starts from a two-sided job with a ticked binding margin, switches to the booklet (duplex 3),
// back to 2 and to the booklet again. It follows the stored fields, the enabled state of the
// dependent controls and the values written when the page is left.
TEST_F(LayoutPageTest, ADriverBookletTakesTheBindingMarginAway) {
  ASSERT_TRUE(OpenLayout([](vxtest::SheetStateFixture& sheet) {
    OEMDEV& s = sheet.working()->devmode.oem;
    s.nDuplex = 2, s.bBinding = 1, s.nBookletOrder = 2, s.bBookletBorder = 1;
  }));
  ASSERT_TRUE(plat::ui::IsChecked(Item(1288)));
  // Counted after the page is open, so that notifications sent while it was opening do not enter
  // the comparison.
  const size_t changes = Changes();
  ASSERT_TRUE(Choose(1286, 3));
  EXPECT_EQ(Settings().nDuplex, 3);
  EXPECT_EQ(Settings().bBinding, 0);
  EXPECT_FALSE(plat::ui::IsChecked(Item(1288)));
  // One choice alters two fields, nDuplex and bBinding, yet the sheet hears of one change.
  // Clearing the margin must not send a notification of its own.
  EXPECT_EQ(Changes(), changes + 1) << "the duplex change alone";
  for (int control : {1288, 1046, 1052, 1049}) EXPECT_FALSE(IsWindowEnabled(Item(control))) << control;
  EXPECT_TRUE(IsWindowEnabled(Item(1128)));
  vxtest::KeepPicture(Layout(), "layout_page_booklet");
  // Going back from the booklet enables the binding controls again but does not restore the tick
  // it took away. The margin button 1052 therefore stays disabled until 1288 is ticked again.
  ASSERT_TRUE(Choose(1286, 2));
  for (int control : {1288, 1046, 1049}) EXPECT_TRUE(IsWindowEnabled(Item(control))) << control;
  EXPECT_FALSE(IsWindowEnabled(Item(1052))) << "Margin Setting waits for the check box";
  EXPECT_FALSE(IsWindowEnabled(Item(1128)));
  EXPECT_FALSE(plat::ui::IsChecked(Item(1288)));
  EXPECT_EQ(GetPageDevMode(GetPageContext(Layout()))->dmDuplex, DMDUP_VERTICAL) << "left binding on a portrait sheet";
  // The booklet is chosen once more so that the page is left in that state. The booklet order 2
  // and the border 1 prepared at the start must then appear in byBookletOrder and bNupBorder.
  ASSERT_TRUE(Choose(1286, 3));
  ASSERT_TRUE(Leave());
  EXPECT_EQ(Settings().byNupPages, 0);
  EXPECT_EQ(Settings().byBookletOrder, 2);
  EXPECT_EQ(Settings().bNupBorder, 1);
}

TEST_F(LayoutPageTest, CheckingNupWithAPosterUnderAManualZoomAsks) {
  const auto prepare = [](vxtest::SheetStateFixture& sheet) {
    OEMDEV& s = sheet.working()->devmode.oem;
    // The question needs this combination: N-up off, the poster (kind 7) as the stored kind, and a
    // manual zoom. Ticking the box would otherwise switch the poster on at once.
    s.bNup = 0, s.nNup = 7, s.bScaleAuto = 0;
    sheet.working()->DevDMode.DevOption.DisplayConstMsg = 1;
  };
  ASSERT_TRUE(OpenLayout(prepare));
  // The answer is set before the click, because the message box comes up while the click is still
  // being handled.
  plat::ui::AnswerMessageBox(IDNO);
  ASSERT_TRUE(plat::ui::Click(Item(1779)));
  ASSERT_EQ(plat::ui::MessageBoxes().size(), 1u);
  const plat::ui::MessageBoxCall box = plat::ui::MessageBoxes()[0];
  EXPECT_EQ(box.caption, u"VX-C4520");
  EXPECT_EQ(box.text, u"The following settings will be changed: \nN-up will print 2 pages per sheet instead of a "
                      u"poster, which needs the automatic zoom.");
  EXPECT_EQ(box.style & (MB_ICONQUESTION | MB_YESNO), UINT(MB_ICONQUESTION | MB_YESNO));
  // After No the click leaves no trace: the setting stays 0, the check box that the click had
  // toggled is cleared again, and the sheet is told of no change.
  EXPECT_EQ(Settings().bNup, 0);
  EXPECT_FALSE(plat::ui::IsChecked(Item(1779)));
  EXPECT_EQ(Changes(), 0u);
  plat::ui::AnswerMessageBox(IDYES);
  ASSERT_TRUE(plat::ui::Click(Item(1779)));
  // After Yes the poster gives way to kind 1, two pages per sheet. The stored kind and the row
  // that the combo shows must agree on it.
  EXPECT_EQ(Settings().bNup, 1);
  EXPECT_EQ(Settings().nNup, 1);
  EXPECT_EQ(Shown(1025), 1);
  EXPECT_TRUE(OverridesClear());
  vxtest::KeepPicture(Layout(), "layout_page_2up");
}

// The rule forbids 4-up while stapling is on. The record opens with the staple set and 2-up
// chosen, so picking kind 2 (4-up) meets the condition and has to be undone.
TEST_F(LayoutPageTest, AProhibitedChoiceKeepsTheOldValueAndSendsNoChange) {
  UseProhibition(R"(rule 1023
  target "Nup_op" "4up"
  result "Nup_op" "4up"
  condition "Staple" "StapleON" 1005
  tokens 0 end
  action 1030 2
)");
  ASSERT_TRUE(OpenLayout([](vxtest::SheetStateFixture& sheet) {
    OEMDEV& s = sheet.working()->devmode.oem;
    s.bStaple = 1, s.bNup = 1, s.nNup = 1, s.nPageLayout = 1;
  }));
  const size_t changes = Changes();
  plat::ui::AnswerMessageBox(IDOK);
  ASSERT_TRUE(Choose(1025, 2));
  EXPECT_EQ(plat::ui::MessageBoxes().size(), 1u);
  // The kind, its page order and the visible row come back together. A check of the kind alone
  // would miss an order that had been fitted to 4-up and left behind.
  EXPECT_EQ(Settings().nNup, 1);
  EXPECT_EQ(Settings().nPageLayout, 1);
  EXPECT_EQ(Shown(1025), 1);
  EXPECT_EQ(Changes(), changes);
  EXPECT_TRUE(OverridesClear());
}

TEST_F(LayoutPageTest, DefaultTakesOnlyThePagesFields) {
  ASSERT_TRUE(OpenLayout());
  // Copied by value before the clicks, so the expected values cannot move along with the settings
  // the test is about to change.
  const OEMDEV d = *GetDefaultSettings(GetPageContext(Layout()));
  ASSERT_TRUE(plat::ui::Click(Item(1289)));
  ASSERT_TRUE(Choose(1286, 2));
  ASSERT_TRUE(plat::ui::Click(Item(1779)));
  ASSERT_TRUE(Choose(1025, 2));
  // Fields of the setting dialogs, which have Defaults of their own.
  Settings().nPageLayout = 3, Settings().wBookletMargin = 77, Settings().nBindingUp = 55, Settings().bStaple = 1;
  const size_t changes = Changes();
  ASSERT_TRUE(plat::ui::Click(Item(1032)));
  EXPECT_EQ(Settings().bRotate180, d.bRotate180);
  EXPECT_EQ(Settings().nDuplex, d.nDuplex);
  EXPECT_EQ(Settings().bNup, d.bNup);
  EXPECT_EQ(Settings().nNup, d.nNup);
  EXPECT_EQ(plat::ui::IsChecked(Item(1289)), d.bRotate180 != 0);
  EXPECT_EQ(Shown(1286), d.nDuplex);
  // The values planted above survive, which shows that Default does not copy the whole built-in
  // record over the live one.
  EXPECT_EQ(Settings().nPageLayout, 3);
  EXPECT_EQ(Settings().wBookletMargin, 77);
  EXPECT_EQ(Settings().nBindingUp, 55);
  EXPECT_EQ(Settings().bStaple, 1);
  // Default resets several fields but reports them as a single change.
  EXPECT_EQ(Changes(), changes + 1);
}

// Without change permission the locked controls are disabled; the setting
// buttons, where their check boxes have them on, still open their dialogs.
TEST_F(LayoutPageTest, WithoutPermissionTheLockedControlsAreDisabledAndTheDialogsOpen) {
  // Two cases are needed because no single duplex value enables all the setting buttons: the
  // margin button 1052 needs a job that is not a booklet, and the booklet button 1128 needs duplex
  // 3.
  struct Case {
    BYTE duplex;
    std::vector<std::pair<int, int>> buttons;  // button, template
  };
  const Case cases[] = {
      {2, {{1124, 116}, {1052, 117}, {1212, 135}, {1204, 163}}},
      {3, {{1128, 134}}},
  };
  for (const Case& c : cases) {
    // The preparing lambda captures nothing, so the duplex reaches it through a static. The
    // assignment stands apart from the declaration because a static's initialiser runs once, not
    // on each pass of the loop.
    static BYTE duplex = 0;
    duplex = c.duplex;
    ASSERT_TRUE(OpenLayout([](vxtest::SheetStateFixture& sheet) {
      sheet.state()->bMayChange = 0;
      OEMDEV& s = sheet.working()->devmode.oem;
      // The check boxes are set in the record beforehand, since the locked page gives no way to
      // tick them and the buttons depend on them.
      s.bNup = 1, s.nNup = 2, s.bBinding = 1, s.bImgShift = 1, s.nDuplex = duplex;
    }));
    for (int control : {1235, 1123, 1130, 1779, 1025, 1065, 1286, 1046, 1288, 1289, 1290, 1291, 1032})
      EXPECT_FALSE(IsWindowEnabled(Item(control))) << control;
    for (const auto& [button, dialog] : c.buttons) {
      bool opened = false;
      // The steps are registered before the click, as they run while the dialog is open. The first
      // records that the dialog came up, and the second closes it so that the click can return.
      plat::ui::OnDialog(dialog, {[&opened](HWND) { opened = true; }, plat::ui::ClickStep(IDCANCEL)});
      EXPECT_TRUE(IsWindowEnabled(Item(button))) << button;
      EXPECT_TRUE(plat::ui::Click(Item(button))) << button;
      EXPECT_TRUE(opened) << dialog;
    }
    sheet_.reset();
  }
}


// A model with the binding edges of its own list: the static rows of the
// model's keywords, named as the model names them; an edge the list lacks
// becomes the first row's.
TEST_F(LayoutPageTest, AModelsOwnBindingEdgesNameTheStaticRows) {
  // Changed before the page opens, because the combo's rows are built from the model at that
  // moment.
  ModuleDeviceModel()->nBindingEdge4 = 0;
  ASSERT_TRUE(OpenLayout([](vxtest::SheetStateFixture& sheet) { sheet.working()->devmode.oem.nBinding = 0; }));
  EXPECT_EQ(Rows(1046), (std::vector<LONG>{14, 15, 16, 17}));
  EXPECT_EQ(plat::ui::Items(Item(1046)), (std::vector<std::u16string>{u"Auto", u"Left", u"Right", u"Top"}));
  // The record came in with edge 0, which is not among the rows 14 to 17. The first row replaces
  // it both on the screen and in the stored setting.
  EXPECT_EQ(Shown(1046), 14);
  EXPECT_EQ(Settings().nBinding, 14);
  ASSERT_TRUE(Choose(1046, 16));
  EXPECT_EQ(Settings().nBinding, 16);
}

// On a four-edge model an N-up kind that leaves the sheet's orientation open
// has no edges: the combo is empty and disabled and the edge stays.
TEST_F(LayoutPageTest, AnUndecidedSheetHasNoBindingEdges) {
  ASSERT_TRUE(OpenLayout([](vxtest::SheetStateFixture& sheet) {
    OEMDEV& s = sheet.working()->devmode.oem;
    s.bNup = 1, s.nNup = 6, s.nBinding = 3;
  }));
  EXPECT_EQ(SendMessageW(Item(1046), CB_GETCOUNT, 0, 0), 0);
  EXPECT_FALSE(IsWindowEnabled(Item(1046)));
  // Edge 3 survives although no row can show it. With an empty list there is no first row to fall
  // back on, unlike the case of the model's own edges above.
  EXPECT_EQ(Settings().nBinding, 3);
}

// The trays start out different, 259 in front and 257 at the back, and switching from duplex 2 to
// the booklet must overwrite the back one with 259. Both cover flags of the model are set before
// the page opens.
TEST_F(LayoutPageTest, ADriverBookletWithDriverCoversGivesTheBackCoverTheFrontTray) {
  DeviceModel* model = ModuleDeviceModel();
  model->nFCoverByDriver = model->nBCoverByDriver = 1;
  ASSERT_TRUE(OpenLayout([](vxtest::SheetStateFixture& sheet) {
    OEMDEV& s = sheet.working()->devmode.oem;
    s.nDuplex = 2, s.bFrontCover = 1, s.nFrontCoverTray = 259, s.nBackCoverTray = 257;
  }));
  ASSERT_TRUE(Choose(1286, 3));
  EXPECT_EQ(Settings().nBackCoverTray, 259);
}

// OK in a setting dialog counts as a change, even with nothing altered;
// Cancel does not.
TEST_F(LayoutPageTest, OkInASettingDialogMarksTheSheetChangedAndThePresetUntitled) {
  struct Case {
    BYTE duplex;
    int button, dialog;
  };
  const Case cases[] = {{2, 1124, 116}, {2, 1052, 117}, {2, 1212, 135}, {2, 1204, 163}, {3, 1128, 134}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    static BYTE duplex = 0;
    duplex = c.duplex;
    ASSERT_TRUE(OpenLayout([](vxtest::SheetStateFixture& sheet) {
      OEMDEV& s = sheet.working()->devmode.oem;
      s.bNup = 1, s.nNup = 2, s.bBinding = 1, s.bImgShift = 1, s.nDuplex = duplex;
    }));
    ResetPageSteps();  // the trace holds a bounded number of steps: each case starts it afresh
    // Cancel goes first on the same open sheet, then OK. The change count and the trace position
    // are taken anew for each answer, so the second check does not count what the first left
    // behind.
    for (int answer : {IDCANCEL, IDOK}) {
      const size_t changes = Changes();
      // The number of steps recorded so far serves as the starting point. StepNames then returns
      // what this click added, and the count of EasySet_MarkUntitled covers this answer alone.
      const DWORD from = LastPageSteps().count;
      bool opened = false;
      plat::ui::OnDialog(c.dialog, {[&opened](HWND) { opened = true; }, plat::ui::ClickStep(answer)});
      ASSERT_TRUE(plat::ui::Click(Item(c.button)));
      EXPECT_TRUE(opened) << c.dialog;
      const std::vector<std::string> steps = docpagetest::StepNames(from);
      const size_t untitled = size_t(std::count(steps.begin(), steps.end(), "COMMAND:EasySet_MarkUntitled"));
      EXPECT_EQ(Changes(), changes + (answer == IDOK ? 1 : 0)) << answer;
      EXPECT_EQ(untitled, answer == IDOK ? 1u : 0u) << answer;
    }
    sheet_.reset();
  }
}

// Under an option-item host the host's N-up and duplex items follow the
// page, and Save Blank Paper is not offered.
TEST_F(LayoutPageTest, AnOptionItemHostsItemsFollowNupAndDoubleSides) {
  // The host is handed pointers into these arrays. They are declared ahead of it, so they are
  // destroyed after it and stay valid while the pages close.
  OPTPARAM nup_names[6] = {}, duplex_names[3] = {};
  for (int i = 0; i < 6; ++i) nup_names[i].pData = MAKEINTRESOURCEW(64865 + i);
  const char16_t* names[] = {u"None", u"DuplexNoTumble", u"DuplexTumble"};
  for (int i = 0; i < 3; ++i) duplex_names[i].pData = const_cast<LPWSTR>(names[i]);
  OPTTYPE nup_type{}, duplex_type{};
  nup_type.Count = 6, nup_type.pOptParam = nup_names;
  duplex_type.Count = 3, duplex_type.pOptParam = duplex_names;
  OPTITEM items[2] = {};
  items[0].DMPubID = 16, items[0].pOptType = &nup_type;
  items[1].DMPubID = 7, items[1].pOptType = &duplex_type;
  vxtest::OptionItemHostFixture host;
  // N-up is off but kind 2 is already stored. Ticking the box below therefore turns on 4-up
  // directly, and the host's item must move to index 2.
  host.settings().bNup = 0, host.settings().nNup = 2, host.settings().nDuplex = 1;
  host.host()->pLinked->pCuiParam->pDrvOptItems = items;
  host.host()->pLinked->pCuiParam->cDrvOptItems = 2;
  ASSERT_TRUE(host.OpenPages(Module().hDialogResources, {kLayoutPageId},
                             [](HWND page, UINT message, WPARAM wparam, LPARAM lparam) -> INT_PTR {
                               return LayoutPageProc(page, message, wparam, lparam);
                             }));
  plat::ui::PumpMessages();
  HWND page = plat::ui::PageWindow(host.sheet(), 0);
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(Visible(GetDlgItem(page, 1290)));
  EXPECT_FALSE(Visible(GetDlgItem(page, 2279)));
  ASSERT_TRUE(plat::ui::Click(GetDlgItem(page, 1779)));
  EXPECT_EQ(items[0].Sel, 2) << "4up";
  HWND duplex = GetDlgItem(page, 1286);
  // Index 1 is the row of value 2. The host's item uses positions in its own list, where 1 is
  // DuplexNoTumble, and the public DEVMODE must say the same as DMDUP_VERTICAL.
  ASSERT_TRUE(plat::ui::SelectComboIndex(duplex, 1));
  EXPECT_EQ(host.settings().nDuplex, 2);
  EXPECT_EQ(items[1].Sel, 1) << "bound on the long edge of a portrait sheet";
  EXPECT_EQ(host.public_devmode().dmDuplex, DMDUP_VERTICAL);
}


// The pictures the closed combo's selection field blits, by resource id.
std::set<WORD> Blitted(HWND combo) {
  // The set covers the combo's whole drawing log, not just this paint, so it suits a page that has
  // just been opened. The picture test below opens a new sheet for each case for that reason.
  plat::ui::Paint(combo);
  std::set<WORD> ids;
  for (const plat::DrawRecord& r : plat::WindowDrawingLog(combo))
    if (r.resourceId != 0) ids.insert(r.resourceId);
  return ids;
}

// The double-sides and binding-edge pictures follow the sheet and the duplex.
TEST_F(LayoutPageTest, TheComboPicturesFollowTheSheetAndTheDuplex) {
  // Against the first case, the second changes the orientation alone and moves the double-sides
  // pictures from 451 and 452 to 449 and 450. The third changes the duplex alone and moves the
  // edge pictures from 6069 and 6070 to 6071 and 6072.
  struct Case {
    SHORT orientation;
    BYTE duplex;
    std::set<WORD> sides, edges;
  } const cases[] = {
      {DMORIENT_PORTRAIT, 1, {451, 452}, {6069, 6070}},
      {DMORIENT_LANDSCAPE, 1, {449, 450}, {6069, 6070}},
      {DMORIENT_PORTRAIT, 2, {451, 452}, {6071, 6072}},
  };
  for (const Case& c : cases) {
    static const Case* current = nullptr;
    current = &c;
    ASSERT_TRUE(OpenLayout([](vxtest::SheetStateFixture& sheet) {
      sheet.working()->devmode.oem.nOrientation = current->orientation;
      sheet.working()->devmode.oem.nDuplex = current->duplex;
    }));
    EXPECT_EQ(Blitted(Item(1286)), c.sides) << c.orientation << " " << int(c.duplex);
    EXPECT_EQ(Blitted(Item(1046)), c.edges) << c.orientation << " " << int(c.duplex);
    sheet_.reset();
  }
}


// The automatic zoom follows the combination and double-sides choices.
TEST_F(LayoutPageTest, TheAutomaticZoomIsWorkedOutAgainOnAChange) {
  // Called before the page opens because the test clicks 1296, a control that the sample model
  // hides.
  Variant();
  ASSERT_TRUE(OpenLayout([](vxtest::SheetStateFixture& sheet) {
    OEMDEV& s = sheet.working()->devmode.oem;
    // 55 is a planted zoom that does not fit the job. If the click failed to work the zoom out
    // again, it would still be there at the end.
    s.bScaleAuto = 1, s.nScale = 55;
  }));
  ASSERT_TRUE(plat::ui::Click(Item(1296)));
  // Worked out from the live settings after the click, so the expected zoom already takes the new
  // combination into account.
  const LONG fit = CalcFitToPaperZoom(GetPageDevMode(GetPageContext(Layout())), &Settings(), 0);
  ASSERT_GT(fit, 0);
  EXPECT_EQ(Settings().nScale, fit);
  EXPECT_NE(Settings().nScale, 55);
}

}  // namespace
}  // namespace layouttest
