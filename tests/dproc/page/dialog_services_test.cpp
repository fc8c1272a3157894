// Common dialog services driven the way a person would: drop-down lists by
// keyboard with the item tooltip, the combo box subclass, tab tooltips of a
// property sheet, modal dialogs with and without the help button, and the
// text-fit diagnostic written to the debugger output.
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include <vx/custom_paper.h>
#include <vx/vpd_file.h>

#include <dproc/clip_test.h>
#include <vx/device_lists.h>
#include <dproc/page_helpers.h>
#include <dproc/dialog_services.h>
#include <dproc/feature_table.h>
#include <dproc/module_state.h>
#include <dproc/option_tooltips.h>
#include <dproc/tab_tips.h>

#include "../dproc_test_support.h"
#include "page_test_support.h"
#include "sheet_state_fixture.h"
#include "template_builder.h"

namespace {

using namespace vx;
using namespace vx::dproc;
using vxtest::TemplateBuilder;

// Checks the common dialog services by sending keys and messages to real windows and reading back
// selections, tooltips, styles and debugger output. DialogServices builds its dialogs from
// templates made in memory, TabTips opens a modeless property sheet on the templates of
// VORMEX_S.DLL, and ModalDialogs runs templates of a fixture library, which ClipTest extends with
// a printer and a visible dialog. Some state is shared by the whole process, such as the option
// tooltips, the module's handles and the reported system version, so fixtures and tests set what
// they depend on before opening a window.
constexpr int kDuplex = 1286, kOther = 1287, kDialog = 700;

// Each message goes through CommonDlgPreProc first and its result is ignored. Answering TRUE for
// WM_INITDIALOG alone leaves the initial focus and the handling of other messages to the dialog
// manager.
INT_PTR CALLBACK PreProcDialog(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  CommonDlgPreProc(dialog, message, wparam, lparam);
  return message == WM_INITDIALOG;
}

// Keeps the recorded OutputDebugStringW calls in the order they were made, so that a test can
// index report lines without other recorded calls shifting them.
std::vector<plat::ui::RecordedCall> DebugLines() {
  std::vector<plat::ui::RecordedCall> out;
  for (const auto& call : plat::ui::RecordedCalls())
    if (call.function == "OutputDebugStringW") out.push_back(call);
  return out;
}

// The option tooltips outlive a single dialog, so they are cleared both before and after each
// test; otherwise a text appended by one test could show up in the next.
class DialogServices : public pagetest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ClearOptionTooltips();
  }
  void TearDown() override {
    ClearOptionTooltips();
    UiTest::TearDown();
  }
  // A dialog with the duplex combo box and another drop-down list, each with
  // three items whose data are 0, 1 and 2, the first selected.
  HWND OpenDropDowns() {
    TemplateBuilder t;
    t.Item(TemplateBuilder::kComboBox, kDuplex, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, u"", 4, 4, 100, 80)
        .Item(TemplateBuilder::kComboBox, kOther, CBS_DROPDOWNLIST | WS_TABSTOP, u"", 4, 30, 100, 80);
    plat::ui::RegisterTemplate(nullptr, kDialog, t.Bytes());
    HWND dialog = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(kDialog), nullptr, PreProcDialog, 0);
    EXPECT_NE(dialog, nullptr);
    ShowWindow(dialog, SW_SHOW);
    for (int id : {kDuplex, kOther}) {
      HWND combo = GetDlgItem(dialog, id);
      for (const char16_t* text : {u"Simplex", u"Duplex", u"Booklet"}) {
        // CB_ADDSTRING answers the new item's index, which is stored as its data. The combo boxes
        // aren't sorted, so Simplex, Duplex and Booklet get 0, 1 and 2.
        const LRESULT i = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        SendMessageW(combo, CB_SETITEMDATA, WPARAM(i), i);
      }
      SendMessageW(combo, CB_SETCURSEL, 0, 0);
    }
    return dialog;
  }
};

