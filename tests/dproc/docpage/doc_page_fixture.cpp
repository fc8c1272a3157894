// The test pages and their fixture; see doc_page_fixture.h.
#include "doc_page_fixture.h"

#include <fstream>
#include <sstream>

#include "../attached_module.h"
#include "sample_rules.h"

#include <vx/device_lists.h>
#include <vx/device_model.h>

#include <dproc/builtin_constraints.h>
#include <dproc/constraint_engine.h>
#include <dproc/device_procedures.h>
#include <dproc/module_state.h>
#include <dproc/option_tooltips.h>
#include <dproc/sub_dialog.h>

namespace docpagetest {
namespace {

using namespace vx;
using namespace vx::dproc;

// One tooltip handle for each page, reached by the frame through the pTooltip of that page's
// description; ChangeTray hands page 100's to ControlChange.
HWND g_tooltip100 = nullptr, g_tooltip105 = nullptr;
const PageHelpEntry kHelp[] = {{1130, 1100}, {1201, -1}, {0, 0}};

// Each row's value goes into the item data, because later code finds a tray by value and not by
// its place in the list. The walk ends at the row with an empty keyword.
void FillTrays(HWND page, const PageContext*) {
  HWND combo = GetDlgItem(page, kTrayCombo);
  for (const InTrayEntry* row = ModuleDeviceModel()->pInTray; row->head.szKeyword[0] != 0; ++row) {
    const LRESULT at = SendMessageW(combo, CB_ADDSTRING, 0, LPARAM(row->szDisplay));
    // The index comes from CB_ADDSTRING, since a sorted combo may insert the text elsewhere than
    // at the end.
    SendMessageW(combo, CB_SETITEMDATA, WPARAM(at), row->head.nValue);
  }
}

// Both pages share this step; the test for the combo lets a page without one still refresh its web
// button.
void Refresh(HWND page, const PageContext* context) {
  if (GetDlgItem(page, kTrayCombo) != nullptr) SelectTray(page, GetPageSettings(context)->nDefaultSource);
  UpdateDeviceWebButton(page, context);
}

// The change-handler pattern on the tray combo.
void ChangeTray(HWND page) {
  OEMDEV* settings = GetPageSettings(GetPageContext(page));
  HWND combo = GetDlgItem(page, kTrayCombo);
  ControlChange change(page, 100, g_tooltip100, kTrayCombo);
  // The old tray must be kept before the next statement overwrites it: a refused or declined
  // change is put back from it.
  change.Keep(settings->nDefaultSource, kPrnViewDefaultSource);
  settings->nDefaultSource =
      SHORT(SendMessageW(combo, CB_GETITEMDATA, WPARAM(SendMessageW(combo, CB_GETCURSEL, 0, 0)), 0));
  LastChangeResult() = change.Judge();
  // By now the settings hold the old tray again, but the combo still shows the user's pick.
  // CB_SETCURSEL sends no selection notification, so this doesn't start another change.
  if (change.Restored()) SelectTray(page, settings->nDefaultSource);
  InvalidateRect(page, nullptr, FALSE);
}

BOOL Command100(HWND page, WPARAM wparam, LPARAM) {
  if (LOWORD(wparam) != kTrayCombo || HIWORD(wparam) != CBN_SELENDOK) return FALSE;
  ChangeTray(page);
  return TRUE;
}

// With bCommonBeforeLists set, WM_INITDIALOG runs DocPage_CommonMsg before InitPagePaperLists;
// page 105 has the reverse order, and the tests compare both sequences.
const DocPageDescription kPage100{.wPageId = 100,
                                  .bCommonBeforeLists = TRUE,
                                  .nLogoKind = 1,
                                  .pHelp = kHelp,
                                  .dwHelpContext = 1000,
                                  .pTooltip = &g_tooltip100,
                                  .pfnInit = FillTrays,
                                  .pfnRefresh = Refresh,
                                  .pfnCommand = Command100};
const DocPageDescription kPage105{.wPageId = 105,
                                  .bCommonBeforeLists = FALSE,
                                  .nLogoKind = 6,
                                  .pHelp = kHelp,
                                  .dwHelpContext = 6000,
                                  .pTooltip = &g_tooltip105,
                                  .pfnRefresh = Refresh};

// One procedure serves both pages and tells them apart by the window's control id: 105 takes
// kPage105, any other id kPage100.
INT_PTR TestPage(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  const bool quality = GetDlgCtrlID(page) == 105;
  const INT_PTR answer = RunDocPage(quality ? kPage105 : kPage100, page, message, wparam, lparam);
  if (quality && message == WM_INITDIALOG) {
    // Template 105 holds the controls of several models in one place; the
    // stand-in shows one model's, as the Quality page does.
    for (int control : {1832, 1833, 1834, 1835, 2280, 1009, 1167}) ShowWindow(GetDlgItem(page, control), SW_HIDE);
  }
  return answer;
}

// The sample rules and two of the test's: tray 3 is refused while printing
// on both sides, and tray 2 proposes one-sided printing.
std::vector<uint8_t> Rules() {
  // Tokens name conditions by their index and put the operator last: "0 1 and" needs both
  // conditions of rule 1022, while rule 1023 has only condition 0.
  return vxtest::CompiledSampleRules({
      {vxtest::kAutomaticChanges, R"(rule 1022
  target "DoubleSides" ""
  result "DoubleSides" "Simplex"
  condition "InTray" "InTray2" 1005
  condition "DoubleSides" "Duplex" 1005
  tokens 0 1 and end
  action 1029 2
)"},
      {vxtest::kProhibitions, R"(rule 1023
  target "InTray" "InTray3"
  result "InTray" "InTray3"
  condition "DoubleSides" "Duplex" 1005
  tokens 0 end
  action 1030 2
)"}});
}

}  // namespace

// The value outlives a test, so SetUp sets it back to -1, which stands for no change judged yet.
LONG& LastChangeResult() {
  static LONG result = -1;
  return result;
}

// When no item holds `value`, the selection stays as it was.
void SelectTray(HWND page, SHORT value) {
  HWND combo = GetDlgItem(page, kTrayCombo);
  for (LRESULT i = 0; i < SendMessageW(combo, CB_GETCOUNT, 0, 0); ++i)
    if (SendMessageW(combo, CB_GETITEMDATA, WPARAM(i), 0) == value) SendMessageW(combo, CB_SETCURSEL, WPARAM(i), 0);
}

void DocPageTest::SetUp() {
  UiTest::SetUp();
  for (const char* name : {"VORMEX_S.DLL", "VORMEX_R.DLL", "VORMEX_D.DLL", "VORMEX_D.VPD", "VORMEX__.VPD",
                           "VORMEX_M.VPD", "VORMEX__.KEY"})
    dir_.Add(dproctest::Dist(name));
  dir_.Write("VORMEX_C.VPD", Rules());
  // Runs after the copies and the compiled rules are written, so it can replace any of them, and
  // before ProcessAttach reads them.
  if (before_load_) before_load_();
  dir_.AddStandins("instance");
  instance_ = LoadLibraryW(dir_.Wide("VORMEX_U.DLL").c_str());
  ASSERT_NE(instance_, nullptr);
  ProcessAttach(instance_);
  ASSERT_NE(Module().hDialogResources, nullptr);
  ASSERT_NE(DeviceProcedures().hModule, nullptr) << "VORMEX_D is bound";
  // These resets clear state that an earlier test in the same process may have left.
  ResetBuiltInConstraintState();
  ResetPageSteps();
  LastChangeResult() = -1;
}

void DocPageTest::TearDown() {
  // The sheet goes first, while the module is still attached, because its pages run module code as
  // they are destroyed.
  sheet_.reset();
  if (instance_ != nullptr) dproctest::DetachModule(instance_);
  UiTest::TearDown();
}

// The library stays loaded and only the attach is repeated. The step trace and the last change
// result are kept, unlike in SetUp.
void DocPageTest::ReattachWith(const std::string& file, const std::vector<uint8_t>& bytes) {
  ProcessDetach();
  dir_.Write(file, bytes);
  ProcessAttach(instance_);
  ResetBuiltInConstraintState();
}

bool DocPageTest::Open(void (*prepare)(vxtest::SheetStateFixture&)) { return OpenWith({100, 105}, TestPage, prepare); }

bool DocPageTest::OpenWith(const std::vector<int>& templates, vxtest::SheetStateFixture::PageProc proc,
                           void (*prepare)(vxtest::SheetStateFixture&)) {
  // Works on a copy, so the mode and port set here don't stay in sheet_options_ for a later call.
  vxtest::SheetStateFixture::Options options = sheet_options_;
  options.mode = SHEET_MODE_DOCUMENT;
  if (!port_.empty()) options.port = port_;
  // On a repeated call the new fixture is built before the assignment destroys the old one.
  sheet_ = std::make_unique<vxtest::SheetStateFixture>(options);
  if (!sheet_->ok()) return false;
  // The state exists but no page does yet, so what `prepare` changes is already there when the
  // pages handle WM_INITDIALOG.
  if (prepare != nullptr) prepare(*sheet_);
  if (!sheet_->OpenPages(Module().hDialogResources, templates, proc)) return false;
  plat::ui::PumpMessages();
  return Page(0) != nullptr;
}

// Names are compared without regard to case, and the choice's value is stored at the option's own
// index. An unknown option fails the test; an unknown keyword leaves `options` unchanged.
void DocPageTest::Choose(DevOption& options, const char* option, const char* keyword) {
  for (const DeviceOptionRow* row = ModuleDeviceOptionList(); row->szKeyword[0] != 0; ++row) {
    if (lstrcmpiA(row->szKeyword, option) != 0) continue;
    for (const OptionEntry* e = row->pValues; e->head.szKeyword[0] != 0; ++e)
      if (lstrcmpiA(e->head.szKeyword, keyword) == 0) options.Option[row->nIndex] = DWORD(e->head.nValue);
    return;
  }
  ADD_FAILURE() << "no device option " << option;
}

// A step InitPagePaperLists run under WM_INITDIALOG becomes "INIT:InitPagePaperLists", and callers
// filter on the part before the colon. A `first` at or past the trace's count gives an empty list.
std::vector<std::string> StepNames(DWORD first) {
  std::vector<std::string> names;
  const PageStepTrace& trace = LastPageSteps();
  for (DWORD i = first; i < trace.count; ++i) {
    const UINT m = trace.steps[i].message;
    const char* message = m == WM_INITDIALOG ? "INIT" : m == WM_DESTROY ? "DESTROY" : m == WM_NOTIFY ? "NOTIFY"
                          : m == WM_COMMAND ? "COMMAND" : m == WM_PAINT ? "PAINT" : m == WM_DRAWITEM ? "DRAW"
                                                                                        : "other";
    names.push_back(std::string(message) + ":" + trace.steps[i].name);
  }
  return names;
}

}  // namespace docpagetest
