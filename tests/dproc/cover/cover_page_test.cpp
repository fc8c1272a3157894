// The Cover Page's own procedure on the document page fixture (template 112
// of VORMEX_S, build/dist's VORMEX_D, the sample data and rules), beside a
// second page that only lets the sheet switch: the lists by host form and
// model, the booklet tray rule, the OHP rows, Default, the Layout page's
// questions of the static rows, and the pictures of the page.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <plat/commctrl.h>
#include <plat/prsht.h>
#include <plat/sheet_driver.h>
#include <plat/text.h>
#include <plat/ui_driver.h>
#include <vx/option_entry.h>
#include <vx/option_item_host.h>
#include <vx/static_choice_lists.h>

#include <dproc/builtin_constraints.h>
#include <dproc/constraint_engine.h>
#include <dproc/cover_page.h>
#include <dproc/module_state.h>

#include "doc_page_fixture.h"
#include "keep_picture.h"

namespace docpagetest {
namespace {

using namespace vx;
using namespace vx::dproc;

// Both pages share this procedure and are told apart by their control ID, which for the Cover Page
// is its template number, 112. The other page, 105, answers each notification with a result of 0,
// so it never holds the sheet back.
INT_PTR Pages(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  if (GetDlgCtrlID(page) == 112) return CoverPageProc(page, message, wparam, lparam);
  if (message == WM_NOTIFY) SetWindowLongPtrW(page, DWLP_MSGRESULT, 0);
  return FALSE;
}

class CoverPageTest : public DocPageTest {
 protected:
  // Template 112 has to stay first in this list: Cover() and Changes() both take the Cover Page to
  // be page 0.
  bool OpenCover(void (*prepare)(vxtest::SheetStateFixture&) = nullptr) { return OpenWith({112, 105}, Pages, prepare); }
  HWND Cover() const { return Page(0); }
  HWND Item(int control) const { return GetDlgItem(Cover(), control); }
  // Each row carries its option entry as item data, so the lists are compared by stored value and
  // in display order, whatever text the rows show.
  std::vector<LONG> Rows(int combo) const {
    std::vector<LONG> values;
    for (LRESULT i = 0; i < SendMessageW(Item(combo), CB_GETCOUNT, 0, 0); ++i)
      values.push_back(reinterpret_cast<const OptionHead*>(SendMessageW(Item(combo), CB_GETITEMDATA, WPARAM(i), 0))->nValue);
    return values;
  }
  // The row is found by value because its position changes with the model: 5 is at index 1 in {4,
  // 5}. A value that is not in the list fails the test and leaves the combo box untouched.
  bool Choose(int combo, LONG value) const {
    const std::vector<LONG> rows = Rows(combo);
    const auto at = std::find(rows.begin(), rows.end(), value);
    EXPECT_NE(at, rows.end()) << "no row " << value << " in " << combo;
    return at != rows.end() && plat::ui::SelectComboIndex(Item(combo), int(at - rows.begin()));
  }
  // An answer of -1 means that no row is selected, as distinct from the value of a selected row.
  LONG Shown(int combo) const {
    const LRESULT at = SendMessageW(Item(combo), CB_GETCURSEL, 0, 0);
    if (at == CB_ERR) return -1;
    return reinterpret_cast<const OptionHead*>(SendMessageW(Item(combo), CB_GETITEMDATA, WPARAM(at), 0))->nValue;
  }
  // The count runs from the opening of the sheet, so a test that is after one step's effect takes
  // it before and after that step.
  size_t Changes() const {
    const std::vector<int> pages = plat::ui::ChangedPages(Sheet());
    return size_t(std::count(pages.begin(), pages.end(), 0));
  }
  // Activates the page again, under the option-item host `host` when given.
  void Activate() const { Notify(PSN_SETACTIVE); }
  // What the sheet's Help button sends the page (the fixture's sheet has none).
  void Help() const { Notify(PSN_HELP); }
  // The notification goes straight to the page and not through the sheet. The header may live on
  // the stack because SendMessageW returns only once the page has handled it.
  void Notify(UINT code) const {
    NMHDR header{Cover(), 112, code};
    SendMessageW(Cover(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
  }
};

// These flags are set on the module's model itself, so they hold for each sheet opened after the
// call, not just the next one.
void DriverCovers() {
  DeviceModel* model = ModuleDeviceModel();
  model->nFCoverByDriver = 1;
  model->nBCoverByDriver = 1;
  model->nBookletByDriver = 1;
}

TEST_F(CoverPageTest, TheListsFollowTheModelAndTheHostForm) {
  // The rows without driver covers come first because the loop switches DriverCovers() on and
  // never off again. Under an option host the separator list loses its row 1 on both kinds of
  // model, while the cover lists shrink to {1} only where the driver makes the covers.
  struct Case {
    bool driver_covers;
    bool option_host;
    std::vector<LONG> front, back, separator;
  } const cases[] = {
      {false, false, {4, 5}, {4, 5}, {1, 2, 3}},
      {false, true, {4, 5}, {4, 5}, {2, 3}},
      {true, false, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}},
      {true, true, {1}, {1}, {2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.driver_covers << c.option_host);
    if (c.driver_covers) DriverCovers();
    ASSERT_TRUE(OpenCover());
    // The scope is held by a pointer so that it outlasts the if block and still stands while the
    // lists are read. The page was opened without it, hence the second activation.
    std::unique_ptr<OptionHostScope> host;
    if (c.option_host) {
      host = std::make_unique<OptionHostScope>(Cover(), Settings());
      Activate();
    }
    EXPECT_EQ(Rows(1305), c.front);
    EXPECT_EQ(Rows(1314), c.back);
    EXPECT_EQ(Rows(1317), c.separator);
    // The scope was built on the page's window and settings, so it goes before the sheet that
    // holds them.
    host.reset();
    sheet_.reset();
  }
}

TEST_F(CoverPageTest, UnderAnOptionHostUncollatedCopiesTurnInterleavingOffQuietly) {
  ASSERT_TRUE(OpenCover());
  OptionHostScope host(Cover(), Settings());
  host.settings().nCopies = 3;
  host.settings().bCollate = 0;
  host.settings().bOHP = 1;
  // Taken after the settings are written and before the activation, so the comparison at the end
  // shows whether the activation itself signalled a change.
  const size_t before = Changes();
  Activate();
  EXPECT_EQ(host.settings().bOHP, 0);
  EXPECT_FALSE(IsWindowEnabled(Item(1320)));
  EXPECT_EQ(IsDlgButtonChecked(Cover(), 1214), UINT(BST_UNCHECKED));
  EXPECT_EQ(Changes(), before);
}

TEST_F(CoverPageTest, WithoutTheOhpModeSwitchTheTrayRowTakesTheModeRowsPlace) {
  ModuleDeviceModel()->nOHPInterleaveOp = 0;
  ASSERT_TRUE(OpenCover());
  vxtest::KeepPicture(Cover(), "ohp_row_moved");
  RECT mode{}, tray{};
  GetWindowRect(Item(1320), &mode);
  GetWindowRect(Item(1322), &tray);
  EXPECT_FALSE(IsWindowVisible(Item(1320)));
  EXPECT_TRUE(IsWindowVisible(Item(1322)));
  RECT label{};
  GetWindowRect(Item(1321), &label);
  // The label and the combo box of one row need not start at the same height, so the higher of the
  // two is held against the mode row. The hidden mode list still has its rectangle to compare
  // with.
  EXPECT_EQ(std::min(tray.top, label.top), mode.top);
  // The stop icon's kept place follows the row.
  RECT mode_client = mode;
  // GetWindowRect gives screen coordinates while the icon's place is compared in the page's own,
  // so the rectangle is converted as two points.
  MapWindowPoints(nullptr, Cover(), reinterpret_cast<POINT*>(&mode_client), 2);
  for (const StopIconEntry* entry = StopIconTable(); entry->nCtrlId != 0; ++entry)
    if (entry->nCtrlId == 1155) {
      // The icon may sit up to 7 pixels below the row's top: with the row at 100, tops from 100 to
      // 107 pass.
      EXPECT_GE(entry->rcIcon.top, mode_client.top);
      EXPECT_LT(entry->rcIcon.top, mode_client.top + 8);
    }
}

TEST_F(CoverPageTest, DriverInterleavingWaitsForThePermissionOfTheOptionHostPass) {
  // The flag is set before each opening and the sheet is dropped after it, so each value is judged
  // on a fresh page. No option host is present here, which is why the driver's own interleaving
  // leaves the check box disabled.
  for (const LONG by_driver : {0, 1}) {
    SCOPED_TRACE(by_driver);
    ModuleDeviceModel()->nOHPByDriver = by_driver;
    ASSERT_TRUE(OpenCover());
    EXPECT_EQ(IsWindowEnabled(Item(1214)) != FALSE, by_driver == 0);
    sheet_.reset();
  }
}

TEST_F(CoverPageTest, ADriverBookletsBackCoverTakesTheFrontTray) {
  DriverCovers();
  // A booklet (nDuplex 3) with both covers on and in mode 1 is the state in which the back tray is
  // locked to the front one. The lambda captures nothing because OpenCover takes a plain function
  // pointer.
  ASSERT_TRUE(OpenCover([](vxtest::SheetStateFixture& sheet) {
    OEMDEV& oem = sheet.working()->devmode.oem;
    oem.nDuplex = 3;
    oem.bFrontCover = 1;
    oem.bBackCover = 1;
    oem.nFrontCoverMode = 1;
    oem.nBackCoverMode = 1;
  }));
  EXPECT_FALSE(IsWindowEnabled(Item(1316)));
  ASSERT_TRUE(Choose(1311, kTray3));
  EXPECT_EQ(Settings().nFrontCoverTray, kTray3);
  EXPECT_EQ(Settings().nBackCoverTray, kTray3);
  EXPECT_EQ(Shown(1316), kTray3);
  EXPECT_FALSE(IsWindowEnabled(Item(1316)));
  // Two tray fields were written, yet the page signals one change for the one choice.
  EXPECT_EQ(Changes(), 1u);
}

TEST_F(CoverPageTest, AStoredModeTheListLacksLeavesNoSelection) {
  // Mode 2 belongs to the driver-made covers. The sample's list is {4, 5}, so the page must show
  // no selection rather than fall back to its first row.
  ASSERT_TRUE(OpenCover([](vxtest::SheetStateFixture& sheet) { sheet.working()->devmode.oem.nFrontCoverMode = 2; }));
  EXPECT_EQ(Shown(1305), -1);
}

TEST_F(CoverPageTest, DefaultPutsTheDefaultRecordBackAndSignalsOnce) {
  ASSERT_TRUE(OpenCover());
  // A copy, because the clicks below change the working settings it is later compared with.
  const OEMDEV before = Settings();
  ASSERT_TRUE(plat::ui::Click(Item(1149)));
  ASSERT_TRUE(Choose(1317, 2));
  ASSERT_TRUE(Choose(1327, kTray2));
  EXPECT_EQ(Settings().CoverPrinter.bSeparator, 1);
  const size_t changes = Changes();
  ASSERT_TRUE(plat::ui::Click(Item(1032)));
  EXPECT_EQ(Settings().CoverPrinter.bSeparator, before.CoverPrinter.bSeparator);
  EXPECT_EQ(Settings().CoverPrinter.nSeparatorMode, before.CoverPrinter.nSeparatorMode);
  EXPECT_EQ(Settings().CoverPrinter.nSeparatorTray, before.CoverPrinter.nSeparatorTray);
  EXPECT_EQ(IsDlgButtonChecked(Cover(), 1149), UINT(before.CoverPrinter.bSeparator ? BST_CHECKED : BST_UNCHECKED));
  EXPECT_FALSE(IsWindowEnabled(Item(1317)));
  // Default puts several separator fields back but signals once. The second click finds the
  // settings already at their defaults and adds no signal.
  EXPECT_EQ(Changes(), changes + 1);
  ASSERT_TRUE(plat::ui::Click(Item(1032)));
  EXPECT_EQ(Changes(), changes + 1) << "nothing left to put back";
}

TEST_F(CoverPageTest, TheLayoutQuestionsFollowTheMarksOfTheStaticRows) {
  OptionEntry* duplex = FindStaticChoiceList(u"DoubleSides");
  OptionEntry* nup = FindStaticChoiceList(u"Nup_op");
  ASSERT_NE(duplex, nullptr);
  ASSERT_NE(nup, nullptr);
  // Returns a reference so that the caller can mark the row in the shared list itself. An unknown
  // keyword is reported as a failure and yields the first row, which keeps the reference valid.
  const auto row = [](OptionEntry* rows, const char* keyword) -> OptionEntry& {
    for (OptionEntry* r = rows; r->head.szKeyword[0] != 0; ++r)
      if (lstrcmpiA(r->head.szKeyword, keyword) == 0) return *r;
    ADD_FAILURE() << keyword;
    return rows[0];
  };
  EXPECT_TRUE(Layout_IsBookletUnmarked());
  EXPECT_TRUE(Layout_IsPosterUnmarked());
  row(duplex, "Duplex").head.nMark = 1;
  row(nup, "2up").head.nMark = 1;
  EXPECT_TRUE(Layout_IsBookletUnmarked()) << "other rows do not count";
  EXPECT_TRUE(Layout_IsPosterUnmarked());
  row(duplex, "Booklet").head.nMark = 1;
  row(nup, "3x3").head.nMark = 1;
  EXPECT_FALSE(Layout_IsBookletUnmarked());
  EXPECT_FALSE(Layout_IsPosterUnmarked());
  // The static lists outlive this test, so each mark is cleared again in both of them.
  for (OptionEntry* r = duplex; r->head.szKeyword[0] != 0; ++r) r->head.nMark = 0;
  for (OptionEntry* r = nup; r->head.szKeyword[0] != 0; ++r) r->head.nMark = 0;
  // No booklet row at all: unmarked.
  OptionEntry* entries = FindStaticChoiceList(u"DoubleSides");
  // The whole row is copied, and the reference to its slot taken, before the keyword is emptied.
  // An empty keyword ends the list, so the row could not be looked up afterwards to restore it.
  OptionEntry booklet = row(entries, "Booklet");
  OptionEntry& slot = row(entries, "Booklet");
  slot.head.szKeyword[0] = 0;
  EXPECT_TRUE(Layout_IsBookletUnmarked());
  slot = booklet;
}

// Help with the developer key chord on a printer that asks for the text-fit
// check writes the report between its opening and closing banners.
TEST_F(CoverPageTest, TheTextFitReportClosesWithItsBanner) {
  ASSERT_TRUE(OpenCover());
  DWORD mode = 1;
  ASSERT_EQ(SetPrinterDataW(sheet_->printer(), u"ClipTest", REG_DWORD, reinterpret_cast<BYTE*>(&mode), 4),
            DWORD(ERROR_SUCCESS));
  // The chord is held only around Help() and released straight after it, so later tests do not
  // start with the keys down.
  for (int key : {VK_LCONTROL, VK_LSHIFT, VK_LMENU}) plat::ui::SetKeyState(key, true);
  const size_t before = plat::ui::RecordedCalls().size();
  Help();
  for (int key : {VK_LCONTROL, VK_LSHIFT, VK_LMENU}) plat::ui::SetKeyState(key, false);
  std::vector<std::u16string> lines;
  const auto& calls = plat::ui::RecordedCalls();
  for (size_t i = before; i < calls.size(); ++i)
    if (calls[i].function == "OutputDebugStringW") lines.push_back(calls[i].target);
  // At least two lines are needed before front() and back() can stand for two separate banners,
  // and neither may be called on an empty list.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines.front(), u"********** Cover Page Tab Start  ********************\n");
  EXPECT_EQ(lines.back(), u"********** Cover Page Tab Finish ********************\n");
}

// The tray lists' selection fields show their longest row ("Same as body")
// with room to spare before the arrow.
TEST_F(CoverPageTest, PictureOfTheSamplePage) {
  ASSERT_TRUE(OpenCover());
  vxtest::KeepPicture(Cover(), "cover_page_sample");
  constexpr LONG kRoom = 6;
  for (int id : {1311, 1316, 1327, 1322}) {
    HWND combo = GetDlgItem(Cover(), id);
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetComboBoxInfo(combo, &info));
    HDC dc = GetDC(combo);
    // A fresh device context has the system font selected, so the combo box's own font goes in
    // first; otherwise the widths would not be those drawn on the page.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(combo, WM_GETFONT, 0, 0)));
    for (const std::u16string& text : plat::ui::Items(combo)) {
      SIZE size{};
      GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
      // With 6 pixels of room, a text 90 wide needs a selection field of at least 96. Each row is
      // measured, not just the longest.
      EXPECT_LE(size.cx + kRoom, info.rcItem.right - info.rcItem.left) << id << " " << plat::ToUtf8(text);
    }
    SelectObject(dc, old);
    ReleaseDC(combo, dc);
  }
}

}  // namespace
}  // namespace docpagetest