// The list opens on item 0 and two Down presses move the selection to 2 while it is open. Escape
// must undo both moves, and DropDownCombo names the combo box only as long as its list is down.
TEST_F(DialogServices, ListClosedWithEscapeShowsItsEarlierSelection) {
  HWND dialog = OpenDropDowns();
  HWND combo = GetDlgItem(dialog, kOther);
  // The extended interface isn't a combo box's default. With it the Down key opens a closed list
  // instead of changing the selection, and the key presses below count on that.
  EXPECT_TRUE(SendMessageW(combo, CB_GETEXTENDEDUI, 0, 0));
  ASSERT_TRUE(plat::ui::Focus(combo));
  ASSERT_TRUE(plat::ui::PressKey(combo, VK_DOWN));  // opens the list
  EXPECT_TRUE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(DropDownCombo(), combo);
  ASSERT_TRUE(plat::ui::PressKey(combo, VK_DOWN));
  ASSERT_TRUE(plat::ui::PressKey(combo, VK_DOWN));
  EXPECT_EQ(plat::ui::Selection(combo), 2);
  ASSERT_TRUE(plat::ui::PressKey(combo, VK_ESCAPE));
  // Runs any messages still posted after the close, so that the checks see the settled state.
  plat::ui::PumpMessages();
  EXPECT_FALSE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(DropDownCombo(), nullptr);
  EXPECT_EQ(plat::ui::Selection(combo), 0);
  // Enter keeps the new choice.
  plat::ui::PressKey(combo, VK_DOWN);
  // The Down before this one only opened the list; this one moves from item 0 to 1, which Enter
  // then keeps.
  plat::ui::PressKey(combo, VK_DOWN);
  plat::ui::PressKey(combo, VK_RETURN);
  plat::ui::PumpMessages();
  EXPECT_EQ(plat::ui::Selection(combo), 1);
}

TEST_F(DialogServices, HighlightedItemShowsItsOptionTooltipBesideTheList) {
  HWND dialog = OpenDropDowns();
  HWND combo = GetDlgItem(dialog, kDuplex);
  // Looked up by duplex value: item 2 ("Booklet", data 2) is value 3.
  AppendOptionTooltip(kDuplex, 2, u"Wrong: looked up by item data");
  // The text holds a backslash followed by the letter n, not a line break; the tooltip must show
  // it as a space and a real line break.
  AppendOptionTooltip(kDuplex, 3, u"Prints a booklet.\\nNeeds the duplex unit.");
  ASSERT_TRUE(plat::ui::Focus(combo));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(plat::ui::PressKey(combo, VK_DOWN));  // open, then two down
  plat::ui::AdvanceClock(100);
  const std::vector<HWND> tips = plat::ui::FindWindows(nullptr, u"tooltips_class32");
  ASSERT_EQ(tips.size(), 1u);
  const auto tools = plat::ui::Tools(tips[0]);
  ASSERT_EQ(tools.size(), 1u);
  EXPECT_EQ(tools[0].text, u"Prints a booklet. \nNeeds the duplex unit.");
  // Only these two flags are compared. Together they make a tooltip that the program shows itself,
  // exactly where it says, rather than one that follows the mouse.
  EXPECT_EQ(tools[0].flags & (TTF_TRACK | TTF_ABSOLUTE), UINT(TTF_TRACK | TTF_ABSOLUTE));
  // The dropped list is a top-level window of its own, not a child of the combo box or the dialog,
  // so it is looked up from the desktop.
  HWND list = FindWindowExW(nullptr, nullptr, u"ComboLBox", nullptr);
  ASSERT_NE(list, nullptr);
  RECT rect{};
  GetWindowRect(list, &rect);
  const LONG row = LONG(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0));
  const plat::ui::TooltipState state = plat::ui::TooltipStateOf(tips[0]);
  EXPECT_TRUE(state.tracking);
  EXPECT_EQ(state.maxTipWidth, 1024);
  EXPECT_EQ(LONG(state.trackPosition.x), LONG(rect.right));
  // The tooltip's top lines up with the highlighted row: item 2 begins two row heights below the
  // list's top. With rows of 16 and a top at 100, that is 132.
  EXPECT_EQ(LONG(state.trackPosition.y), rect.top + 2 * row);
  // An item without a text has no tooltip; closing the list ends it.
  plat::ui::PressKey(combo, VK_UP);
  // The second Up reaches item 0, for which no text was appended, so the tooltip must be gone
  // although the list is still open.
  plat::ui::PressKey(combo, VK_UP);
  plat::ui::AdvanceClock(100);
  EXPECT_TRUE(plat::ui::FindWindows(nullptr, u"tooltips_class32").empty());
  plat::ui::PressKey(combo, VK_DOWN);
  plat::ui::PressKey(combo, VK_DOWN);
  plat::ui::AdvanceClock(100);
  EXPECT_EQ(plat::ui::FindWindows(nullptr, u"tooltips_class32").size(), 1u);
  plat::ui::PressKey(combo, VK_RETURN);
  plat::ui::PumpMessages();
  EXPECT_TRUE(plat::ui::FindWindows(nullptr, u"tooltips_class32").empty());
}

