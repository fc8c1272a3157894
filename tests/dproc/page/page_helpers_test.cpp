// Page helpers on printers installed in a test root: default settings and
// their stored form, the locale's paper, driver and printer facts, help,
// showing and enabling, and the device address.
#include <cstring>
#include <string>
#include <vector>

#include <plat/store.h>
#include <plat/winnls.h>
#include <vx/devmode_check.h>
#include <vx/printer_names.h>

#include <vx/colour_lists.h>
#include <vx/default_paper.h>
#include <vx/default_settings.h>
#include <dproc/message_tables.h>
#include <dproc/module_state.h>
#include <dproc/page_helpers.h>

#include "../dproc_test_support.h"
#include "page_test_support.h"
#include "sheet_state_fixture.h"

namespace {

using namespace vx;
using namespace vx::dproc;

// Runs the page helpers against a printer in a test root and checks what they return or leave in
// the page's state. Tests that need a page build a SheetStateFixture, open dialog 100 from the
// template module and pass its context on. Device model, module defaults, user locale and recorded
// UI calls are shared across tests, so the fixture resets them around each one. A test puts
// locale, model and stored printer data in place before it calls the helper that reads them.
constexpr const char* kPapers = R"(vpd container
section "PaperSize" paper
  item "IsoA4" value=9 width=2100 length=2970 margins=42,42,42,42 marginflag=1
  item "Letter" value=1 width=2159 length=2794 margins=40,40,40,40 marginflag=1
)";
constexpr const char* kPapersWithoutA4 = R"(vpd container
section "PaperSize" paper
  item "Letter" value=1 width=2159 length=2794 margins=40,40,40,40 marginflag=1
)";

class PageHelpers : public pagetest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ResetModuleDefaults();
    templates_ = pagetest::LoadDist("VORMEX_S.DLL");
    ASSERT_NE(templates_, nullptr);
  }
  // GoogleTest runs TearDown even after a failed ASSERT in SetUp, hence the null check. The base
  // class goes last so that its failure handler still covers the cleanup.
  void TearDown() override {
    FreeDeviceModel();
    ResetModuleDefaults();
    if (templates_ != nullptr) FreeLibrary(templates_);
    UiTest::TearDown();
  }
  void UseModel(const char* source) {
    dproctest::Fixture file(source);
    FreeDeviceModel();
    ModuleDeviceModel() = BuildDeviceModel(file.get());
    ASSERT_NE(ModuleDeviceModel(), nullptr);
  }
  static void SetCountry(DWORD country, DWORD measure) {
    plat::UserLocale locale;
    locale.country = country;
    locale.measure = measure;
    plat::SetUserLocale(locale);
  }
  // ASSERT cannot be used in a function that returns a value, so callers check the returned
  // context for null themselves.
  const PageContext* Open(vxtest::SheetStateFixture& sheet) {
    EXPECT_TRUE(sheet.ok());
    return GetPageContext(sheet.OpenPage(templates_, 100));
  }
  HMODULE templates_ = nullptr;
};

// A record as a user of this printer might have stored it, secrets included.
OEMDEV StoredDefault() {
  // Starting from the module defaults keeps the model code matching, so the record is accepted
  // until a test changes that code.
  OEMDEV r = ModuleDefaults().oemdev;
  r.nCopies = 3;
  r.hPrinter = 0x1234;
  std::memset(r.UserPass, 0xA5, sizeof(r.UserPass));
  r.nUserPassLen = 72;
  std::memset(r.DepartmentPass, 0xA5, sizeof(r.DepartmentPass));
  r.nDepartmentPassLen = 8;
  std::memset(r.SecurePrintPass, 0xA5, sizeof(r.SecurePrintPass));
  r.nSecurePrintPassLen = 8;
  std::memset(r.ExpenseCodePass, 0xA5, sizeof(r.ExpenseCodePass));
  r.nExpenseCodePassLen = 8;
  r.nMiddleServerValueCount = 2;
  std::memset(r.MiddleServerValue, 0xA5, sizeof(r.MiddleServerValue));
  // Comes last so that the checksum covers the fields changed above.
  OemDev_StoreChecksum(&r);
  return r;
}

void StoreDefault(HANDLE printer, const void* bytes, DWORD size) {
  ASSERT_EQ(SetPrinterDataW(printer, u"DefaultOEMDEV", REG_BINARY, static_cast<BYTE*>(const_cast<void*>(bytes)), size),
            DWORD(ERROR_SUCCESS));
}

