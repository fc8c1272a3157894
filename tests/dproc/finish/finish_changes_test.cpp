// The Finish page's own procedure on the document page fixture (template 110
// beside page 105): every accepted change signals the sheet, but only the
// finishing choices make the settings match no preset; the perfect-binding
// and tab check boxes do not.
#include <algorithm>
#include <string>
#include <vector>

#include <vx/page_context.h>
#include <vx/sheet_geometry.h>

#include <dproc/easy_set.h>
#include <dproc/finish_page.h>
#include <dproc/module_state.h>

#include "doc_page_fixture.h"

namespace docpagetest {
namespace {

using namespace vx;
using namespace vx::dproc;

INT_PTR Pages(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  if (GetDlgCtrlID(page) == kFinishPageId) return FinishPageProc(page, message, wparam, lparam);
  if (message == WM_NOTIFY) SetWindowLongPtrW(page, DWLP_MSGRESULT, 0);
  return FALSE;
}

class FinishChangesTest : public DocPageTest {
 protected:
  bool OpenFinish() {
    DeviceModel* model = ModuleDeviceModel();
    model->nPerfectBinding = model->nTABImageShift = 1;
    return OpenWith({kFinishPageId, 105}, Pages);
  }
  size_t Changes() const {
    const std::vector<int> pages = plat::ui::ChangedPages(Sheet());
    return size_t(std::count(pages.begin(), pages.end(), 0));
  }
  static size_t Untitled(DWORD from) {
    const std::vector<std::string> steps = StepNames(from);
    return size_t(std::count_if(steps.begin(), steps.end(), [](const std::string& step) {
      return step.ends_with(":EasySet_MarkUntitled");
    }));
  }
};

TEST_F(FinishChangesTest, OnlyTheFinishingChoicesMarkThePresetUntitled) {
  ASSERT_TRUE(OpenFinish());
  HWND finish = Page(0);
  struct Case {
    int control;
    size_t untitled;
  };
  for (const Case& c : {Case{2304, 0}, Case{2306, 0}, Case{1026, 1}}) {
    const size_t changes = Changes();
    const DWORD from = LastPageSteps().count;
    ASSERT_TRUE(plat::ui::Click(GetDlgItem(finish, c.control))) << c.control;
    EXPECT_EQ(Changes(), changes + 1) << c.control;
    EXPECT_EQ(Untitled(from), c.untitled) << c.control;
  }
  EXPECT_EQ(Settings().bPerfectBinding, 1);
  EXPECT_EQ(Settings().bTABImageShift, 1);
}

// Default copies back each finishing field that differs from the default
// settings, leaves the perfect-binding details alone and signals once; with
// nothing to copy it signals nothing.
TEST_F(FinishChangesTest, DefaultPutsBackWhatDiffersAndSignalsOnce) {
  ASSERT_TRUE(OpenFinish());
  const OEMDEV* defaults = GetDefaultSettings(GetPageContext(Page(0)));
  ASSERT_NE(defaults, nullptr);
  OEMDEV& s = Settings();
  s.bStaple = defaults->bStaple == 0 ? 1 : 0;
  s.bTrim = defaults->bTrim == 0 ? 1 : 0;
  s.nPageLoopNum = SHORT(defaults->nPageLoopNum + 1);
  s.bTandem = defaults->bTandem == 0 ? 1 : 0;
  const SHORT spine = s.nPBSpinWidth = SHORT(defaults->nPBSpinWidth + 1);
  for (size_t expected_untitled : {size_t(1), size_t(0)}) {
    const size_t changes = Changes();
    const DWORD from = LastPageSteps().count;
    ASSERT_TRUE(plat::ui::Click(GetDlgItem(Page(0), 1032)));
    EXPECT_EQ(s.bStaple, defaults->bStaple);
    EXPECT_EQ(s.bTrim, defaults->bTrim);
    EXPECT_EQ(s.nPageLoopNum, defaults->nPageLoopNum);
    EXPECT_EQ(s.bTandem, defaults->bTandem);
    EXPECT_EQ(s.nPBSpinWidth, spine) << "the perfect-binding details are not touched";
    EXPECT_EQ(Changes(), changes + expected_untitled);
    EXPECT_EQ(Untitled(from), expected_untitled);
    EXPECT_EQ(GetFocus(), GetDlgItem(Page(0), 1032));
  }
}

// A staple position the binding edge rules out is replaced when the page is
// shown: the sheet always hears of it, the selected preset loses its name
// only when it restores the paper and orientation (its flag 0). The model's
// first staple row is ruled out on the right edge in favour of its second.
TEST_F(FinishChangesTest, ACorrectedStapleUntitlesOnlyAPresetThatRestoresThePaper) {
  DeviceModel* model = ModuleDeviceModel();
  model->nBindingEdge4 = 0;  // the three edge codes, kept as stored
  ASSERT_TRUE(OpenFinish());
  FinisherEntry* rows = model->pStaple;
  ASSERT_TRUE(rows != nullptr && OptionIsRow(&rows[0].head) && OptionIsRow(&rows[1].head));
  const LONG ruled_out = rows[0].head.nValue, substitute = rows[1].head.nValue;
  LONG* right_edge = &rows[0].nPosition[4 * (kBindingRight - kBindingLeft)];
  const LONG kept[4] = {right_edge[0], right_edge[1], right_edge[2], right_edge[3]};
  right_edge[0] = 1;
  right_edge[2] = substitute;
  EasySetNode preset{};
  EasySetList list{&preset, &preset, &preset, {}};
  void* const sheet_list = Work().pEasySetList;  // the sheet's own, freed with the sheet
  Work().pEasySetList = &list;
  for (BYTE restores_paper : {BYTE(0), BYTE(1)}) {
    SCOPED_TRACE(int(restores_paper));
    preset.Header.byRestore[0] = restores_paper;
    list.pCurrent = &preset;
    ASSERT_TRUE(plat::ui::SwitchPage(Sheet(), 1));
    Settings().bStaple = 1;
    Settings().nStapleMode = BYTE(ruled_out);
    Settings().nBinding = kBindingRight;
    const size_t changes = Changes();
    const DWORD from = LastPageSteps().count;
    ASSERT_TRUE(plat::ui::SwitchPage(Sheet(), 0));
    EXPECT_EQ(LONG(Settings().nStapleMode), substitute);
    EXPECT_GT(Changes(), changes);
    EXPECT_EQ(Untitled(from), restores_paper ? 1u : 0u);
    EXPECT_EQ(list.pCurrent == nullptr, restores_paper != 0);
  }
  ComboTip_Reset(&list.Tip);  // the selector's comment texts of the test's list
  Work().pEasySetList = sheet_list;
  std::copy(kept, kept + 4, right_edge);
}

}  // namespace
}  // namespace docpagetest