// On version 4.0 a move by keyboard takes the mouse pointer along to the newly selected row. The
// pointer keeps its horizontal place and lands a quarter of a row below that row's top.
TEST_F(DialogServices, OnNt4ThePointerFollowsAKeyboardSelection) {
  plat::ui::SetOsVersion(4, 0, 1381);
  HWND dialog = OpenDropDowns();
  HWND combo = GetDlgItem(dialog, kOther);
  ASSERT_TRUE(plat::ui::Focus(combo));
  ASSERT_TRUE(plat::ui::PressKey(combo, VK_DOWN));
  HWND list = FindWindowExW(nullptr, nullptr, u"ComboLBox", nullptr);
  ASSERT_NE(list, nullptr);
  RECT rect{};
  GetWindowRect(list, &rect);
  // Puts the pointer inside the list's first row, so that there is a known place to move from.
  SetCursorPos(rect.left + 5, rect.top + 1);
  ASSERT_TRUE(plat::ui::PressKey(combo, VK_DOWN));
  const LONG row = LONG(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0));
  POINT pointer{};
  GetCursorPos(&pointer);
  EXPECT_EQ(LONG(pointer.x), rect.left + 5);
  // The selection is now item 1, one row height below the top. With rows of 16, the pointer stands
  // 16 + 4 = 20 below the list's top.
  EXPECT_EQ(LONG(pointer.y), rect.top + row + row / 4);
  plat::ui::SetOsVersion(6, 1, 7601);  // not on later systems
  ASSERT_TRUE(plat::ui::PressKey(combo, VK_DOWN));
  // The selection moved on to item 2, yet the expected height is still that of item 1: under
  // version 6.1 the key leaves the pointer alone.
  GetCursorPos(&pointer);
  EXPECT_EQ(LONG(pointer.y), rect.top + row + row / 4);
}

// Row data of the device options list 1078 are rows of the module's device
// option list; the custom paper list 1547 keeps its edited row as selection.
TEST_F(DialogServices, SelectedDeviceOptionAndCustomPaper) {
  DeviceOptionRow rows[3]{};
  std::strcpy(rows[0].szKeyword, "DevStapler");
  std::strcpy(rows[1].szKeyword, "devaccounttrack");
  // The module's list points straight at this local array, and the list box items carry indexes
  // into it: selecting item 1 leads to data 1 and so to rows[1].
  ModuleDeviceOptionList() = rows;
  TemplateBuilder t;
  t.Item(TemplateBuilder::kListBox, 1078, LBS_NOTIFY, u"", 4, 4, 100, 60)
      .Item(TemplateBuilder::kListBox, 1547, LBS_NOTIFY, u"", 110, 4, 80, 60);
  plat::ui::RegisterTemplate(nullptr, kDialog, t.Bytes());
  HWND dialog = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(kDialog), nullptr, PreProcDialog, 0);
  ASSERT_NE(dialog, nullptr);
  HWND options = GetDlgItem(dialog, 1078), papers = GetDlgItem(dialog, 1547);
  for (int i = 0; i < 2; ++i) {
    SendMessageW(options, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"option"));
    SendMessageW(options, LB_SETITEMDATA, WPARAM(i), i);
  }
  EXPECT_FALSE(IsAuthOptionSelected(dialog));  // nothing selected
  SendMessageW(options, LB_SETCURSEL, 0, 0);
  EXPECT_FALSE(IsAuthOptionSelected(dialog));
  SendMessageW(options, LB_SETCURSEL, 1, 0);
  EXPECT_TRUE(IsAuthOptionSelected(dialog));
  // The array ends with this test, so the module's pointer to it must be cleared or it would
  // dangle.
  ModuleDeviceOptionList() = nullptr;
  int paper = 0;
  SendMessageW(papers, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"Custom 1"));
  // The item data is the entry's address itself. The function only hands it back, so the address
  // of a plain int is enough to recognise it.
  SendMessageW(papers, LB_SETITEMDATA, 0, reinterpret_cast<LPARAM>(&paper));
  EXPECT_EQ(GetSelectedCustomPaper(dialog), nullptr);
  SendMessageW(papers, LB_SETCURSEL, 0, 0);
  EXPECT_EQ(GetSelectedCustomPaper(dialog), &paper);
  EXPECT_EQ(GetSelectedCustomPaper(nullptr), nullptr);
}

