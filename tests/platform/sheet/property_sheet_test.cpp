// The property-sheet host with a sample page procedure written the way the
// driver's pages are: it keeps its settings through the page's lParam, marks
// the sheet changed on a user edit, refuses to be left with an invalid value
// (after telling the user), and stores the value on PSN_APPLY.
#include <plat/sheet_driver.h>

#include "ui_fixture.h"

namespace vxtest {
namespace {

// Runs a two-page property sheet the way a user would and checks which notifications reach the
// page procedure and in what order. The fixture registers the dialog templates and gives each page
// record a pointer to its own settings. The page procedure keeps that pointer in DWLP_USER from
// WM_INITDIALOG on, so later messages store values and append to a log through it. The tests act
// through plat::ui calls, then compare the log, the values and the sheet's state.
constexpr int kCopies = 10, kCollate = 11, kPageA = 500, kPageB = 501;

// One of these stands behind each page. It holds the values the page edits and the trace the tests
// compare, and it must outlive the page window, since WM_DESTROY still appends to the log.
struct Settings {
  int copies = 1;
  bool collate = false;
  std::vector<std::string> log;
};

void Log(HWND page, const std::string& what) {
  // DWLP_USER is zero until WM_INITDIALOG has stored the pointer, so an earlier message is dropped
  // instead of going through a null pointer.
  auto* s = reinterpret_cast<Settings*>(GetWindowLongPtrW(page, DWLP_USER));
  if (s) s->log.push_back(what);
}

INT_PTR CALLBACK SamplePage(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG: {
      // A property page gets its whole page record in lParam here, unlike a plain dialog, so the
      // settings pointer is one step further, in the record's own lParam.
      auto* psp = reinterpret_cast<PROPSHEETPAGEW*>(lparam);
      auto* s = reinterpret_cast<Settings*>(psp->lParam);
      SetWindowLongPtrW(page, DWLP_USER, reinterpret_cast<LONG_PTR>(s));
      SetDlgItemInt(page, kCopies, static_cast<UINT>(s->copies), FALSE);  // before the page listens
      CheckDlgButton(page, kCollate, s->collate ? BST_CHECKED : BST_UNCHECKED);
      Log(page, "init");
      return TRUE;
    }
    case WM_COMMAND:
      // The control id is in the low word and the notification code in the high word; both must
      // match, or focus changes in the edit control would count as edits too.
      if ((LOWORD(wparam) == kCopies && HIWORD(wparam) == EN_CHANGE) ||
          (LOWORD(wparam) == kCollate && HIWORD(wparam) == BN_CLICKED)) {
        if (GetWindowLongPtrW(page, DWLP_USER)) PropSheet_Changed(GetParent(page), page);
      }
      return FALSE;
    case WM_NOTIFY: {
      const auto* nm = reinterpret_cast<const NMHDR*>(lparam);
      switch (nm->code) {
        // A dialog procedure answers a notification through DWLP_MSGRESULT and returns TRUE to say
        // the answer is there. Zero accepts the activation.
        case PSN_SETACTIVE: Log(page, "setactive"); SetWindowLongPtrW(page, DWLP_MSGRESULT, 0); return TRUE;
        case PSN_KILLACTIVE: {
          BOOL ok = FALSE;
          // The read is unsigned, and ok turns FALSE for an empty or non-numeric field, which
          // would otherwise look like a typed 0.
          const UINT copies = GetDlgItemInt(page, kCopies, &ok, FALSE);
          // "1" and "999" pass; "0", "1000" and an empty field are refused.
          const bool invalid = !ok || copies < 1 || copies > 999;
          Log(page, invalid ? "killactive refused" : "killactive");
          if (invalid) MessageBoxW(page, u"Enter a number of copies from 1 to 999.", u"Copies", MB_OK | MB_ICONWARNING);
          // TRUE keeps the page active. The result is stored after the message box has closed,
          // because messages handled while the box is up could overwrite DWLP_MSGRESULT.
          SetWindowLongPtrW(page, DWLP_MSGRESULT, invalid ? TRUE : FALSE);
          return TRUE;
        }
        case PSN_APPLY: {
          auto* s = reinterpret_cast<Settings*>(GetWindowLongPtrW(page, DWLP_USER));
          // There is no range check here: the page has already passed PSN_KILLACTIVE, either when
          // it was left or just before the apply, as the log in the first test shows.
          s->copies = static_cast<int>(GetDlgItemInt(page, kCopies, nullptr, FALSE));
          s->collate = IsDlgButtonChecked(page, kCollate) == BST_CHECKED;
          // For PSN_APPLY the PSHNOTIFY lParam is TRUE when the sheet is closing through OK and
          // FALSE for the Apply button, so the log tells the two apart.
          Log(page, reinterpret_cast<const PSHNOTIFY*>(lparam)->lParam ? "apply ok" : "apply");
          SetWindowLongPtrW(page, DWLP_MSGRESULT, PSNRET_NOERROR);
          return TRUE;
        }
        case PSN_RESET: Log(page, "reset"); return TRUE;
        case PSN_HELP: Log(page, "help"); return TRUE;
        default: return FALSE;
      }
    }
    case WM_DESTROY: Log(page, "destroy"); return FALSE;
    default: return FALSE;
  }
}

// Prepares two page records and a header but opens no sheet, so a test can still change a page, a
// template or the settings before it calls OpenSheet.
class Sheet : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    TemplateBuilder a(WS_CHILD, u"Basic");
    // Both templates use the same control ids, which lets one page procedure serve both pages.
    a.Item(TemplateBuilder::kEdit, kCopies, ES_NUMBER | WS_TABSTOP).Item(TemplateBuilder::kButton, kCollate, BS_AUTOCHECKBOX);
    plat::ui::RegisterTemplate(nullptr, kPageA, a.Bytes());
    TemplateBuilder b(WS_CHILD, u"Other");
    b.Item(TemplateBuilder::kEdit, kCopies, ES_NUMBER).Item(TemplateBuilder::kButton, kCollate, BS_AUTOCHECKBOX);
    plat::ui::RegisterTemplate(nullptr, kPageB, b.Bytes());
    for (int i = 0; i < 2; ++i) {
      pages[i] = PROPSHEETPAGEW{};
      pages[i].dwSize = sizeof(PROPSHEETPAGEW);
      pages[i].dwFlags = PSP_HASHELP;
      pages[i].pszTemplate = MAKEINTRESOURCEW(i == 0 ? kPageA : kPageB);
      pages[i].pfnDlgProc = SamplePage;
      // Each page gets its own settings, so the logs show which page a notification went to.
      pages[i].lParam = reinterpret_cast<LPARAM>(&settings[i]);
    }
    header = PROPSHEETHEADERW{};
    header.dwSize = sizeof header;
    // PSH_PROPSHEETPAGE makes the sheet read the ppsp array of records; without it the header's
    // handle array phpage is used, as the page-record test does.
    header.dwFlags = PSH_PROPSHEETPAGE | PSH_HASHELP;
    header.pszCaption = u"Printer";
    header.nPages = 2;
    header.ppsp = pages;
  }
  PROPSHEETPAGEW pages[2];
  PROPSHEETHEADERW header;
  Settings settings[2];
};

