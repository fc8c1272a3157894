// The common property sheet interface with a provider written the way a
// printer driver's is: it adds its pages at INIT, names its sheet at
// GET_INFO_HEADER, takes the result its pages set and frees its state at
// DESTROY. The pages report PSN_APPLY back through pfnComPropSheet.
#include <plat/compstui.h>
#include <plat/sheet_driver.h>
#include <vx/bound_export.h>

#include "ui_fixture.h"

namespace vxtest {
namespace {

constexpr int kPageA = 600, kPageB = 601;

// Holds both the settings a test chooses (pages, failInit, headerFlags) and the record of what the
// callbacks saw. The record is checked after the sheet has returned.
struct Provider {
  std::vector<WORD> reasons;
  std::vector<LRESULT> results;
  std::vector<HPROPSHEETPAGE> created;
  int pages = 2;
  bool failInit = false;
  WORD headerFlags = PSUIHDRF_NOAPPLYNOW | PSUIHDRF_PROPTITLE;
  PROPSHEETUI_INFO* info = nullptr;
  LONG_PTR firstHandle = 0;
  // There is one slot for each page, so pages may not be more than 2.
  LONG_PTR addAnswers[2] = {};
};
// The callbacks have no parameter that leads to the test's object, so they reach it here. It must
// be set for as long as a sheet can call them.
Provider* g_provider = nullptr;

INT_PTR CALLBACK ApplyingPage(HWND page, UINT message, WPARAM, LPARAM lparam) {
  if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lparam)->code == PSN_APPLY) {
    PROPSHEETUI_INFO* info = g_provider->info;
    // This call comes back to ProviderProc as PROPSHEETUI_REASON_SET_RESULT, carrying the same
    // result. Both pages report under the first page's handle.
    info->pfnComPropSheet(info->hComPropSheet, CPSFUNC_SET_RESULT, g_provider->firstHandle, CPSUI_OK);
    // A dialog procedure answers a notification through DWLP_MSGRESULT; returning TRUE only says
    // that the answer is there.
    SetWindowLongPtrW(page, DWLP_MSGRESULT, PSNRET_NOERROR);
    return TRUE;
  }
  return message == WM_INITDIALOG;
}

LONG ProviderProc(PROPSHEETUI_INFO* info, LPARAM param) {
  Provider& p = *g_provider;
  p.reasons.push_back(info->Reason);
  // Kept for ApplyingPage, which runs later, while the sheet is open, and is not given this
  // structure.
  p.info = info;
  switch (info->Reason) {
    case PROPSHEETUI_REASON_INIT:
      for (int i = 0; i < p.pages; ++i) {
        PROPSHEETPAGEW page{};
        page.dwSize = sizeof page;
        page.pszTemplate = MAKEINTRESOURCEW(i == 0 ? kPageA : kPageB);
        page.pfnDlgProc = ApplyingPage;
        HPROPSHEETPAGE handle = CreatePropertySheetPageW(&page);
        p.created.push_back(handle);
        // An answer other than zero means the sheet has taken the page and will free it. Zero
        // leaves the page with the provider, which must destroy it.
        const LONG_PTR added =
            info->pfnComPropSheet(info->hComPropSheet, CPSFUNC_ADD_HPROPSHEETPAGE, reinterpret_cast<LPARAM>(handle), 0);
        p.addAnswers[i] = added;
        if (i == 0) p.firstHandle = added;
        if (added == 0) {
          DestroyPropertySheetPage(handle);  // refused: still the provider's
          return -1;
        }
      }
      // The result starts as cancel and changes only when a page applies, so closing the sheet
      // with Cancel leaves this value for the caller.
      info->Result = CPSUI_CANCEL;
      return p.failInit ? -1 : 1;
    case PROPSHEETUI_REASON_GET_INFO_HEADER: {
      // What param points to depends on the reason: the header here, a SETRESULT_INFO for
      // SET_RESULT.
      auto* header = reinterpret_cast<PROPSHEETUI_INFO_HEADER*>(param);
      header->Flags = p.headerFlags;
      header->pTitle = const_cast<LPWSTR>(u"Test Printer");
      header->IconID = IDI_CPSUI_PRINTER;
      return 1;
    }
    case PROPSHEETUI_REASON_SET_RESULT:
      p.results.push_back(reinterpret_cast<SETRESULT_INFO*>(param)->Result);
      // Storing the page's result here is how CPSUI_OK reaches the caller of the sheet.
      info->Result = reinterpret_cast<SETRESULT_INFO*>(param)->Result;
      return 1;
    default: return 1;
  }
}