// In the custom paper dialog the paper size features bind to the width and
// length of the edited entry while a control of it changes.
TEST_F(DialogServices, CustomPaperFeaturesBindToTheEditedEntry) {
  TemplateBuilder t;
  t.Item(TemplateBuilder::kListBox, 1547, LBS_NOTIFY, u"", 4, 4, 80, 60);
  plat::ui::RegisterTemplate(nullptr, kDialog, t.Bytes());
  HWND dialog = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(kDialog), nullptr, PreProcDialog, 0);
  ASSERT_NE(dialog, nullptr);
  CustomPaperEntry paper{};
  HWND papers = GetDlgItem(dialog, 1547);
  SendMessageW(papers, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"Custom 1"));
  SendMessageW(papers, LB_SETITEMDATA, 0, reinterpret_cast<LPARAM>(&paper));
  SendMessageW(papers, LB_SETCURSEL, 0, 0);
  // The caller owns the returned array and releases it with delete[] at the end.
  FeatureRecord* rows = BuildFeatureRecords(FeatureDescriptions(), nullptr);
  ASSERT_NE(rows, nullptr);
  const LONG width = FindFeatureRow(rows, u"Paper_Width", nullptr, nullptr);
  const LONG length = FindFeatureRow(rows, u"Paper_Length", nullptr, nullptr);
  ASSERT_GE(width, 0);
  PageWork work{};
  // All three conditions hold here: a changed control, a page work area and a selected entry. The
  // rows then point into the entry itself, so writing through pValue edits the custom paper
  // directly.
  BindFeaturesToDMode(dialog, 1548, -1, rows, nullptr, nullptr, &work);
  EXPECT_EQ(rows[width].pValue, &paper.nWidth);
  EXPECT_EQ(rows[length].pValue, &paper.nLength);
  EXPECT_EQ(rows[width].nWidth, 8);
  EXPECT_EQ(rows[width].bDeviceSetting, 1);
  // From here on one condition at a time is taken away. The same rows are bound again, so a null
  // pValue also shows that the pointer from the earlier binding doesn't linger.
  BindFeaturesToDMode(dialog, 0, -1, rows, nullptr, nullptr, &work);  // no control changed
  EXPECT_EQ(rows[width].pValue, nullptr);
  BindFeaturesToDMode(dialog, 1548, -1, rows, nullptr, nullptr, nullptr);  // no page work area
  EXPECT_EQ(rows[width].pValue, nullptr);
  // An index of -1 clears the selection. LB_SETCURSEL answers LB_ERR for it even when it succeeds,
  // so the result isn't checked.
  SendMessageW(papers, LB_SETCURSEL, WPARAM(-1), 0);  // no edited entry
  BindFeaturesToDMode(dialog, 1548, -1, rows, nullptr, nullptr, &work);
  EXPECT_EQ(rows[length].pValue, nullptr);
  delete[] rows;
  DestroyWindow(dialog);
}

// ---- The combo box subclass ---------------------------------------------------------

INT_PTR PageProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

TEST_F(DialogServices, SubclassShowsTheSelectedTextWhileTheListPaints) {
  // Loaded as a data file, the library gives access to its resources, and none of its code is run.
  HMODULE fixture = LoadLibraryExW(plat::FromUtf8(VX_DIALOG_FIXTURE).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(fixture, nullptr);
  vxtest::SheetStateFixture sheet;
  HWND page = sheet.OpenPage(fixture, 204, PageProc);
  ASSERT_NE(page, nullptr);
  HWND combo = GetDlgItem(page, kDuplex);
  for (const char16_t* text : {u"One", u"A long item text that the closed box cuts", u"Three"})
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  SendMessageW(combo, CB_SETCURSEL, 1, 0);
  PageWork* work = &sheet.state()->Work;
  // The work area belongs to the page's sheet state, and the combo box's id is put there before
  // the subclass starts to receive messages.
  work->nComboId = kDuplex;
  // SetWindowLongPtrW answers the procedure it replaces. It is kept so that it can be put back at
  // the end of the test, before the fixture library is freed.
  work->pfnComboPrevProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(combo, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ComboListSubclassProc)));
  SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
  HWND list = FindWindowExW(nullptr, nullptr, u"ComboLBox", nullptr);
  ASSERT_NE(list, nullptr);
  // The tooltip belongs to the painting of the open list, so a paint is forced here before its
  // handle is read.
  plat::ui::Paint(list);
  HWND tooltip = work->hComboTooltip;
  ASSERT_NE(tooltip, nullptr);
  const auto tools = plat::ui::Tools(tooltip);
  ASSERT_EQ(tools.size(), 1u);
  EXPECT_EQ(tools[0].text, u"A long item text that the closed box cuts");
  RECT box{};
  GetWindowRect(combo, &box);
  const plat::ui::TooltipState state = plat::ui::TooltipStateOf(tooltip);
  EXPECT_TRUE(state.tracking);
  EXPECT_EQ(LONG(state.trackPosition.x), LONG(box.right));
  // The tooltip starts at the closed box's right edge, one item height below its bottom. With a
  // bottom at 50 and items of 16, that is 66.
  EXPECT_EQ(LONG(state.trackPosition.y), box.bottom + LONG(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0)));
  SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
  SetWindowLongPtrW(combo, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(work->pfnComboPrevProc));
  FreeLibrary(fixture);
}