TEST_F(Sheet, InitSetActiveUserChangeKillActiveRefusalThenApply) {
  settings[0].copies = 3;
  HWND sheet = plat::ui::OpenSheet(header);
  ASSERT_NE(sheet, nullptr);
  HWND page = plat::ui::CurrentPage(sheet);
  EXPECT_EQ(settings[0].log, (std::vector<std::string>{"init", "setactive"}));
  EXPECT_EQ(plat::ui::PageWindow(sheet, 1), nullptr) << "pages are created when first shown";
  EXPECT_EQ(plat::ui::Text(GetDlgItem(page, kCopies)), u"3");
  EXPECT_TRUE(plat::ui::ChangedPages(sheet).empty()) << "setting up the page is no change";
  EXPECT_FALSE(plat::ui::IsApplyEnabled(sheet));

  HWND copies = GetDlgItem(page, kCopies);
  // With the whole text selected, the typed "0" replaces the "3" in a single change, so exactly
  // one entry is expected in ChangedPages.
  SendMessageW(copies, EM_SETSEL, 0, -1);
  plat::ui::Type(copies, u"0");
  EXPECT_EQ(plat::ui::ChangedPages(sheet), (std::vector<int>{0}));
  EXPECT_TRUE(plat::ui::IsApplyEnabled(sheet));

  // The answer has to be queued first: the switch sends PSN_KILLACTIVE, and the page raises its
  // message box inside that call.
  plat::ui::AnswerMessageBox(IDOK);
  plat::ui::SwitchPage(sheet, 1);
  EXPECT_EQ(plat::ui::CurrentPage(sheet), page) << "a refused kill-active keeps the page";
  EXPECT_EQ(plat::ui::Selection(PropSheet_GetTabControl(sheet)), 0);
  ASSERT_EQ(plat::ui::MessageBoxes().size(), 1u);
  EXPECT_EQ(plat::ui::MessageBoxes()[0].owner, page);

  // The backspace removes the refused "0" and then "5" is typed. These are two more changes, which
  // explains the three zeros expected in ChangedPages further down.
  plat::ui::Type(copies, u"\b5");
  plat::ui::PressApply(sheet);
  EXPECT_EQ(settings[0].copies, 5);
  // Apply asks the current page with PSN_KILLACTIVE before PSN_APPLY. The page stays current, so
  // no second "setactive" follows.
  EXPECT_EQ(settings[0].log, (std::vector<std::string>{"init", "setactive", "killactive refused", "killactive", "apply"}));
  EXPECT_TRUE(settings[1].log.empty()) << "PSN_APPLY goes to created pages only";
  EXPECT_FALSE(plat::ui::IsApplyEnabled(sheet));

  plat::ui::SwitchPage(sheet, 1);
  EXPECT_EQ(settings[1].log, (std::vector<std::string>{"init", "setactive"}));
  plat::ui::Click(GetDlgItem(plat::ui::CurrentPage(sheet), kCollate));
  EXPECT_EQ(plat::ui::ChangedPages(sheet), (std::vector<int>{0, 0, 0, 1})) << "one PSM_CHANGED per change";
  // Page 1 still holds its initial copy count of 1, so it passes the check, and both pages now
  // exist and receive PSN_APPLY.
  plat::ui::PressOk(sheet);
  EXPECT_TRUE(plat::ui::SheetEnded(sheet));
  EXPECT_GT(plat::ui::SheetResult(sheet), 0);
  EXPECT_TRUE(settings[1].collate);
  EXPECT_EQ(settings[0].log.back(), "apply ok");
  // OK ends the sheet but leaves its windows in place, as the last log entry just checked shows;
  // the pages log "destroy" when the sheet window is destroyed.
  DestroyWindow(sheet);
  EXPECT_EQ(settings[0].log.back(), "destroy");
  EXPECT_EQ(settings[1].log.back(), "destroy");
}

