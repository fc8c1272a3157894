// The page frame through the UI and sheet drivers: the view toggle and its
// caption across two pages, the device web button, the order of the steps
// per message, and a change the constraint engine refuses or the user
// declines.
#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

#include <plat/shellapi.h>
#include <vx/colour_lists.h>
#include <vx/sheet_state.h>
#include <vx/stored_credentials.h>

#include <dproc/constraint_engine.h>
#include <dproc/device_procedures.h>
#include <dproc/page_helpers.h>
#include <dproc/settings_view.h>

#include "doc_page_fixture.h"
#include "keep_picture.h"

namespace docpagetest {
namespace {

using namespace vx;
using namespace vx::dproc;

std::u16string ToggleText(HWND page) { return plat::ui::Text(GetDlgItem(page, kViewToggleButton)); }

TEST_F(DocPageTest, TheViewToggleNamesTheViewAClickSwitchesTo) {
  ASSERT_TRUE(Open());
  HWND basic = Page(0);
  EXPECT_EQ(ToggleText(basic), u"Printer View");
  vxtest::KeepPicture(basic, "paper_view");
  ASSERT_TRUE(plat::ui::Click(GetDlgItem(basic, kViewToggleButton)));
  EXPECT_EQ(LONG(Work().bPrinterView), 1);
  EXPECT_EQ(ToggleText(basic), u"Paper View");
  vxtest::KeepPicture(basic, "printer_view");

  ASSERT_TRUE(plat::ui::SwitchPage(Sheet(), 1));
  HWND quality = Page(1);
  EXPECT_EQ(ToggleText(quality), u"Quality View");
  vxtest::KeepPicture(quality, "quality_page_printer_view");
  ASSERT_TRUE(plat::ui::Click(GetDlgItem(quality, kViewToggleButton)));
  EXPECT_EQ(ToggleText(quality), u"Printer View");
  EXPECT_EQ(LONG(Work().bPrinterView), 0);
  ASSERT_TRUE(plat::ui::SwitchPage(Sheet(), 0));
  EXPECT_EQ(ToggleText(basic), u"Printer View");

  // Another notification of the button changes nothing.
  SendMessageW(basic, WM_COMMAND, MAKEWPARAM(kViewToggleButton, BN_DOUBLECLICKED),
               LPARAM(GetDlgItem(basic, kViewToggleButton)));
  EXPECT_EQ(LONG(Work().bPrinterView), 0);
  EXPECT_EQ(ToggleText(basic), u"Printer View");
}

TEST_F(DocPageTest, TheWebButtonOpensOnlyAnAddressOfAHostName) {
  struct Case {
    const char16_t* typed;
    bool enabled;
  };
  for (const Case& c : {Case{u"192.0.2.7", true}, Case{u"", false}, Case{u"a b&c", false},
                        Case{u"printer-7.example", true}}) {
    SCOPED_TRACE(plat::ToUtf8(c.typed));
    static const char16_t* typed = nullptr;
    typed = c.typed;
    ASSERT_TRUE(Open([](vxtest::SheetStateFixture& sheet) {
      DevOption& options = sheet.working()->DevDMode.DevOption;
      options.CustomAcquisition = 2;  // the address the user typed
      std::memset(options.IPAddress, 0, sizeof(options.IPAddress));
      std::copy(typed, typed + std::char_traits<char16_t>::length(typed), options.IPAddress);
    }));
    HWND button = GetDlgItem(Page(0), kDeviceWebButton);
    EXPECT_EQ(IsWindowEnabled(button) != FALSE, c.enabled);
    const size_t before = plat::ui::RecordedCalls().size();
    if (c.enabled) ASSERT_TRUE(plat::ui::Click(button));
    else SendMessageW(Page(0), WM_COMMAND, MAKEWPARAM(kDeviceWebButton, BN_CLICKED), LPARAM(button));
    const auto& calls = plat::ui::RecordedCalls();
    if (!c.enabled) {
      EXPECT_EQ(calls.size(), before);
      continue;
    }
    ASSERT_EQ(calls.size(), before + 1);
    EXPECT_EQ(calls.back().function, "ShellExecuteW");
    EXPECT_EQ(calls.back().arguments, u"open");
    EXPECT_EQ(calls.back().target, u"http://" + std::u16string(c.typed) + u"/");
  }
}

// The address field holds 63 bytes: a text that fills it without a
// terminator is refused, and no byte past the field is read.
TEST(WebAddress, AFieldWithoutItsTerminatorIsRefusedWithinItsBytes) {
  auto field = std::make_unique<char[]>(kDeviceAddressCapacity);
  std::memset(field.get(), 'a', kDeviceAddressCapacity);
  EXPECT_FALSE(IsWebAddressUsable(field.get()));
  field[kDeviceAddressCapacity - 1] = 0;
  EXPECT_TRUE(IsWebAddressUsable(field.get()));
  EXPECT_FALSE(IsWebAddressUsable(nullptr));
}

// The steps of the named message, in order, without the page's own.
std::vector<std::string> StepsOf(const std::string& message) {
  std::vector<std::string> steps;
  for (const std::string& step : StepNames())
    if (step.rfind(message + ":", 0) == 0) steps.push_back(step.substr(message.size() + 1));
  return steps;
}

TEST_F(DocPageTest, EachMessageRunsTheCommonStepsInTheirOrder) {
  ASSERT_TRUE(Open());
  ASSERT_TRUE(plat::ui::SwitchPage(Sheet(), 1));
  // Page 100 runs the common handler before its paper lists, page 105 after;
  // the address is looked up once per sheet, the sample's header/footer list
  // on every page; each page's WM_INITDIALOG runs the authentication check.
  const std::vector<std::string> basic_init = {
      "PropSheet_InitTabTips", "EasySet_PageProc", "DocPage_CommonMsg", "InitDeviceAddress",
      "LoadDevHeaderFooterList", "InitPagePaperLists", "DDProc_DlgProc", "CommonDlgPreProc", "CheckAuthenticationSet",
      "page: WM_INITDIALOG"};
  const std::vector<std::string> quality_init = {
      "PropSheet_InitTabTips", "EasySet_PageProc", "InitPagePaperLists", "DocPage_CommonMsg",
      "LoadDevHeaderFooterList", "DDProc_DlgProc", "CommonDlgPreProc", "CheckAuthenticationSet", "page: WM_INITDIALOG"};
  std::vector<std::string> both = basic_init;
  both.insert(both.end(), quality_init.begin(), quality_init.end());
  EXPECT_EQ(StepsOf("INIT"), both);
  EXPECT_EQ(LONG(Work().bDeviceAddressDone), 1);
  EXPECT_EQ(LONG(Work().bAuthChecked), 1);
  // The easy-set step loaded the lists the sheet's pages share (freed at
  // the first page's destruction, which the leak check of the run sees).
  EXPECT_NE(static_cast<void*>(Work().pSharedWmkList), nullptr);
  EXPECT_NE(static_cast<void*>(Work().pPerPageLists[9]), nullptr);
  EXPECT_EQ(LONG(Work().bCredentialsLoaded), 1);

  // A message VORMEX_D's hook handles ends there.
  ResetPageSteps();
  FARPROC& hook = DeviceProcedures().entries[kDDProc_DlgProc];
  const FARPROC real = hook;
  hook = std::bit_cast<FARPROC>(+[](DWORD, HWND, UINT message, WPARAM, LPARAM, LONG* handled) -> LONG_PTR {
    if (message == WM_COMMAND) *handled = 1;
    return 7;
  });
  EXPECT_EQ(SendMessageW(Page(1), WM_COMMAND, MAKEWPARAM(kViewToggleButton, BN_CLICKED), 0), 0);
  hook = real;
  EXPECT_EQ(StepsOf("COMMAND"), (std::vector<std::string>{"EasySet_PageProc", "DocPage_CommonMsg",
                                                          "DDProc_DlgProc"}));
  EXPECT_EQ(GetWindowLongPtrW(Page(1), DWLP_MSGRESULT), 0);

  ResetPageSteps();
  sheet_.reset();
  // The page shown last stands on top and goes first.
  EXPECT_EQ(StepsOf("DESTROY"),
            (std::vector<std::string>{"EasySet_PageProc", "FreePagePaperLists", "DocPage_CommonMsg",
                                      "DDProc_DlgProc", "CommonDlgPreProc", "EasySet_PageProc",
                                      "DocPage_CommonMsg", "FreePagePaperLists", "DDProc_DlgProc",
                                      "CommonDlgPreProc"}));
}

// The lit input tray of the printer picture a paint of 1235 draws.
std::vector<WORD> LitTrays(HWND page) {
  const PageContext* context = GetPageContext(page);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 240, 180);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const RECT rect{0, 0, 240, 180};
  plat::SetCompatibleBitmapFailure(true);
  DrawSettingView(100, page, dc, &rect, context, SettingViewFlags(context));
  plat::SetCompatibleBitmapFailure(false);
  std::vector<WORD> lit;
  for (const plat::DrawRecord& r : plat::DrawingLog(dc))
    if (r.op == "BitBlt" && r.resourceId >= 117 && r.resourceId <= 121) lit.push_back(r.resourceId);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return lit;
}

TEST_F(DocPageTest, ARefusedOrDeclinedTrayChangePutsTheOldTrayBack) {
  ASSERT_TRUE(Open());
  HWND basic = Page(0);
  Options().DisplayConstMsg = 1;
  Work().bPrinterView = 1;
  Settings().nDuplex = 2;
  Settings().nDefaultSource = kTray1;
  SelectTray(basic, kTray1);
  ASSERT_EQ(DoConstraints(0, basic, nullptr, 0, -1), kConstraintDone);  // marks tray 3
  plat::ui::ClearInvalidations(basic);
  const auto index_of = [&](SHORT value) {
    HWND combo = GetDlgItem(basic, kTrayCombo);
    for (int i = 0; i < int(SendMessageW(combo, CB_GETCOUNT, 0, 0)); ++i)
      if (SendMessageW(combo, CB_GETITEMDATA, WPARAM(i), 0) == value) return i;
    return -1;
  };
  const auto overrides_clear = [&] {
    for (const PreviewOverride& e : Work().PrnViewOverride)
      if (e.bSet != 0 || e.nValue != 0) return false;
    for (const PaperPreviewOverride& e : Work().PaperViewOverride)
      if (e.bSet != 0) return false;
    return true;
  };

  // Tray 3 is refused while printing on both sides.
  plat::ui::AnswerMessageBox(IDOK);
  ASSERT_TRUE(plat::ui::SelectComboIndex(GetDlgItem(basic, kTrayCombo), index_of(kTray3)));
  EXPECT_EQ(LastChangeResult(), kConstraintRefused);
  EXPECT_EQ(LONG(Settings().nDefaultSource), kTray1);
  EXPECT_EQ(plat::ui::Selection(GetDlgItem(basic, kTrayCombo)), index_of(kTray1));
  EXPECT_TRUE(overrides_clear());

  // Tray 2 asks to print on one side; No keeps tray 1, and while the
  // question is up the printer view still lights tray 1 (bitmap 117).
  std::vector<WORD> lit_during;
  plat::ui::AnswerMessageBox(IDNO, {[&](HWND) { lit_during = LitTrays(basic); }});
  ASSERT_TRUE(plat::ui::SelectComboIndex(GetDlgItem(basic, kTrayCombo), index_of(kTray2)));
  EXPECT_EQ(LastChangeResult(), kConstraintDeclined);
  EXPECT_EQ(lit_during, std::vector<WORD>{117});
  EXPECT_EQ(LONG(Settings().nDefaultSource), kTray1);
  EXPECT_EQ(LONG(Settings().nDuplex), 2);
  EXPECT_EQ(plat::ui::Selection(GetDlgItem(basic, kTrayCombo)), index_of(kTray1));
  EXPECT_TRUE(overrides_clear());
  EXPECT_TRUE(plat::ui::ChangedPages(Sheet()).empty());
  EXPECT_EQ(plat::ui::MessageBoxes().size(), 2u);

  // Yes takes tray 2 and one side: the sheet hears of the change.
  plat::ui::AnswerMessageBox(IDYES);
  ASSERT_TRUE(plat::ui::SelectComboIndex(GetDlgItem(basic, kTrayCombo), index_of(kTray2)));
  EXPECT_EQ(LastChangeResult(), kConstraintDone);
  EXPECT_EQ(LONG(Settings().nDefaultSource), kTray2);
  EXPECT_EQ(LONG(Settings().nDuplex), 1);
  EXPECT_EQ(plat::ui::ChangedPages(Sheet()), std::vector<int>{0});
  EXPECT_EQ(LitTrays(basic), std::vector<WORD>{118});
  EXPECT_TRUE(overrides_clear());
}

// The authentication reminder: on the first document page of a sheet, once,
// when the device asks for authentication and a named user has no name.
TEST_F(DocPageTest, TheAuthenticationReminderShowsOncePerSheet) {
  struct Case {
    BYTE user_type;
    const char16_t* user;
    const char* choice;
    bool shown;
  };
  static const Case* current = nullptr;
  static size_t before = 0;
  const Case cases[] = {
      {1, u"", "DevUserAuthentic_Engin", true},
      {1, u"", "DevUserAuthentic_GeneralSV", true},
      {0, u"", "DevUserAuthentic_Engin", false},         // a public user
      {1, u"alice", "DevUserAuthentic_Engin", false},
      {1, u"", "DevUserAuthentic_InterSV", false},       // the middle server authenticates
      {1, u"", "DevUserAuthentic_Dis", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.choice) + (c.user_type == 1 ? " named " : " public ") + plat::ToUtf8(c.user));
    current = &c;
    ASSERT_TRUE(Open([](vxtest::SheetStateFixture& sheet) {
      // After the fixture's fresh desktop, before the pages open.
      before = plat::ui::MessageBoxes().size();
      if (current->shown) plat::ui::AnswerMessageBox(IDOK);
      // The sheet's first page takes the user from the stored credentials.
      UserAuthInfo info{};
      info.byUserType = current->user_type;
      std::copy(current->user, current->user + std::char_traits<char16_t>::length(current->user), info.szUserName);
      info.wAuthServer = 1;
      ASSERT_TRUE(SaveUserAuthentication(sheet.printer(), ModuleDeviceSettings().vendorName, &info));
      Choose(sheet.working()->DevDMode.DevOption, "DevUserAuthentication", current->choice);
    }));
    ASSERT_TRUE(plat::ui::SwitchPage(Sheet(), 1));
    ASSERT_NE(Page(1), nullptr);
    EXPECT_EQ(LONG(Work().bAuthChecked), 1);
    const auto& boxes = plat::ui::MessageBoxes();
    ASSERT_EQ(boxes.size(), before + (c.shown ? 1 : 0));
    if (!c.shown) continue;
    EXPECT_EQ(boxes.back().owner, Page(0));
    EXPECT_EQ(boxes.back().caption, u"Warning");
    EXPECT_TRUE(boxes.back().text.starts_with(u"The printer asks users to log in")) << plat::ToUtf8(boxes.back().text);
    EXPECT_EQ(boxes.back().style & MB_ICONWARNING, UINT(MB_ICONWARNING));
  }
}

}  // namespace
}  // namespace docpagetest