// ---- Tab tooltips -----------------------------------------------------------------------

INT_PTR CALLBACK TabPageProc(HWND page, UINT message, WPARAM, LPARAM) {
  // A sheet creates a page's window when the page is first shown, so this runs again for every
  // further page visited; a repeated call must find the tooltip already there and keep it.
  if (message == WM_INITDIALOG) PropSheet_InitTabTips(page);
  return message == WM_INITDIALOG;
}

// The page templates come from VORMEX_S.DLL and the tab texts from VORMEX_D.VPD, read into the
// module's table before a sheet is opened, since the first page sets up the tips as soon as it is
// initialised.
class TabTips : public pagetest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    templates_ = pagetest::LoadDist("VORMEX_S.DLL");
    ASSERT_NE(templates_, nullptr);
    VpdFile* file = VpdOpen(plat::FromUtf8(VX_DIST_DIR "/VORMEX_D.VPD").c_str());
    ASSERT_NE(file, nullptr);
    PropSheet_LoadTabTipTexts(file);
    // The file is closed before a test reads the table, so the loaded texts have to stand on their
    // own without it.
    VpdClose(file);
  }
  void TearDown() override {
    FreeLibrary(templates_);
    UiTest::TearDown();
  }
  // A modeless sheet of pages with these templates and titles.
  HWND OpenSheet(const std::vector<std::pair<int, const char16_t*>>& pages) {
    std::vector<HPROPSHEETPAGE> handles;
    for (const auto& [id, title] : pages) {
      PROPSHEETPAGEW page{};
      page.dwSize = sizeof(page);
      // With this flag the sheet takes the title given here for the tab instead of the template's
      // caption.
      page.dwFlags = PSP_USETITLE;
      page.hInstance = templates_;
      page.pszTemplate = MAKEINTRESOURCEW(id);
      page.pszTitle = title;
      page.pfnDlgProc = TabPageProc;
      handles.push_back(CreatePropertySheetPageW(&page));
    }
    PROPSHEETHEADERW header{};
    header.dwSize = sizeof(header);
    // A modeless sheet hands back its window at once, so the test can look at it; a modal one
    // would block. The pages are passed as handles, as PSH_PROPSHEETPAGE isn't set.
    header.dwFlags = PSH_MODELESS;
    header.nPages = UINT(handles.size());
    header.phpage = handles.data();
    return plat::ui::OpenSheet(header);
  }
  // Asks the tab control for its tooltip window. The answer is null both when the sheet has no tab
  // control and when the control has no tooltip.
  static HWND TabTooltip(HWND sheet) {
    HWND tab = PropSheet_GetTabControl(sheet);
    return tab == nullptr ? nullptr : reinterpret_cast<HWND>(SendMessageW(tab, TCM_GETTOOLTIPS, 0, 0));
  }
  HMODULE templates_ = nullptr;
};

