// The Settings page on the stand-in sheet: its seven switches follow their
// fields, the model's switches and the permission decide what shows and what
// may change, a refused change puts box and field back, and under an
// option-item host template 157 takes the host's installable options over.
#include <cstring>

#include <plat/oemui.h>
#include <plat/prsht.h>
#include <vx/custom_paper.h>
#include <vx/device_lists.h>
#include <vx/option_item_host.h>

#include <dproc/module_state.h>
#include <dproc/printer_pages.h>

#include "printer_sheet_fixture.h"

namespace printertest {
namespace {

using namespace vx;
using namespace vx::dproc;

// A control the template lacks also reads as disabled, because IsWindowEnabled is false for a null
// window. Where that matters, check the control itself.
bool Enabled(HWND page, int id) { return IsWindowEnabled(GetDlgItem(page, id)) != FALSE; }
// IsWindowVisible also needs each parent to be visible, so this holds only while the page itself
// is shown.
bool Visible(HWND page, int id) { return IsWindowVisible(GetDlgItem(page, id)) != FALSE; }

class SettingsPage : public PrinterSheetTest {};

// Follows one page through its three exchanges with the fields: opening fills the boxes, a click
// writes its field at once, and OK reads the boxes again.
TEST_F(SettingsPage, BoxesFollowTheirFieldsAndAClickChangesTheFieldAndTheSheet) {
  ASSERT_TRUE(Start());
  // The fields are set before the page opens, since opening is when the boxes take their values.
  // The mix of 1, 0 and 1 shows that each box follows its own field.
  Options().DisplayConstMsg = 1;
  Options().HardSecurityMode = 0;
  Options().nAuthDialogOnPrint = 1;
  HWND page = OpenSettings(157);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(plat::ui::IsChecked(GetDlgItem(page, 1106)));
  EXPECT_FALSE(plat::ui::IsChecked(GetDlgItem(page, 1863)));
  EXPECT_TRUE(plat::ui::IsChecked(GetDlgItem(page, 2190)));
  for (int id : {2266, 2503, 1106, 1238, 1864, 1863, 2189, 2190, 1232}) EXPECT_TRUE(Visible(page, id)) << id;

  ASSERT_TRUE(plat::ui::Click(GetDlgItem(page, 1863)));
  EXPECT_EQ(Options().HardSecurityMode, 1);
  // Page 0 is the one page of this sheet; the click must have marked it as changed.
  EXPECT_EQ(plat::ui::ChangedPages(sheet_->sheet()), std::vector<int>{0});
  ASSERT_TRUE(plat::ui::Click(GetDlgItem(page, 2189)));
  EXPECT_EQ(Options().nVerifyAuthBeforePrint, 1);
  // Leaving reads every box back.
  Options().FirstSheetAll = 0;
  // CheckDlgButton changes the box without sending a click, so the field stays 0 until OK. The 1
  // found afterwards can therefore only come from the reading at OK.
  CheckDlgButton(page, 1864, BST_CHECKED);
  ASSERT_TRUE(plat::ui::PressOk(sheet_->sheet()));
  EXPECT_EQ(Options().FirstSheetAll, 1);
}

// Both pages of the printer sheet build the page paper lists, with the
// printer's custom papers, when they open and free them when they close.
TEST_F(SettingsPage, BothPrinterPagesBuildAndFreeThePagePaperLists) {
  ASSERT_TRUE(Start());
  CustomPaperData papers{};
  papers.wCount = 1;
  papers.Entry[0] = Paper(u"Card", 512, 100000, 148000);
  // Stored before either page opens, because the lists are built on opening.
  StorePapers(papers);
  PageWork& work = State()->Work;
  // Both rounds share one sheet state, so the second page starts from what the first one left
  // behind.
  for (bool configure : {false, true}) {
    SCOPED_TRACE(configure ? "Configure" : "Settings");
    HWND page = configure ? OpenConfigure() : OpenSettings();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(int(work.bPaperListsBuilt), 1);
    ASSERT_NE(static_cast<const void*>(work.pInPaperList), nullptr);
    ASSERT_NE(static_cast<const void*>(work.pOutPaperList), nullptr);
    const auto* rows = static_cast<const PaperListEntry*>(work.pInPaperList);
    bool custom = false;
    // Looks through the whole list for code 512, the code given to Card above, so the test does
    // not depend on where custom papers are placed.
    for (LONG i = 0; i < work.nInPaperCount; ++i) custom |= rows[i].head.nValue == 512;
    EXPECT_TRUE(custom) << "the printer's custom paper";
    // Fetched while the page still exists; after Cancel the page handle may no longer lead to its
    // sheet.
    HWND sheet = GetParent(page);
    ASSERT_TRUE(plat::ui::PressCancel(sheet));
    DestroyWindow(sheet);  // a modeless sheet that ended is destroyed by its owner
    plat::ui::PumpMessages();
    // The flag and both pointers must go back together: a flag left at 1 with null lists would
    // claim lists that are gone.
    EXPECT_EQ(int(work.bPaperListsBuilt), 0);
    EXPECT_EQ(static_cast<const void*>(work.pInPaperList), nullptr);
    EXPECT_EQ(static_cast<const void*>(work.pOutPaperList), nullptr);
  }
}

TEST_F(SettingsPage, WithoutTheModelsSwitchesTheirBoxesHideAndTheFieldsKeepTheirValues) {
  Setup setup;
  // This merely leaves out the Enable records. VerifyAuthentic gets an explicit Disable record
  // through the edit below.
  setup.switches_on = false;
  setup.edit_description = [](std::string& text) {
    text.insert(text.find('\n', text.find("section \"FeatureSetting\"")) + 1, "  record \"VerifyAuthentic\" \"Disable\"\n");
  };
  ASSERT_TRUE(Start(setup));
  // Set to 1 so that a loss would show: a page that read its hidden, unchecked boxes back on OK
  // would turn these into 0.
  Options().EMFSpool = 1;
  Options().HardSecurityMode = 1;
  HWND page = OpenSettings(157);
  ASSERT_NE(page, nullptr);
  for (int id : {2266, 2503, 1864, 1863, 2189}) {
    EXPECT_FALSE(Visible(page, id)) << id;
    EXPECT_FALSE(Enabled(page, id)) << id;
  }
  // These four do not depend on the switches and must stay, which shows that the page hides single
  // controls and not the whole group.
  for (int id : {1106, 1238, 2190, 1232}) EXPECT_TRUE(Visible(page, id)) << id;
  ASSERT_TRUE(plat::ui::PressOk(sheet_->sheet()));
  EXPECT_EQ(Options().EMFSpool, 1);
  EXPECT_EQ(Options().HardSecurityMode, 1);
}

// The model's switches are on here, so a disabled box can be put down to the missing permission
// and not to the model.
TEST_F(SettingsPage, WithoutDevicePermissionOnlyFirstSheetAndHardSecurityMayChange) {
  Setup setup;
  setup.sheet.may_change = 0;
  ASSERT_TRUE(Start(setup));
  HWND page = OpenSettings(157);
  ASSERT_NE(page, nullptr);
  for (int id : {2266, 1106, 1238, 2189, 2190, 1232}) EXPECT_FALSE(Enabled(page, id)) << id;
  for (int id : {1864, 1863}) EXPECT_TRUE(Enabled(page, id)) << id;
  // Being enabled is not enough: the click must also get through to the field without the
  // permission.
  ASSERT_TRUE(plat::ui::Click(GetDlgItem(page, 1864)));
  EXPECT_EQ(Options().FirstSheetAll, 1);
}

TEST_F(SettingsPage, ARefusedChangePutsTheBoxAndItsFieldBack) {
  ASSERT_TRUE(Start());
  Options().DisplayConstMsg = 0;
  // With the server's forms off, the rule added by the fixture applies as soon as the click tries
  // to turn DisplayConstMsg on.
  Options().UseServerForm = 0;
  HWND page = OpenSettings(107);
  ASSERT_NE(page, nullptr);
  // The answer is queued first because the message box opens and closes inside the click.
  plat::ui::AnswerMessageBox(IDOK);
  ASSERT_TRUE(plat::ui::Click(GetDlgItem(page, 1106)));
  EXPECT_EQ(Options().DisplayConstMsg, 0);
  EXPECT_FALSE(plat::ui::IsChecked(GetDlgItem(page, 1106)));
  ASSERT_EQ(plat::ui::MessageBoxes().size(), 1u);
  EXPECT_NE(plat::ui::MessageBoxes()[0].text.find(u"This paper cannot be stapled."), std::u16string::npos);
  // A change that was taken back must not leave the sheet marked as changed.
  EXPECT_TRUE(plat::ui::ChangedPages(sheet_->sheet()).empty());
}

// ---- Under an option-item host ------------------------------------------------------
INT_PTR CALLBACK HostedPage(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  // The parameter is stored before PrnSettingsProc sees WM_INITDIALOG, so the page's record is
  // already in place when the page sets itself up.
  if (message == WM_INITDIALOG) SetWindowLongPtrW(page, DWLP_USER, lparam);
  return PrnSettingsProc(page, message, wparam, lparam);
}

// Walks the module's option table, which ends with an empty keyword, and compares without regard
// to case. Gives -1 when the keyword is not there.
LONG OptionRow(const char* keyword) {
  const DeviceOptionRow* rows = ModuleDeviceOptionList();
  for (LONG i = 0; rows[i].szKeyword[0] != 0; ++i)
    if (lstrcmpiA(rows[i].szKeyword, keyword) == 0) return i;
  return -1;
}

// `option` must be in the table, as its row is used as an index without a check. Callers make sure
// of that with OptionRow first.
LONG ChoiceIndex(const char* option, const char* keyword) {
  const OptionEntry* e = ModuleDeviceOptionList()[OptionRow(option)].pValues;
  for (LONG i = 0; e[i].head.szKeyword[0] != 0; ++i)
    if (lstrcmpiA(e[i].head.szKeyword, keyword) == 0) return i;
  return -1;
}

// Gives the page a host's option items and looks at what arrives in the host's DevOption. Items at
// level 2 are taken over by name, while the one at level 1 must be left alone.
TEST_F(SettingsPage, Template157UnderAnOptionItemHostTakesItsInstallableOptionsOver) {
  ASSERT_TRUE(Start());
  OPTITEM items[4]{};
  const char16_t* names[] = {u"PaperCassette2 (550 sheets)", u"InstalledMemory", u"OptionalDuplexer", u"HardDisk"};
  for (int i = 0; i < 4; ++i) {
    items[i].pName = const_cast<LPWSTR>(names[i]);
    items[i].Level = 2;
  }
  items[0].Sel = 1;  // installed
  items[1].Sel = 2;  // the third memory choice
  items[2].Sel = 0;  // not installed
  items[3].Level = 1;  // not an installable option
  items[3].Sel = 1;
  OEMCUIPPARAM cui{};
  cui.pDrvOptItems = items;
  cui.cDrvOptItems = 4;
  OEMUIPSPARAM ps{};
  auto host = std::make_unique<OptionItemHost>();
  // A copy, so what the page takes over lands here and not in the sheet's own settings.
  DevOption options = Options();
  host->pCuiParam = &cui;
  host->pPsParam = &ps;
  host->pDevOption = &options;
  const LONG tray2 = OptionRow("OpInTray2"), memory = OptionRow("OpMemory"), duplex = OptionRow("OpDuplex"),
             hdd = OptionRow("OpHDD");
  ASSERT_TRUE(tray2 >= 0 && memory >= 0 && duplex >= 0 && hdd >= 0);
  // Each start value is the opposite of what its item says, so an option that was not taken over
  // shows: the tray starts without and its item is installed, the duplexer the other way round.
  // The hard disk also starts opposite, but must stay.
  options.Option[tray2] = DWORD(ChoiceIndex("OpInTray2", "DisOpInTray2"));
  options.Option[duplex] = DWORD(ChoiceIndex("OpDuplex", "EnaOpDuplex"));
  options.Option[hdd] = DWORD(ChoiceIndex("OpHDD", "DisOpHDD"));

  PROPSHEETPAGEW page{};
  page.dwSize = sizeof page;
  page.hInstance = Module().hDialogResources;
  page.pszTemplate = MAKEINTRESOURCEW(157);
  page.pfnDlgProc = HostedPage;
  // The page is built by hand because its lParam has to carry the host record; OpenSettings would
  // open it on the sheet state.
  page.lParam = reinterpret_cast<LPARAM>(host.get());
  HPROPSHEETPAGE handle = CreatePropertySheetPageW(&page);
  PROPSHEETHEADERW header{};
  header.dwSize = sizeof header;
  // Modeless, so the test gets control back while the page is still open.
  header.dwFlags = PSH_MODELESS;
  header.nPages = 1;
  header.phpage = &handle;
  HWND sheet = plat::ui::OpenSheet(header);
  ASSERT_NE(sheet, nullptr);
  plat::ui::PumpMessages();

  EXPECT_EQ(options.Option[tray2], DWORD(ChoiceIndex("OpInTray2", "EnaOpInTray2")));
  // The memory item's selection is used as the index of the choice: Sel 2 gives option value 2.
  EXPECT_EQ(options.Option[memory], 2u);
  EXPECT_EQ(options.Option[duplex], DWORD(ChoiceIndex("OpDuplex", "DisOpDuplex")));
  EXPECT_EQ(options.Option[hdd], DWORD(ChoiceIndex("OpHDD", "DisOpHDD")));  // another level
  HWND hosted = plat::ui::PageWindow(sheet, 0);
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(hosted, 1232))) << "the custom papers belong to the printer sheet";
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(hosted, 2266)));
  vxtest::KeepPicture(hosted, "settings_157_hosted");
  DestroyWindow(sheet);  // the pages read the host's records until they are gone
}

TEST_F(SettingsPage, PicturesOfBothTemplates) {
  ASSERT_TRUE(Start());
  for (int id : {107, 157}) {
    HWND page = OpenSettings(id);
    ASSERT_NE(page, nullptr);
    vxtest::KeepPicture(page, "settings_" + std::to_string(id));
    plat::ui::Reset();
  }
}

}  // namespace
}  // namespace printertest