TEST_F(Sheet, TheTabControlIsARealOne) {
  HWND sheet = plat::ui::OpenSheet(header);
  HWND tab = PropSheet_GetTabControl(sheet);
  EXPECT_EQ(plat::ui::Items(tab), (std::vector<std::u16string>{u"Basic", u"Other"}));
  EXPECT_EQ(SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0), 2);
  EXPECT_EQ(SendMessageW(sheet, PSM_INDEXTOHWND, 0, 0), reinterpret_cast<LRESULT>(plat::ui::CurrentPage(sheet)));
}

RECT ScreenRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

// Shared edges count as inside, so a page that exactly fills the area passes.
bool Holds(const RECT& outer, const RECT& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right && inner.bottom <= outer.bottom;
}

// The sheet is as large as its largest page needs, whichever page shows
// first: every page lies inside the tab's page area, the buttons in a row
// under the tab, inside the frame.
TEST_F(Sheet, TheSheetGrowsToItsLargestPage) {
  // Registers another template under the second page's id, which must happen before the sheet
  // opens and measures its pages. The edit field ends at 390 of 400 across and 242 of 250 down, so
  // a sheet that is too small would cut it off.
  TemplateBuilder large(WS_CHILD, u"Large");
  large.Size(400, 250).Item(TemplateBuilder::kEdit, kCopies, ES_NUMBER, u"", 330, 230, 60, 12);
  plat::ui::RegisterTemplate(nullptr, kPageB, large.Bytes());
  HWND sheet = plat::ui::OpenSheet(header);
  ASSERT_NE(sheet, nullptr);
  HWND tab = PropSheet_GetTabControl(sheet);
  RECT area = ScreenRect(tab);
  // FALSE turns the tab's window rectangle into its page area. The rectangle goes in and comes
  // back in screen coordinates, so it can be compared with the page rectangles.
  SendMessageW(tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  // Page 1 has no window until it is shown; page 0 keeps its window after the switch, so both can
  // be measured.
  plat::ui::SwitchPage(sheet, 1);
  const RECT small_page = ScreenRect(plat::ui::PageWindow(sheet, 0));
  const RECT large_page = ScreenRect(plat::ui::PageWindow(sheet, 1));
  // Template sizes are in dialog units: 400 units become 600 pixels here, 1.5 pixels to a unit
  // across.
  EXPECT_EQ(large_page.right - large_page.left, 600);
  EXPECT_TRUE(Holds(area, large_page));
  EXPECT_TRUE(Holds(area, small_page));
  EXPECT_EQ(small_page.left, large_page.left) << "pages share one origin";
  EXPECT_TRUE(Holds(ScreenRect(sheet), ScreenRect(GetDlgItem(plat::ui::CurrentPage(sheet), kCopies))));
  const RECT ok = ScreenRect(GetDlgItem(sheet, IDOK)), help = ScreenRect(GetDlgItem(sheet, IDHELP));
  EXPECT_GE(ok.top, ScreenRect(tab).bottom);
  EXPECT_LT(ok.right, help.left);
  EXPECT_TRUE(Holds(ScreenRect(sheet), help));
}

TEST_F(Sheet, ASheetOfSmallPagesKeepsItsSmallestSize) {
  HWND sheet = plat::ui::OpenSheet(header);
  const RECT frame = ScreenRect(sheet);
  EXPECT_EQ(frame.right - frame.left, 360);
  EXPECT_EQ(frame.bottom - frame.top, 320);
  EXPECT_TRUE(Holds(frame, ScreenRect(GetDlgItem(sheet, IDHELP))));
}

// A page's identifier is its template's: the page window carries it as its
// control id already while it handles WM_INITDIALOG.
TEST_F(Sheet, APageWindowCarriesItsTemplateIdAsControlId) {
  // Static because the lambda below must convert to a plain function pointer and so cannot capture
  // a local.
  static LONG_PTR id_at_init = 0;
  pages[1].pfnDlgProc = [](HWND page, UINT message, WPARAM, LPARAM) -> INT_PTR {
    if (message == WM_INITDIALOG) id_at_init = GetWindowLongPtrW(page, GWLP_ID);
    return message == WM_INITDIALOG;
  };
  HWND sheet = plat::ui::OpenSheet(header);
  EXPECT_EQ(GetDlgCtrlID(plat::ui::CurrentPage(sheet)), kPageA);
  plat::ui::SwitchPage(sheet, 1);
  EXPECT_EQ(id_at_init, kPageB);
  // The page is a child window of the sheet, so its control id is enough to find it from there.
  EXPECT_EQ(GetDlgItem(sheet, kPageB), plat::ui::CurrentPage(sheet));
}

// Page 1 is never shown and so gets no reset. Cancel sends no PSN_KILLACTIVE, which means an
// invalid value cannot hold the sheet open, and the result is 0 where OK gives a positive one.
TEST_F(Sheet, CancelResetsEveryCreatedPageAndHelpGoesToTheCurrentOne) {
  HWND sheet = plat::ui::OpenSheet(header);
  plat::ui::PressHelp(sheet);
  plat::ui::PressCancel(sheet);
  EXPECT_EQ(settings[0].log, (std::vector<std::string>{"init", "setactive", "help", "reset"}));
  EXPECT_TRUE(plat::ui::SheetEnded(sheet));
  EXPECT_EQ(plat::ui::SheetResult(sheet), 0);
}

TEST_F(Sheet, AModalSheetRunsItsScript) {
  // PropertySheetW returns only when the sheet has ended, so the user's steps are handed over
  // beforehand: the first types the value, the second presses OK.
  plat::ui::OnPropertySheet({[](HWND sheet) {
                               HWND page = plat::ui::CurrentPage(sheet);
                               SendDlgItemMessageW(page, kCopies, EM_SETSEL, 0, -1);
                               plat::ui::Type(GetDlgItem(page, kCopies), u"12");
                             },
                             [](HWND sheet) { plat::ui::PressOk(sheet); }});
  EXPECT_GT(PropertySheetW(&header), 0);
  EXPECT_EQ(settings[0].copies, 12);
  // "#32770" is the system's dialog class; finding none shows that the modal call took its windows
  // down.
  EXPECT_TRUE(plat::ui::FindWindows(nullptr, u"#32770").empty());
}

TEST_F(Sheet, AModalSheetLeftOpenFails) {
  plat::ui::OnPropertySheet({[](HWND) {}});
  INT_PTR result = 0;
  // The script's one step does not close the sheet. The call then returns -1 and reports a test
  // failure, which is collected here so that it can be counted and does not fail this test.
  auto failures = ExpectingFailures([&] { result = PropertySheetW(&header); });
  EXPECT_EQ(result, -1);
  EXPECT_EQ(failures.size(), 1u);
}

TEST_F(Sheet, PageRecordsCarryPrivateDataAndCallbacks) {
  struct Extended {
    // The page record must come first, so that the pointer handed to the callback can be cast back
    // to the larger structure.
    PROPSHEETPAGEW page;
    int privateValue;
  };
  static std::vector<UINT> calls;
  calls.clear();
  static int seen = 0;
  Extended ext{};
  ext.page = pages[0];
  // dwSize covers the private field as well, which makes it part of the copy taken by
  // CreatePropertySheetPageW.
  ext.page.dwSize = sizeof ext;
  ext.page.dwFlags |= PSP_USECALLBACK;
  ext.page.pfnCallback = [](HWND, UINT message, PROPSHEETPAGEW* page) -> UINT {
    calls.push_back(message);
    seen = reinterpret_cast<Extended*>(page)->privateValue;
    // A nonzero answer to PSPCB_CREATE lets the page be created; zero would prevent it.
    return 1;
  };
  ext.privateValue = 4242;
  HPROPSHEETPAGE handle = CreatePropertySheetPageW(&ext.page);
  ASSERT_NE(handle, nullptr);
  ext.privateValue = 0;  // the sheet works on its copy
  PROPSHEETHEADERW h = header;
  // Clearing the flags drops PSH_PROPSHEETPAGE, so the sheet takes the page from the handle array.
  h.dwFlags = 0;
  h.nPages = 1;
  h.phpage = &handle;
  HWND sheet = plat::ui::OpenSheet(h);
  EXPECT_EQ(seen, 4242);
  DestroyWindow(sheet);
  EXPECT_EQ(calls, (std::vector<UINT>{PSPCB_ADDREF, PSPCB_CREATE, PSPCB_RELEASE}));
  EXPECT_FALSE(DestroyPropertySheetPage(handle)) << "the sheet released it";
}

}  // namespace
}  // namespace vxtest
