// The sub-dialog pattern on template 151 with a test procedure: the run from
// a page (mode bits, the sub-dialog flag and its snapshot, the changed step
// after OK), the dialog's identifier that the constraint engine finds its
// features by, Cancel restoring the live settings from the backup, and the
// Enter-key guard of the combo boxes that open a dialog.
#include <cstring>
#include <memory>

#include <dproc/builtin_constraints.h>
#include <dproc/constraint_engine.h>
#include <dproc/settings_view.h>
#include <dproc/sub_dialog.h>

#include "doc_page_fixture.h"

namespace docpagetest {
namespace {

using namespace vx;
using namespace vx::dproc;

constexpr WORD kUserPaperDialog = 151;
constexpr WORD kStapleCheck = 1026;

struct Seen {
  LONG_PTR id_at_init = -1;
  BOOL active = FALSE;
  DWORD view_flags = 0;
  LONG page_flags = 0;
  LONG change_result = -1;
  SHORT paper_during = 0;
};
Seen g_seen;

// The test's change inside the dialog: A5 paper, then stapling, which the
// sample rule refuses on A5 when the engine finds the Staple row by the
// dialog's identifier.
void ChangeInDialog(HWND dialog) {
  OEMDEV* settings = GetPageSettings(GetPageContext(dialog));
  settings->nPaperSize = SHORT(FindFeatureOption(u"PaperSize", "A5")->nValue);
  g_seen.paper_during = settings->nPaperSize;
  DoConstraints(0, dialog, nullptr, 0, -1);
  ControlChange change(dialog, kUserPaperDialog, nullptr, kStapleCheck);
  change.Keep(settings->bStaple, kPaperViewStaple);
  settings->bStaple = 1;
  g_seen.change_result = change.Judge();
}

INT_PTR CALLBACK UserPaperProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  INT_PTR result = 0;
  if (SubDialogPreProc(kUserPaperDialog, nullptr, dialog, message, wparam, lparam, &result)) return result;
  const PageContext* context = GetPageContext(dialog);
  if (message == WM_INITDIALOG) {
    g_seen.id_at_init = GetWindowLongPtrW(dialog, GWLP_ID);
    g_seen.active = IsSubDialogActive(context);
    g_seen.view_flags = SettingViewFlags(context);
    g_seen.page_flags = GetPageWork(context)->nPageFlags;
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  if (LOWORD(wparam) == IDCANCEL) SubDialogCancel(dialog);
  else if (LOWORD(wparam) == IDOK) EndDialog(dialog, IDOK);
  return TRUE;
}

class SubDialogTest : public DocPageTest {
 protected:
  void SetUp() override {
    DocPageTest::SetUp();
    g_seen = Seen{};
    // The Staple row is shown on the User Defined Paper dialog too, for the
    // test's rule.
    for (FeatureRecord* row = ModuleFeatureRecords(); row->szFeature[0] != 0; ++row) {
      if (std::u16string(row->szFeature) != u"Staple") continue;
      for (LONG& dialog : row->nDialogs)
        if (dialog == 0) {
          dialog = kUserPaperDialog;
          break;
        }
    }
  }
};

TEST_F(SubDialogTest, CancelRestoresTheSettingsTheDialogChanged) {
  struct Os {
    DWORD major, minor, platform;
  };
  // NT 6 runs a copy of the template, NT 5 the template itself, 9x a copy
  // with the system font: each dialog carries its template id.
  for (const Os os : {Os{6, 1, VER_PLATFORM_WIN32_NT}, Os{5, 1, VER_PLATFORM_WIN32_NT},
                      Os{4, 10, VER_PLATFORM_WIN32_WINDOWS}}) {
    SCOPED_TRACE(os.major);
    plat::ui::SetOsVersion(os.major, os.minor, 0, os.platform);
    ASSERT_TRUE(Open());
    HWND basic = Page(0);
    const PageContext* context = GetPageContext(basic);
    Settings().bStaple = 0;
    const OEMDEV before = Settings();
    g_seen = Seen{};
    plat::ui::AnswerMessageBox(IDOK);  // the refusal
    plat::ui::OnDialog(kUserPaperDialog, {ChangeInDialog, plat::ui::ClickStep(IDCANCEL)});
    EXPECT_EQ(RunSubDialog(basic, context, kUserPaperDialog, UserPaperProc, kSubDlgOutputPaper), IDCANCEL);
    EXPECT_EQ(g_seen.id_at_init, kUserPaperDialog);
    EXPECT_TRUE(g_seen.active);
    EXPECT_EQ(g_seen.view_flags, kSettingViewSnapshot);
    EXPECT_EQ(g_seen.page_flags & kSubDlgOutputPaper, kSubDlgOutputPaper);
    EXPECT_EQ(g_seen.change_result, kConstraintRefused);
    EXPECT_NE(g_seen.paper_during, before.nPaperSize);
    EXPECT_EQ(std::memcmp(&Settings(), &before, sizeof(OEMDEV)), 0) << "Cancel gives back the settings";
    EXPECT_EQ(LONG(Work().nPageFlags) & kSubDlgOutputPaper, 0);
    EXPECT_FALSE(IsSubDialogActive(context));
    EXPECT_EQ(SettingViewFlags(context), 0u);
    EXPECT_TRUE(plat::ui::ChangedPages(Sheet()).empty());
    for (const PaperPreviewOverride& e : Work().PaperViewOverride) EXPECT_EQ(int(e.bSet), 0);
    sheet_.reset();
  }
}

TEST_F(SubDialogTest, OkReportsTheChangeToTheSheet) {
  ASSERT_TRUE(Open());
  HWND basic = Page(0);
  plat::ui::OnDialog(kUserPaperDialog, {plat::ui::ClickStep(IDOK)});
  EXPECT_EQ(RunSubDialog(basic, GetPageContext(basic), kUserPaperDialog, UserPaperProc, kSubDlgSecuredJob), IDOK);
  EXPECT_EQ(plat::ui::ChangedPages(Sheet()), std::vector<int>{0});
  EXPECT_EQ(LONG(Work().nPageFlags) & kSubDlgSecuredJob, 0);
}

TEST_F(SubDialogTest, TheEnterKeyGuardOpensOnEverySecondNotification) {
  ASSERT_TRUE(Open());
  // A combo whose choice opens the dialog, as the pages' handlers do.
  static EnterKeyToggle guard;
  static int opened = 0;
  opened = 0;
  const auto notify = [] {
    if (guard.ShouldOpen()) ++opened;
  };
  plat::ui::SetKeyState(VK_RETURN, true);
  for (int i = 0; i < 4; ++i) notify();
  EXPECT_EQ(opened, 2);
  plat::ui::SetKeyState(VK_RETURN, false);
  for (int i = 0; i < 3; ++i) notify();
  EXPECT_EQ(opened, 5);
}

}  // namespace
}  // namespace docpagetest