TEST_F(TabTips, EveryDocumentTabCarriesItsText) {
  const TabTipRow* rows = ModuleTabTips();
  EXPECT_EQ(std::u16string(rows[0].szTitle), u"Basic");
  EXPECT_EQ(std::u16string(rows[0].szTip),
            u"Paper size, orientation, copies and the paper source.\r\nOutput method and user authentication.");
  HWND sheet = OpenSheet({{100, u"Basic"},
                          {101, u"Layout"},
                          {110, u"Finishing"},
                          {112, u"Cover Page"},
                          {190, u"Stamp/Composition"},
                          {2531, u"Quality"},
                          {187, u"Other"}});
  ASSERT_NE(sheet, nullptr);
  HWND tooltip = TabTooltip(sheet);
  ASSERT_NE(tooltip, nullptr);
  const auto tools = plat::ui::Tools(tooltip);
  ASSERT_EQ(tools.size(), 7u);
  // Gives the table row expected for each tab; tabs and rows stand in the same order here, so tab
  // 3 takes row 3.
  const int rows_of_tabs[] = {0, 1, 2, 3, 4, 5, 6};
  HWND tab = PropSheet_GetTabControl(sheet);
  for (int i = 0; i < 7; ++i) {
    // Each tool is tied to the tab control, with the tab's index as its id.
    EXPECT_EQ(tools[i].window, tab);
    EXPECT_EQ(tools[i].id, UINT_PTR(i));
    EXPECT_EQ(tools[i].text, std::u16string(rows[rows_of_tabs[i]].szTip)) << i;
    // Needed beside the comparison above, which would also pass if the row and the tool were both
    // empty.
    EXPECT_FALSE(tools[i].text.empty()) << i;
  }
  EXPECT_EQ(plat::ui::TooltipStateOf(tooltip).maxTipWidth, 1024);
  plat::ui::SwitchPage(sheet, 1);  // a later page keeps the sheet's tooltip
  EXPECT_EQ(TabTooltip(sheet), tooltip);
  // Page 1 has just been initialised and so set up the tips again; the count must stay at 7 and
  // not grow by a second set.
  EXPECT_EQ(plat::ui::Tools(tooltip).size(), 7u);
}

// Tabs whose pages have no row in the table get no tool, but the tooltip window itself is still
// there.
TEST_F(TabTips, PrinterSheetTabsAreInNoRow) {
  HWND sheet = OpenSheet({{102, u"Configure"}, {107, u"Settings"}});
  ASSERT_NE(sheet, nullptr);
  HWND tooltip = TabTooltip(sheet);
  ASSERT_NE(tooltip, nullptr);
  EXPECT_TRUE(plat::ui::Tools(tooltip).empty());
}

// ---- Modal dialogs ----------------------------------------------------------------------

INT_PTR CALLBACK OkProc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  // Ends with 42 rather than IDOK, so a run that answers 42 shows that MyDialogBox passes on the
  // value given to EndDialog.
  if (message == WM_COMMAND && LOWORD(wparam) == IDOK) EndDialog(dialog, 42);
  return message == WM_INITDIALOG;
}

// Runs real modal dialogs from the fixture library. A modal call returns only after its window is
// gone, so whatever a test wants to know must be read in a scripted step and kept, as font_ is.
class ModalDialogs : public pagetest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    fixture_ = LoadLibraryExW(plat::FromUtf8(VX_DIALOG_FIXTURE).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(fixture_, nullptr);
  }
  void TearDown() override {
    FreeLibrary(fixture_);
    UiTest::TearDown();
  }
  // Runs template `id` and answers whether its window had the title-bar
  // help button.
  bool HadHelpButton(WORD id) {
    bool help = false;
    plat::ui::OnDialog(id, {[&](HWND dialog) {
                              help = (GetWindowLongW(dialog, GWL_EXSTYLE) & WS_EX_CONTEXTHELP) != 0;
                              // Cleared first, because a dialog without a font of its own answers
                              // null to WM_GETFONT; the font of the dialog before it would
                              // otherwise remain.
                              font_ = {};
                              GetObjectW(reinterpret_cast<HGDIOBJ>(SendMessageW(dialog, WM_GETFONT, 0, 0)),
                                         sizeof(font_), &font_);
                            },
                            plat::ui::ClickStep(IDOK)});
    EXPECT_EQ(MyDialogBox(fixture_, nullptr, id, OkProc, 0), 42) << id;
    return help;
  }
  HMODULE fixture_ = nullptr;
  LOGFONTW font_{};  // the font of the dialog last run
};

// Template 204 loses the help button under the initial system version, while the extended template
// 203 keeps it. Under 5.1 and under 4.10 the plain template keeps it too, with Tahoma on the
// former and the system's dialog font on the latter.
TEST_F(ModalDialogs, HelpButtonGoesFromPlainTemplatesOnNt6Only) {
  EXPECT_FALSE(HadHelpButton(204));  // plain
  EXPECT_TRUE(HadHelpButton(203));   // extended
  plat::ui::SetOsVersion(5, 1, 2600);
  EXPECT_TRUE(HadHelpButton(204));   // by id
  EXPECT_EQ(std::u16string(font_.lfFaceName), u"Tahoma");
  plat::ui::SetOsVersion(4, 10, 2222, VER_PLATFORM_WIN32_WINDOWS);
  EXPECT_TRUE(HadHelpButton(204));  // with the system font
  LOGFONTW system{};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(system), &system);
  EXPECT_EQ(std::u16string(font_.lfFaceName), std::u16string(system.lfFaceName));
  EXPECT_EQ(font_.lfHeight, system.lfHeight);
}