TEST_F(PageHelpers, StoredDefaultIsUsedWithoutItsCredentials) {
  vxtest::SheetStateFixture sheet;
  const PageContext* page = Open(sheet);
  ASSERT_NE(page, nullptr);
  const OEMDEV stored = StoredDefault();
  StoreDefault(sheet.printer(), &stored, sizeof(stored));
  const OEMDEV* slot = GetDefaultSettings(page);
  ASSERT_EQ(slot, &sheet.state()->DefaultOemDev);
  // The 3 was set in StoredDefault, so the zeros below are fields cleared from an accepted record,
  // not the defaults used for a refused one.
  EXPECT_EQ(slot->nCopies, 3);
  EXPECT_EQ(slot->hPrinter, 0u);
  EXPECT_EQ(slot->nUserPassLen, 0);
  EXPECT_EQ(slot->nDepartmentPassLen, 0);
  EXPECT_EQ(slot->nSecurePrintPassLen, 0);
  EXPECT_EQ(slot->nExpenseCodePassLen, 0);
  EXPECT_EQ(slot->nMiddleServerValueCount, 0);
  const std::vector<BYTE> zero(sizeof(slot->MiddleServerValue), 0);
  EXPECT_EQ(std::memcmp(slot->UserPass, zero.data(), sizeof(slot->UserPass)), 0);
  EXPECT_EQ(std::memcmp(slot->DepartmentPass, zero.data(), sizeof(slot->DepartmentPass)), 0);
  EXPECT_EQ(std::memcmp(slot->MiddleServerValue, zero.data(), zero.size()), 0);
  // Clearing the credentials changes the record, so the checksum has to be worked out again
  // afterwards.
  EXPECT_EQ(slot->dwChecksum, OemDev_Checksum(slot));
}

TEST_F(PageHelpers, ForeignOrShortStoredDefaultGivesTheModuleDefaults) {
  vxtest::SheetStateFixture sheet;
  const PageContext* page = Open(sheet);
  ASSERT_NE(page, nullptr);
  OEMDEV other_model = StoredDefault();
  std::memcpy(other_model.szModelCode, "OTHER", 6);
  const OEMDEV valid = StoredDefault();
  const struct {
    const void* bytes;
    DWORD size;
  } cases[] = {{&valid, sizeof(OEMDEV) - 1}, {&other_model, sizeof(OEMDEV)}};
  for (const auto& c : cases) {
    StoreDefault(sheet.printer(), c.bytes, c.size);
    // The reader returns false for the value one byte short but true for the full record of the
    // other model. GetDefaultSettings must still refuse that one, so nCopies is the module's and
    // not the stored 3.
    EXPECT_EQ(ReadDefaultOEMDEV(sheet.printer(), nullptr), c.size == sizeof(OEMDEV));
    const OEMDEV* slot = GetDefaultSettings(page);
    EXPECT_EQ(slot->nCopies, ModuleDefaults().oemdev.nCopies) << c.size;
    EXPECT_EQ(slot->nUserPassLen, 0);
  }
}

TEST_F(PageHelpers, MonoDriversPrintGrey) {
  // The two names differ in the case of one letter, which shows that the match is case-sensitive:
  // "Mono" prints grey, "mono" does not.
  for (const auto& [driver, grey] : {std::pair{u"VORMEX Mono", true}, std::pair{u"VORMEX mono", false}}) {
    vxtest::SheetStateFixture::Options options;
    options.driver = driver;
    vxtest::SheetStateFixture sheet(options);
    const PageContext* page = Open(sheet);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(IsMonoDriverName(nullptr, sheet.printer_name().c_str()), grey);
    EXPECT_EQ(GetDefaultSettings(page)->nColorMode, grey ? 1 : ModuleDefaults().oemdev.nColorMode);
  }
  EXPECT_FALSE(IsMonoDriverName(nullptr, nullptr));
  EXPECT_FALSE(IsMonoDriverName(nullptr, u"No Such Printer"));
}