class CommonSheet : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The templates are registered without a module because the provider's pages leave their
    // instance null.
    plat::ui::RegisterTemplate(nullptr, kPageA, TemplateBuilder(WS_CHILD, u"A").Bytes());
    plat::ui::RegisterTemplate(nullptr, kPageB, TemplateBuilder(WS_CHILD, u"B").Bytes());
    g_provider = &provider;
  }
  void TearDown() override {
    g_provider = nullptr;
    UiTest::TearDown();
  }
  Provider provider;
};

TEST_F(CommonSheet, OkPassesThePagesResultToTheProviderAndTheCaller) {
  HMODULE library = LoadLibraryW(u"compstui.dll");
  ASSERT_NE(library, nullptr);
  // This test takes the function from the loaded library by its export name; the others call it
  // directly.
  auto run = vx::BoundExport<decltype(&CommonPropertySheetUIW)>(library, "CommonPropertySheetUIW");
  ASSERT_NE(run, nullptr);
  std::u16string caption;
  bool apply_shown = true;
  // The steps are set up before the call because the sheet does not return until it is closed.
  // Switching to the second page gets that page created, and only created pages are sent
  // PSN_APPLY; this is why two results are expected.
  plat::ui::OnPropertySheet({[&](HWND sheet) {
                               caption = plat::ui::Text(sheet);
                               apply_shown = GetDlgItem(sheet, IDC_PSHEET_APPLY) != nullptr;
                               plat::ui::SwitchPage(sheet, 1);
                             },
                             [](HWND sheet) { plat::ui::PressOk(sheet); }});
  // Starts at 77 so that it shows whether the call wrote a result.
  DWORD result = 77;
  EXPECT_EQ(run(nullptr, ProviderProc, 5, &result), CPSUI_OK);
  EXPECT_EQ(result, DWORD(CPSUI_OK));
  EXPECT_EQ(caption, u"Test Printer Properties");
  EXPECT_FALSE(apply_shown);
  EXPECT_EQ(provider.results, (std::vector<LRESULT>{CPSUI_OK, CPSUI_OK})) << "one SET_RESULT per page's apply";
  EXPECT_EQ(provider.reasons.front(), PROPSHEETUI_REASON_INIT);
  EXPECT_EQ(provider.reasons[1], PROPSHEETUI_REASON_GET_INFO_HEADER);
  EXPECT_EQ(provider.reasons.back(), PROPSHEETUI_REASON_DESTROY);
  EXPECT_EQ(provider.addAnswers[0], reinterpret_cast<LONG_PTR>(provider.created[0]));
  for (HPROPSHEETPAGE page : provider.created) EXPECT_FALSE(DestroyPropertySheetPage(page)) << "the sheet freed it";
  FreeLibrary(library);
}

TEST_F(CommonSheet, CancelKeepsTheProvidersResult) {
  provider.headerFlags = 0;
  plat::ui::OnPropertySheet({[](HWND sheet) { plat::ui::PressCancel(sheet); }});
  DWORD result = 77;
  // Cancel sends no PSN_APPLY, so no page sets a result and the value from INIT is returned.
  EXPECT_EQ(CommonPropertySheetUIW(nullptr, ProviderProc, 0, &result), CPSUI_CANCEL);
  EXPECT_EQ(result, DWORD(CPSUI_CANCEL));
  EXPECT_TRUE(provider.results.empty());
}

// No sheet for a provider that fails or adds nothing: its pages go unshown,
// DESTROY still comes, the caller's result is untouched.
TEST_F(CommonSheet, AFailedInitGetsNoSheet) {
  // The refuse field is the index of the page the sheet turns down, or -1 for none. In the last
  // case page 0 is added and page 1 refused: the provider destroys page 1, the sheet frees page 0.
  const struct {
    int pages;
    bool fail;
    int refuse;
  } cases[] = {{2, true, -1}, {0, false, -1}, {2, false, 1}};
  for (const auto& c : cases) {
    // Assigning a new value clears the record but keeps the object, so g_provider stays valid.
    provider = Provider{};
    provider.pages = c.pages;
    provider.failInit = c.fail;
    if (c.refuse >= 0) plat::ui::RefuseSheetPage(c.refuse);
    DWORD result = 77;
    EXPECT_LT(CommonPropertySheetUIW(nullptr, ProviderProc, 0, &result), 0);
    EXPECT_EQ(result, 77u);
    EXPECT_EQ(provider.reasons, (std::vector<WORD>{PROPSHEETUI_REASON_INIT, PROPSHEETUI_REASON_DESTROY}));
    for (HPROPSHEETPAGE page : provider.created) EXPECT_FALSE(DestroyPropertySheetPage(page));
    // #32770 is the window class of dialogs; none may be left open after a failed INIT.
    EXPECT_TRUE(plat::ui::FindWindows(nullptr, u"#32770").empty());
  }
}

}  // namespace
}  // namespace vxtest