TEST_F(ModalDialogs, ColourSettingTemplateByTypeAndHost) {
  EXPECT_EQ(ColorSettingTemplate(1, TRUE), 123);
  EXPECT_EQ(ColorSettingTemplate(3, FALSE), 128);
  EXPECT_EQ(ColorSettingTemplate(6, FALSE), 2529);
  EXPECT_EQ(ColorSettingTemplate(9, TRUE), 125);
  HMODULE templates = pagetest::LoadDist("VORMEX_S.DLL");
  ASSERT_NE(templates, nullptr);
  // The dialog's template is looked up in the module's resources, so the handle has to be set
  // before the dialog is opened, and cleared before the library is freed.
  Module().hDialogResources = templates;
  vxtest::SheetStateFixture sheet;
  PageContext page{};
  // The page context carries the sheet state in lParam, from where the colour dialog is to take
  // it.
  page.lParam = reinterpret_cast<LPARAM>(sheet.state());
  // Before NT 6 the dialog runs by its template id (on NT 6 a copy runs,
  // which looks the same as its twin template 122).
  plat::ui::SetOsVersion(5, 1, 2600);
  // Without VORMEX_D its buttons do nothing: the step ends it.
  plat::ui::OnDialog(125, {[](HWND dialog) { EndDialog(dialog, IDOK); }});
  EXPECT_EQ(OpenColorSettingDialog(nullptr, &page), IDOK);
  Module().hDialogResources = nullptr;
  FreeLibrary(templates);
}

// ---- The text-fit diagnostic --------------------------------------------------------------

class ClipTest : public ModalDialogs {
 protected:
  // The sheet is a member and so already built when this runs; its success is checked first
  // because the printer value below is written through its handle.
  void SetUp() override {
    ModalDialogs::SetUp();
    ASSERT_TRUE(sheet_.ok());
    // The stored mode is what IsClipTestEnabled later answers; it is written as a four-byte
    // REG_DWORD.
    DWORD mode = 3;
    ASSERT_EQ(SetPrinterDataW(sheet_.printer(), u"ClipTest", REG_DWORD, reinterpret_cast<BYTE*>(&mode), 4),
              DWORD(ERROR_SUCCESS));
    dialog_ = CreateDialogParamW(fixture_, MAKEINTRESOURCEW(204), nullptr, OkProc, 0);
    ASSERT_NE(dialog_, nullptr);
    ShowWindow(dialog_, SW_SHOW);
  }
  // The chord is the left Ctrl, left Shift and left Alt keys held together; the right-hand keys
  // don't count.
  static void HoldChord(bool down) {
    for (int key : {VK_LCONTROL, VK_LSHIFT, VK_LMENU}) plat::ui::SetKeyState(key, down);
  }
  vxtest::SheetStateFixture sheet_;
  HWND dialog_ = nullptr;
};

// The printer value is there throughout, so the first answer of 0 comes from the missing keys.
// Changing left Shift for right Shift, with the other two still held, brings it back to 0.
TEST_F(ClipTest, EnabledOnlyWithTheKeyChordAndThePrinterValue) {
  EXPECT_EQ(IsClipTestEnabled(nullptr, sheet_.printer()), 0u);
  HoldChord(true);
  EXPECT_EQ(IsClipTestEnabled(nullptr, sheet_.printer()), 3u);
  plat::ui::SetKeyState(VK_LSHIFT, false);
  plat::ui::SetKeyState(VK_RSHIFT, true);
  EXPECT_EQ(IsClipTestEnabled(nullptr, sheet_.printer()), 0u);
}