TEST_F(PageHelpers, LocaleChoosesThePaperByItsCode) {
  UseModel(kPapers);
  CHAR keyword[kPaperKeywordCapacity];
  // Country 2 leads to paper code 1, which this model calls "Letter"; country 44 further down
  // leads to code 9, called "IsoA4" here. The keyword is that of the model item with the code, so
  // it need not be "A4".
  SetCountry(2, 1);
  GetDefaultPaperKeyword(ModuleDeviceModel(), keyword);
  EXPECT_STREQ(keyword, "Letter");
  vxtest::SheetStateFixture sheet;
  const PageContext* page = Open(sheet);
  ASSERT_NE(page, nullptr);
  const OEMDEV* slot = GetDefaultSettings(page);
  EXPECT_EQ(slot->nPaperSize, 1);
  EXPECT_EQ(slot->sizPaper.cx, 2159);
  EXPECT_EQ(slot->byUnitInUserDefPaper, 1);
  EXPECT_EQ(slot->byTABImageShiftUnit, 1);
  SetCountry(44, 0);
  GetDefaultPaperKeyword(ModuleDeviceModel(), keyword);
  EXPECT_STREQ(keyword, "IsoA4");
  // The same page is asked again after the locale changed, so the defaults must be worked out anew
  // and not kept from the first call.
  slot = GetDefaultSettings(page);
  EXPECT_EQ(slot->nPaperSize, 9);
  EXPECT_EQ(slot->rcMargin.left, 42);
  EXPECT_EQ(slot->byUnitInUserDefPaper, 0);
  EXPECT_EQ(ModuleDefaults().locale_paper_code, 9);
}

TEST_F(PageHelpers, ModelWithoutA4LeavesThePaper) {
  UseModel(kPapersWithoutA4);
  SetCountry(44, 0);
  CHAR keyword[kPaperKeywordCapacity];
  GetDefaultPaperKeyword(ModuleDeviceModel(), keyword);
  EXPECT_STREQ(keyword, "");
  // Neither the locale nor the model supplies 777, so finding it afterwards shows that
  // SetDefaultOEMDEVPaper left the field alone.
  ModuleDefaults().oemdev.nPaperSize = 777;
  SetDefaultOEMDEVPaper(ModuleDeviceModel());
  EXPECT_EQ(ModuleDefaults().oemdev.nPaperSize, 777);
}

TEST_F(PageHelpers, PrinterIsAConnectionOnceItsLocalKeyIsGone) {
  vxtest::SheetStateFixture sheet;
  ASSERT_TRUE(sheet.ok());
  EXPECT_FALSE(IsPrinterConnection(sheet.printer()));
  EXPECT_FALSE(IsRawOnlyPrinter(sheet.printer()));
  // The user becomes an administrator before the delete because the key lies under
  // HKEY_LOCAL_MACHINE. The printer handle stays open throughout, so the answer changes with the
  // registry key and not with the handle.
  ASSERT_TRUE(plat::store::AddAdministrator(plat::CurrentUserSidText()));
  const std::u16string key = u"System\\CurrentControlSet\\Control\\Print\\Printers\\" + sheet.printer_name();
  ASSERT_EQ(RegDeleteKeyW(HKEY_LOCAL_MACHINE, key.c_str()), LONG(ERROR_SUCCESS));
  EXPECT_TRUE(IsPrinterConnection(sheet.printer()));
  EXPECT_FALSE(IsPrinterConnection(nullptr));
}

TEST_F(PageHelpers, ExcelJobSettingOfTheUserElseTheModelDefault) {
  vxtest::SheetStateFixture sheet;
  ASSERT_TRUE(sheet.ok());
  EXPECT_EQ(ReadExcelJobCtrl(sheet.printer(), nullptr), 0);
  ASSERT_TRUE(sheet.SetUserValue(u"ExcelJobCtrl", 1));
  EXPECT_EQ(ReadExcelJobCtrl(sheet.printer(), u"ignored vendor"), 1);
}

TEST_F(PageHelpers, HelpByTheSystemsHelpProgram) {
  const auto last = [] { return plat::ui::RecordedCalls().back(); };
  ASSERT_TRUE(IsNtVersion6OrLater());
  ShowDriverHelp(nullptr, HELP_CONTEXT, 7000);
  ASSERT_FALSE(plat::ui::RecordedCalls().empty());
  EXPECT_EQ(last().function, "HtmlHelpW");
  EXPECT_TRUE(last().target.ends_with(u"\\VORMEX__.CHM")) << dproctest::Narrow(last().target.c_str());
  EXPECT_EQ(last().command, UINT_PTR(HH_HELP_CONTEXT));
  EXPECT_EQ(last().data, 7000u);
  // On version 6 or later the context-menu and help-key commands start no help program, so the
  // number of recorded calls must not move.
  const size_t calls = plat::ui::RecordedCalls().size();
  ShowDriverHelp(nullptr, HELP_CONTEXTMENU, 7000);
  ShowDriverHelp(nullptr, HELP_WM_HELP, 7000);
  EXPECT_EQ(plat::ui::RecordedCalls().size(), calls);
  // Version 5.1 is class 2 and takes the other path: WinHelp with the .HLP file, and the command
  // passed through unchanged.
  plat::ui::SetOsVersion(5, 1, 2600);
  EXPECT_EQ(GetOsVersionClass(), 2);
  ShowDriverHelp(nullptr, HELP_CONTEXTMENU, 7001);
  EXPECT_EQ(last().function, "WinHelpW");
  EXPECT_TRUE(last().target.ends_with(u"\\VORMEX__.HLP"));
  EXPECT_EQ(last().command, UINT_PTR(HELP_CONTEXTMENU));
}

