// The header/footer detail dialog (185) over the stamp page of template 104
// with vxdevice as the device: the detail list under each state of the
// device's list, what OK stores and Default takes, the refusals of OK, and
// Cancel giving every byte back, also after the distribution number was set
// in its own dialog; pictures with and without change permission.
#include <cstring>
#include <string>
#include <vector>

#include <plat/commctrl.h>
#include <plat/ui_driver.h>

#include <dproc/dialog_services.h>
#include <dproc/header_footer_numbering.h>
#include <dproc/module_state.h>
#include <dproc/stamp_dialogs.h>

#include "keep_picture.h"
#include "list_cells.h"
#include "dialog_steps.h"
#include "stamp_fixture.h"

namespace stamptest {
namespace {

using namespace vx;
using namespace vx::dproc;

// Runs the header/footer detail dialog against a scripted device and checks its detail list and
// the settings it leaves. A test that needs particular list contents starts the device with a
// block of settings first, then opens the stamp page with the device's address, sets the starting
// values, queues the steps and calls Run. The helpers turn the list control into plain rows of
// text, so a whole list is compared at once. OK is checked against an edited copy of the record,
// Cancel against an untouched one.
constexpr int kSetting = 2244, kDetail = 2245, kPrintHeader = 2247, kPrintFooter = 2248, kStart = 2250;
constexpr int kPages = 2253, kColour = 2255;

// Every cell of the detail list, row by row: label, header, footer.
std::vector<std::vector<std::u16string>> DetailCells(HWND dialog) {
  // Reads whatever number of rows the list has, so a caller that indexes rows must check the count
  // first.
  HWND list = GetDlgItem(dialog, kDetail);
  std::vector<std::vector<std::u16string>> rows;
  for (LRESULT row = 0; row < SendMessageW(list, LVM_GETITEMCOUNT, 0, 0); ++row) {
    std::vector<std::u16string> cells;
    for (int column = 0; column < 3; ++column) cells.push_back(vxtest::ListCellText(list, int(row), column));
    rows.push_back(cells);
  }
  return rows;
}

// The header and footer cells of the five rows.
using Cells = std::vector<std::pair<std::u16string, std::u16string>>;
// Drops the label column, leaving header and footer pairs that compare directly with an expected
// Cells value.
Cells ValueCells(HWND dialog) {
  Cells cells;
  for (const auto& row : DetailCells(dialog)) cells.emplace_back(row[1], row[2]);
  return cells;
}
// For the states in which all five rows read alike in both columns, such as "Unknown" or "OFF".
Cells Same(const std::u16string& text) { return Cells(5, {text, text}); }

// Leaves the state, formats and flags at the defaults of DeviceSetting. A test that wants the
// setting switched off writes "Off" into state afterwards.
DeviceSetting InUse(const char* name, const char* header, const char* footer) {
  DeviceSetting s;
  s.name = name;
  s.header = header;
  s.footer = footer;
  return s;
}

class HeaderFooterDialogTest : public StampPageTest {
 protected:
  // Opens the dialog directly instead of through a button of the stamp page.
  INT_PTR Run() const { return RunDialog(kHeaderFooterDetailTemplate, HeaderFooterDetailDlgProc); }
};

// ---- The detail list ----------------------------------------------------------------------

TEST_F(HeaderFooterDialogTest, TheDetailListFollowsTheDevicesListAndTheChosenSetting) {
  DeviceSetting first = InUse("Erste", "Kopf", "Fuss");
  first.date = "Date4";  // "DD MMM YYYY"
  first.time = "Time2";  // "HH:mm"
  // The flags are not in row order: the user name comes first here but is the last row of the
  // list. So header flags true, true, false, true give the date and time, OFF, ON, ON in rows two
  // to five.
  first.header_flags = {true, true, false, true};    // user name, date/time, serial number, job number
  first.footer_flags = {false, false, true, false};
  DeviceSetting off = InUse("Zweite", "x", "y");
  // An off setting must show OFF in all rows, so its texts "x" and "y" must not appear.
  off.state = "Off";
  const Cells in_use = {{u"Kopf", u"Fuss"}, {u"DD MMM YYYY HH:mm", u"OFF"}, {u"OFF", u"ON"}, {u"ON", u"OFF"},
                        {u"ON", u"OFF"}};
  struct Case {
    const char* what;
    std::vector<BYTE> block;  // empty: the device cannot be reached
    SHORT setting;
    Cells opened;
    LONG chosen;  // a row picked afterwards, 0 none
    Cells after;
  } cases[] = {
      {"unreachable", {}, 1, Same(u"Unknown"), 0, {}},
      {"no setting", HeaderFooterBlock(0, {}), 1, Same(u""), 0, {}},
      {"setting 2 off, then 1", HeaderFooterBlock(3, {first, off, InUse("Dritte", "H", "F")}), 2, Same(u"OFF"), 1,
       in_use},
      {"no row carries 0: record 0", HeaderFooterBlock(1, {first}), 0, in_use, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The unreachable case also starts a device, with a filler block, and stops it again before
    // the page opens, so the typed address leads to a device that no longer answers.
    StartDevice(StampFlagsBlock("Off", "Off", 0, 0), c.block.empty() ? HeaderFooterBlock(1, {first}) : c.block);
    if (c.block.empty()) StopDevice();
    ASSERT_TRUE(OpenStamp(104, TypedDeviceAddress));
    // Settings count from 1: with three records, 2 shows the second one, which is off, and picking
    // 1 shows "Erste". A stored 0 matches no row of the combo, yet the list shows the first
    // record.
    Settings().nHFE_DevSetting = c.setting;
    std::vector<plat::ui::Step> steps = {[&c](HWND dialog) {
      const auto rows = DetailCells(dialog);
      // Stops this step before rows[0] and rows[4] are read from a list that is too short.
      ASSERT_EQ(rows.size(), 5u);
      EXPECT_EQ(rows[0][0], u"Text");
      EXPECT_EQ(rows[4][0], u"User Name");
      EXPECT_EQ(ValueCells(dialog), c.opened);
    }};
    // Only one case picks another row, to show that the list is filled anew on a choice and not
    // just when the dialog opens.
    if (c.chosen != 0) {
      steps.push_back(ChooseRowWithValue(kSetting, c.chosen));
      steps.push_back([&c](HWND dialog) { EXPECT_EQ(ValueCells(dialog), c.after); });
    }
    steps.push_back(plat::ui::ClickStep(IDCANCEL));
    plat::ui::OnDialog(kHeaderFooterDetailTemplate, steps);
    EXPECT_EQ(Run(), IDCANCEL);
    sheet_.reset();
    StopDevice();
  }
}

// ---- OK, Default, refusals and Cancel ----------------------------------------------------

TEST_F(HeaderFooterDialogTest, OkStoresTheChoicesAndDefaultTakesTheDefaults) {
  StartDevice(StampFlagsBlock("Off", "Off", 0, 0), HeaderFooterBlock(3, {InUse("A", "a", "a"), InUse("B", "b", "b"),
                                                                          InUse("C", "c", "c")}));
  ASSERT_TRUE(OpenStamp(104, TypedDeviceAddress));
  // Copied before the dialog opens and later edited in four fields, so the comparison also proves
  // that OK left the rest of the record alone.
  const OEMDEV before = Settings();
  plat::ui::OnDialog(kHeaderFooterDetailTemplate,
                     {ChooseRowWithValue(kSetting, 3),
                      [](HWND dialog) {
                        // The list already shows setting 3 before OK, straight after the choice.
                        EXPECT_EQ(ValueCells(dialog)[0], std::make_pair(std::u16string(u"c"), std::u16string(u"c")));
                        EXPECT_TRUE(plat::ui::SetCheck(GetDlgItem(dialog, kPrintHeader), false));
                      },
                      ChooseRowWithValue(kPages, 1), ChooseRowWithValue(kColour, 2),
                      plat::ui::ClickStep(IDOK)});
  EXPECT_EQ(Run(), IDOK);
  OEMDEV expected = before;
  expected.nHFE_DevSetting = 3;
  expected.bHFE_PrintHeader = 0;
  expected.nHFE_PagetoPrint = 1;
  expected.nHFE_TextColor = 2;
  ExpectSameBytes(expected);

  const OEMDEV* defaults = GetDefaultSettings(GetPageContext(Stamp()));
  ASSERT_NE(defaults, nullptr);
  // The second half goes on with the same sheet, so Default has to undo the four choices just
  // stored as well as this number and digit setting.
  Settings().dwHFE_StartNumber = 77;
  Settings().bHFE_Digit = 0;
  // With bHFE_Digit at 0 the number is shown on eight places, so 77 reads "00000077".
  plat::ui::OnDialog(kHeaderFooterDetailTemplate, {[](HWND dialog) { EXPECT_EQ(TextOf(dialog, kStart), u"00000077"); },
                                                   plat::ui::ClickStep(1032), plat::ui::ClickStep(IDOK)});
  EXPECT_EQ(Run(), IDOK);
  // The dialog's seven fields are compared one by one, as the rest of the record need not equal
  // the defaults.
  EXPECT_EQ(Settings().nHFE_DevSetting, defaults->nHFE_DevSetting);
  EXPECT_EQ(Settings().bHFE_PrintHeader, defaults->bHFE_PrintHeader);
  EXPECT_EQ(Settings().bHFE_PrintFooter, defaults->bHFE_PrintFooter);
  EXPECT_EQ(Settings().dwHFE_StartNumber, defaults->dwHFE_StartNumber);
  EXPECT_EQ(Settings().bHFE_Digit, defaults->bHFE_Digit);
  EXPECT_EQ(Settings().nHFE_PagetoPrint, defaults->nHFE_PagetoPrint);
  EXPECT_EQ(Settings().nHFE_TextColor, defaults->nHFE_TextColor);
}

// Each case spoils one combo's field with a value outside its rows. A setting of 0 still fills the
// detail list from the first record, but its combo stays empty, and that is where OK stops.
TEST_F(HeaderFooterDialogTest, AStoredValueNoRowCarriesLeavesItsComboEmptyAndOkStaysThere) {
  struct Case {
    int combo;
    void (*store)(OEMDEV&);
  } cases[] = {
      {kSetting, [](OEMDEV& s) { s.nHFE_DevSetting = 0; }},
      {kPages, [](OEMDEV& s) { s.nHFE_PagetoPrint = 5; }},
      {kColour, [](OEMDEV& s) { s.nHFE_TextColor = 9; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.combo);
    ASSERT_TRUE(OpenStamp(104, TypedDeviceAddress));
    c.store(Settings());
    // Includes the spoiled value, so Cancel must hand it back as it was and not replace it with a
    // valid one.
    const OEMDEV before = Settings();
    plat::ui::OnDialog(kHeaderFooterDetailTemplate,
                       {RefusedOk(c.combo,
                                  [&c](HWND dialog) { EXPECT_EQ(plat::ui::Selection(GetDlgItem(dialog, c.combo)), -1); }),
                        plat::ui::ClickStep(IDCANCEL)});
    EXPECT_EQ(Run(), IDCANCEL);
    EXPECT_TRUE(plat::ui::MessageBoxes().empty());
    ExpectSameBytes(before);
    sheet_.reset();
  }
}

TEST_F(HeaderFooterDialogTest, CancelGivesEveryByteBackAfterTheDistributionNumbersOk) {
  ASSERT_TRUE(OpenStamp(104, TypedDeviceAddress));
  Settings().dwHFE_StartNumber = 5;
  Settings().bHFE_Digit = 0;
  // Starts at 1 so that the 2 read later must have been written on the way into the distribution
  // number dialog.
  Work().byDistNumTarget = 1;
  const OEMDEV before = Settings();
  // Queued ahead of the outer script because the click on 2251 opens this dialog while the outer
  // one is still running.
  plat::ui::OnDialog(kDistributionNumberTemplate,
                     {vxtest::TypeStep(2109, u"42"), plat::ui::ClickStep(2168), plat::ui::ClickStep(IDOK)});
  plat::ui::OnDialog(kHeaderFooterDetailTemplate,
                     {[](HWND dialog) { EXPECT_EQ(TextOf(dialog, kStart), u"00000005"); },
                      plat::ui::ClickStep(2251),
                      [this](HWND dialog) {
                        EXPECT_EQ(TextOf(dialog, kStart), u"42");
                        // The inner OK has already written 42 into the live settings, so the outer
                        // Cancel must take back a change made by another dialog.
                        EXPECT_EQ(Settings().dwHFE_StartNumber, 42);
                        EXPECT_EQ(Work().byDistNumTarget, 2) << "the header/footer pair";
                        EXPECT_TRUE(plat::ui::SetCheck(GetDlgItem(dialog, kPrintFooter), false));
                      },
                      ChooseRowWithValue(kColour, 7), plat::ui::ClickStep(IDCANCEL)});
  EXPECT_EQ(Run(), IDCANCEL);
  ExpectSameBytes(before);
}

// ---- Pictures ------------------------------------------------------------------------------

TEST_F(HeaderFooterDialogTest, PicturesWithTheDetailListAndWithoutChangePermission) {
  DeviceSetting first = InUse("Office", "Quarterly report", "Confidential");
  first.header_flags = {true, true, true, false};
  first.footer_flags = {false, true, false, true};
  // The second record has empty texts and serves only as another row of the setting combo. The
  // device keeps running for the locked picture below.
  StartDevice(StampFlagsBlock("Off", "Off", 0, 0), HeaderFooterBlock(2, {first, InUse("Plain", "", "")}));
  ASSERT_TRUE(OpenStamp(104, TypedDeviceAddress));
  plat::ui::OnDialog(kHeaderFooterDetailTemplate, {[](HWND dialog) {
                                                     vxtest::KeepPicture(dialog, "stamp_header_footer_detail");
                                                   },
                                                   plat::ui::ClickStep(IDCANCEL)});
  Run();
  sheet_.reset();
  ASSERT_TRUE(OpenStamp(104, [](vxtest::SheetStateFixture& sheet) {
    // OpenStamp is given a single preparation function, so this one sets the address itself before
    // it takes the permission away.
    TypedDeviceAddress(sheet);
    sheet.state()->bMayChange = 0;
  }));
  plat::ui::OnDialog(kHeaderFooterDetailTemplate, {[](HWND dialog) {
                                                     for (int control : {kSetting, kDetail, kPrintHeader, kPages,
                                                                         kColour, 1032})
                                                       EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, control)))
                                                           << control;
                                                     // The button to the distribution number stays
                                                     // enabled without change permission, unlike the
                                                     // controls checked above.
                                                     EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 2251)));
                                                     vxtest::KeepPicture(dialog, "stamp_header_footer_locked");
                                                   },
                                                   plat::ui::ClickStep(IDCANCEL)});
  Run();
}

}  // namespace
}  // namespace stamptest