// Shows what each mode writes. Modes 2 and 4 stay silent about a text that fits and report only
// one that is cut; 3 and 4 add the measured widths, 1 and 2 don't. The banners are written in
// either case.
TEST_F(ClipTest, ReportLinesByMode) {
  HoldChord(true);
  const DWORD mode = IsClipTestEnabled(nullptr, sheet_.printer());
  ClipTestBanner(u"Plain", TRUE);
  ClipTestDlgItem(dialog_, 100, kClipStatic, nullptr, mode);  // "A label" fits
  ClipTestDlgItem(dialog_, 100, kClipStatic, nullptr, 4);
  ClipTestDlgItem(dialog_, 100, kClipStatic, nullptr, 2);
  // The doubled ampersand is one visible ampersand in a control, and the report is expected to
  // show it as such.
  SetDlgItemTextW(dialog_, 100, u"A label far too long for its control && more");
  ClipTestDlgItem(dialog_, 100, kClipCheckBox, nullptr, 2);
  ClipTestDlgItem(dialog_, 100, kClipCheckBox, nullptr, 4);
  ClipTestDlgItem(dialog_, 100, kClipStatic, nullptr, 1);
  ClipTestBanner(u"Plain", FALSE);
  const auto lines = DebugLines();
  // Nine calls leave six lines: two banners, the fitting label in mode 3, and the long text in
  // modes 2, 4 and 1. The fitting label in modes 4 and 2 leaves none, and setting the text isn't
  // reported.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0].target, u"********** Plain Start  ********************\n");
  // The raw string runs on to the next source line on purpose: its line break matches the one that
  // ends the report line.
  const std::regex long_ok(R"(Ok      "A label"        #\[DisplayWidth: (-?\d+), CharWidth: (\d+), Ctrl: (\d+), Mrgn: 0, MrgnAdd: 0\]#
)");
  std::smatch m;
  const std::string first = dproctest::Narrow(lines[1].target.c_str());
  ASSERT_TRUE(std::regex_match(first, m, long_ok)) << first;
  const int display = std::stoi(m[1]), measured = std::stoi(m[2]), control = std::stoi(m[3]);
  // The usable width is the smaller of 95 percent of the control and the control less 4. A control
  // of 200 gives 190 against 196, so 190; one of 40 gives 38 against 36, so 36.
  EXPECT_EQ(display, std::min(control * 95 / 100, control - 4));
  EXPECT_GT(measured, 0);
  EXPECT_LE(measured, display);
  EXPECT_EQ(lines[2].target, u"Check!! \"A label far too long for its control & more\"\n");
  const std::string clipped_long = dproctest::Narrow(lines[3].target.c_str());
  // Measured as a check box, the same control carries a margin of 18, where the static text above
  // had 0.
  EXPECT_TRUE(std::regex_match(clipped_long, std::regex(R"(Check!! "A label far too long for its control & more"        #\[DisplayWidth: -?\d+, CharWidth: \d+, Ctrl: \d+, Mrgn: 18, MrgnAdd: 0\]#
)"))) << clipped_long;
  EXPECT_EQ(lines[4].target, u"Check!! \"A label far too long for its control & more\"\n");
  EXPECT_EQ(lines[5].target, u"********** Plain Finish ********************\n");
}

// Modes 1 and 3 would report even a text that fits, so the empty output in all four modes shows
// that the edit is passed over entirely and its text doesn't reach the debugger output.
TEST_F(ClipTest, PasswordEditIsNeverRead) {
  HoldChord(true);
  SetDlgItemTextW(dialog_, 101, u"secret");
  for (DWORD mode : {1u, 2u, 3u, 4u}) ClipTestDlgItem(dialog_, 101, 0, nullptr, mode);
  EXPECT_TRUE(DebugLines().empty());
}

// The combo box holds one item, so each call writes one line, led by the label passed in. Mode 1
// gives the bare line; mode 3 adds the widths, with the 16 passed in coming back as MrgnAdd beside
// the margin of 23.
TEST_F(ClipTest, ComboItemsCarryTheLabelAndTheMargins) {
  HWND combos = dialog_;
  HWND combo = GetDlgItem(combos, kDuplex);
  SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"Simplex"));
  ClipTestComboItems(combos, kDuplex, u"Duplex", 16, 1);
  ClipTestComboItems(combos, kDuplex, u"Duplex", 16, 3);
  const auto lines = DebugLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].target, u"Ok        Duplex -- \"Simplex\"\n");
  const std::string wide = dproctest::Narrow(lines[1].target.c_str());
  EXPECT_TRUE(std::regex_match(wide, std::regex(R"(Ok        Duplex -- "Simplex"        #\[DisplayWidth: -?\d+, CharWidth: \d+, Ctrl: \d+, Mrgn: 23, MrgnAdd: 16\]#
)"))) << wide;
}

}  // namespace