TEST_F(PageHelpers, OsVersionClasses) {
  // The platform counts as well as the number: 4.0 on NT is class 0, while 4.10 on the Windows 9x
  // platform gives -1. Versions 5.3 and 10.0 share class 4, and NT 3.51 lies below the lowest
  // class. Version 5.1, class 2, is checked in the help test.
  const struct {
    DWORD major, minor, platform;
    LONG expected;
  } cases[] = {{4, 0, VER_PLATFORM_WIN32_NT, 0},      {5, 0, VER_PLATFORM_WIN32_NT, 1},
               {5, 2, VER_PLATFORM_WIN32_NT, 3},      {5, 3, VER_PLATFORM_WIN32_NT, 4},
               {10, 0, VER_PLATFORM_WIN32_NT, 4},     {3, 51, VER_PLATFORM_WIN32_NT, -1},
               {4, 10, VER_PLATFORM_WIN32_WINDOWS, -1}};
  for (const auto& c : cases) {
    plat::ui::SetOsVersion(c.major, c.minor, 0, c.platform);
    EXPECT_EQ(GetOsVersionClass(), c.expected) << c.major << "." << c.minor;
  }
}

TEST_F(PageHelpers, EnablingKeepsAHiddenWindowHidden) {
  vxtest::SheetStateFixture sheet;
  HWND page = sheet.OpenPage(templates_, 100);
  ASSERT_NE(page, nullptr);
  HWND hidden = GetDlgItem(page, 1133), shown = GetDlgItem(page, 1134);
  ShowWindow(hidden, SW_HIDE);
  EnableWindow(hidden, FALSE);
  EnableWindow(shown, FALSE);
  EnableVisibleWindow(hidden, TRUE);
  EnableVisibleWindow(shown, TRUE);
  EXPECT_FALSE(IsWindowVisible(hidden));
  EXPECT_FALSE(IsWindowEnabled(hidden));
  EXPECT_TRUE(IsWindowVisible(shown));
  EXPECT_TRUE(IsWindowEnabled(shown));
  EnableVisibleWindow(shown, FALSE);
  EXPECT_TRUE(IsWindowVisible(shown));
  EXPECT_FALSE(IsWindowEnabled(shown));
  ShowDlgItem(page, 1134, FALSE);
  EXPECT_FALSE(IsWindowVisible(shown));
  // The control was left disabled by the EnableVisibleWindow call above, so showing it through
  // ShowDlgItem has to enable it too.
  ShowDlgItem(page, 1134, TRUE);
  EXPECT_TRUE(IsWindowVisible(shown) && IsWindowEnabled(shown));
}

TEST_F(PageHelpers, DeviceAddressByTheAddressChoice) {
  vxtest::SheetStateFixture sheet;
  const PageContext* page = Open(sheet);
  ASSERT_NE(page, nullptr);
  DevOption* options = GetPageDevOption(page);
  PageWork* work = GetPageWork(page);
  const std::u16string typed = u"printer.example";
  std::memcpy(options->IPAddress, typed.c_str(), (typed.size() + 1) * sizeof(WCHAR));
  // Choice 2 takes the typed address and narrows it into the work field. It runs first so that the
  // other two choices start from a non-empty address, which lets keeping it be told apart from
  // clearing it.
  options->CustomAcquisition = 2;
  InitDeviceAddress(nullptr, page);
  EXPECT_STREQ(work->szDeviceAddress, "printer.example");
  options->CustomAcquisition = 1;  // not a choice: left as it is
  InitDeviceAddress(nullptr, page);
  EXPECT_STREQ(work->szDeviceAddress, "printer.example");
  options->CustomAcquisition = 0;  // the port has no address yet
  InitDeviceAddress(nullptr, page);
  EXPECT_STREQ(work->szDeviceAddress, "");
}

TEST_F(PageHelpers, PrinterAndDriverNamesCutAtTheirCapacity) {
  vxtest::SheetStateFixture sheet;
  ASSERT_TRUE(sheet.ok());
  WCHAR name[6];
  EXPECT_TRUE(vx::GetPrinterNameByHandle(sheet.printer(), name, 6));
  EXPECT_EQ(std::u16string(name), u"Sheet");
  WCHAR driver[vx::kDriverNameCapacity];
  EXPECT_TRUE(vx::GetDriverNameByHandle(sheet.printer(), driver));
  EXPECT_EQ(std::u16string(driver), u"VORMEX Sheet Test");
  // The buffer still holds the driver name from the call above, so the failing call has to empty
  // it itself.
  EXPECT_FALSE(vx::GetDriverNameByHandle(nullptr, driver));
  EXPECT_EQ(driver[0], 0);
}

TEST_F(PageHelpers, TableMessageNeedsBothTexts) {
  HGLOBAL table = AllocateMessageTable();
  ASSERT_NE(table, nullptr);
  auto* entries = static_cast<WCHAR*>(GlobalLock(table));
  const std::u16string caption = u"Printer", text = u"The tray is empty.";
  // Entry n starts at n * kMessageEntryUnits, and ShowTableMessage takes the same offsets. No
  // terminators are copied, so both strings rely on the new table being zeroed.
  std::memcpy(entries + 3 * kMessageEntryUnits, caption.c_str(), caption.size() * sizeof(WCHAR));
  std::memcpy(entries + 7 * kMessageEntryUnits, text.c_str(), text.size() * sizeof(WCHAR));
  GlobalUnlock(table);
  Module().messageTables[kMessageStr] = table;
  plat::ui::AnswerMessageBox(IDOK);
  EXPECT_TRUE(ShowTableMessage(nullptr, 3 * kMessageEntryUnits, 7 * kMessageEntryUnits, MB_YESNO));
  EXPECT_FALSE(ShowTableMessage(nullptr, 3 * kMessageEntryUnits, 8 * kMessageEntryUnits, 0));  // empty text
  // The module's handle is dropped before the table is freed, so nothing can reach the freed
  // memory through it.
  Module().messageTables[kMessageStr] = nullptr;
  GlobalFree(table);
  ASSERT_EQ(plat::ui::MessageBoxes().size(), 1u);
  EXPECT_EQ(plat::ui::MessageBoxes()[0].caption, caption);
  EXPECT_EQ(plat::ui::MessageBoxes()[0].text, text);
  // MB_YESNO was passed in, yet the box has an OK button and a warning icon: the caller's buttons
  // do not carry over.
  EXPECT_EQ(plat::ui::MessageBoxes()[0].style, UINT(MB_OK | MB_ICONWARNING));
}

TEST_F(PageHelpers, DeviceModelReadsTheLocalesCountry) {
  SetCountry(81, 0);
  EXPECT_EQ(CurrentModelHost().nLocaleCountry, 81);
  plat::ui::Reset();  // restores the default locale
  EXPECT_EQ(CurrentModelHost().nLocaleCountry, 44);
}

TEST_F(PageHelpers, TrueTypeFaceWithTheItalicFlag) {
  HDC dc = CreateCompatibleDC(nullptr);
  LOGFONTW font{};
  ASSERT_TRUE(vx::FindFontFace(dc, nullptr, u"Arial", 1, &font));
  EXPECT_EQ(std::u16string(font.lfFaceName), u"Arial");
  EXPECT_EQ(font.lfItalic, 1);
  // A weight and width of 0 leave both to the GDI font mapper.
  EXPECT_EQ(font.lfWeight, 0);
  EXPECT_EQ(font.lfWidth, 0);
  EXPECT_FALSE(vx::FindFontFace(dc, nullptr, u"arial", 0, &font));  // case counts
  EXPECT_FALSE(vx::FindFontFace(dc, nullptr, u"No Such Face", 0, &font));
  DeleteDC(dc);
}

TEST(HostProgram, ExcelByNameAndExtensionInAnyCase) {
  // The whole file name counts: a longer stem, another extension or none at all is not Excel.
  const struct {
    const char16_t* path;
    BOOL excel;
  } cases[] = {{u"C:\\Office\\excel.exe", TRUE}, {u"C:\\Office\\EXCEL.EXE", TRUE}, {u"C:\\O\\Excel.Exe", TRUE},
               {u"C:\\Office\\excel.com", FALSE}, {u"C:\\Office\\excelx.exe", FALSE}, {u"C:\\excel", FALSE}};
  for (const auto& c : cases) {
    plat::ui::SetHostProgram(c.path);
    EXPECT_EQ(vx::IsExcelHost(), c.excel) << dproctest::Narrow(c.path);
  }
  plat::ui::Reset();
}

}  // namespace
