// The dialog hook of VORMEX_D: through its export from a driver directory
// holding VORMEX_D, VORMEX_U and VORMEX_S, on the Configure page of a
// stand-in printer sheet; and its dispatch table by colour-setting type.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <memory>
#include <vector>

#include <plat/sheet_driver.h>
#include <plat/ui_driver.h>
#include <plat/win.h>
#include <vx/bound_export.h>
#include <vx/device_model.h>

#include <ddproc/dialog_hook.h>
#include <vx/page_services.h>

#include "dproc_test_support.h"
#include "sheet_state_fixture.h"

namespace {

using DlgProcFn = LONG_PTR (*)(DWORD, HWND, UINT, WPARAM, LPARAM, LONG*);

// Drives the hook in two ways: directly through hook_, or by real clicks on a Configure page whose
// procedure forwards to the same export. LoadDevice has to run before OpenConfigurePage, because
// the page procedure calls through Hook() without a null check.
class DialogHook : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::ui::Reset();
    // Turns each complaint of the ui driver into a test failure; this is how a dialog that no test
    // scripted gets noticed.
    plat::ui::SetFailureHandler([](const std::string& m) { ADD_FAILURE() << "ui driver: " << m; });
    for (const char* name : {"VORMEX_D.DLL", "VORMEX_U.DLL", "VORMEX_S.DLL"}) dir_.Add(dproctest::Dist(name));
  }
  // Loads VORMEX_D, with the sample device description whose media-type
  // dialog type is `media_type` when one is given.
  void LoadDevice(const char* media_type = nullptr) {
    if (media_type != nullptr) {
      std::ifstream in(VX_SAMPLE_VPD_SOURCE);
      std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      const std::string line = "record \"Dlg_MediaType\" \"TYPE1\"";
      const size_t at = source.find(line);
      // A missing line would make replace throw on npos. A fatal assertion leaves only LoadDevice,
      // so the calling test still runs on after it.
      ASSERT_NE(at, std::string::npos);
      source.replace(at, line.size(), std::string("record \"Dlg_MediaType\" \"") + media_type + "\"");
      dir_.Write("VORMEX_D.VPD", dproctest::Compile(source));
    }
    device_ = LoadLibraryW(dir_.Wide("VORMEX_D.DLL").c_str());
    ASSERT_NE(device_, nullptr);
    hook_ = vx::BoundExport<DlgProcFn>(device_, "DDProc_DlgProc");
    ASSERT_NE(hook_, nullptr);
    // A dialog procedure gets no fixture pointer, so the static ConfigurePage reads the export
    // from this shared slot.
    Hook() = hook_;
  }
  void TearDown() override {
    Release();
    // Cleared only after Release, so complaints raised while the sheet closes still count against
    // the test.
    plat::ui::SetFailureHandler(nullptr);
  }
  // Closes the sheet and frees the modules, for a fresh load.
  void Release() {
    // The sheet goes first: its page procedure calls into VORMEX_D, which must stay loaded until
    // the window is gone.
    sheet_.reset();
    plat::ui::Reset();
    if (templates_ != nullptr) FreeLibrary(templates_);
    if (device_ != nullptr) FreeLibrary(device_);
    // Nulling both handles lets a test call Release itself and TearDown call it again without
    // freeing a module twice.
    templates_ = device_ = nullptr;
  }

  static DlgProcFn& Hook() {
    static DlgProcFn hook = nullptr;
    return hook;
  }
  // The Configure page's procedure: offers every message to the hook first.
  static INT_PTR ConfigurePage(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
    LONG handled = 0;
    const LONG_PTR result = Hook()(vx::ddproc::IDD_CONFIGURE_PAGE, page, message, wparam, lparam, &handled);
    // The hook's result counts only when it sets handled. Otherwise WM_INITDIALOG returns TRUE,
    // which lets the dialog manager set the initial focus, and other messages return FALSE for
    // default handling.
    if (handled != 0) return result;
    return message == WM_INITDIALOG;
  }
  HWND OpenConfigurePage() {
    sheet_ = std::make_unique<vxtest::SheetStateFixture>();
    if (!sheet_->ok()) return nullptr;
    // Mapped for its dialog templates only; as a data file its code does not run.
    templates_ = LoadLibraryExW(dir_.Wide("VORMEX_S.DLL").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    return sheet_->OpenPage(templates_, vx::ddproc::IDD_CONFIGURE_PAGE, ConfigurePage);
  }

  dproctest::DriverDir dir_;
  HMODULE device_ = nullptr;
  HMODULE templates_ = nullptr;
  DlgProcFn hook_ = nullptr;
  std::unique_ptr<vxtest::SheetStateFixture> sheet_;
};

TEST_F(DialogHook, AnotherPageIsLeftAlone) {
  LoadDevice();
  for (UINT message : {UINT(WM_INITDIALOG), UINT(WM_COMMAND), UINT(WM_DRAWITEM), UINT(WM_HELP), UINT(WM_USER + 100)}) {
    LONG handled = 0;
    // For WM_COMMAND, 1847 is the media-type button's id with BN_CLICKED (0) in the high word, so
    // only page id 100 in place of 156 keeps the hook out.
    EXPECT_EQ(hook_(100, nullptr, message, 1847, 0, &handled), 0) << message;
    EXPECT_EQ(handled, 0) << message;
  }
}

TEST_F(DialogHook, MediaTypeButtonRunsTheDialogAndMarksThePageChangedOnOk) {
  LoadDevice();
  HWND page = OpenConfigurePage();
  ASSERT_NE(page, nullptr);
  HWND button = GetDlgItem(page, vx::ddproc::IDC_MEDIA_TYPE_SETTING);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(plat::ui::Text(button), u"Media Type Setting...");

  // The script must be queued before the click that opens the dialog. Cancel is tried before OK
  // because the page must still be unchanged when the first check runs.
  plat::ui::OnDialog(155, {plat::ui::ClickStep(IDCANCEL)});
  ASSERT_TRUE(plat::ui::Click(button));
  EXPECT_TRUE(plat::ui::ChangedPages(sheet_->sheet()).empty());

  plat::ui::OnDialog(155, {plat::ui::ClickStep(IDOK)});
  ASSERT_TRUE(plat::ui::Click(button));
  EXPECT_EQ(plat::ui::ChangedPages(sheet_->sheet()), std::vector<int>{0});
  // Each click gave its reference to VORMEX_U back: the module is gone once
  // nothing else holds it.
  EXPECT_EQ(GetModuleHandleW(dir_.Wide("VORMEX_U.DLL").c_str()), nullptr);
}

TEST_F(DialogHook, MediaTypeButtonNeedsAClickAndAPageContext) {
  LoadDevice();
  HWND page = OpenConfigurePage();
  ASSERT_NE(page, nullptr);
  LONG handled = 0;
  // Another notification of the button: no dialog (an unscripted one fails the test).
  EXPECT_EQ(hook_(156, page, WM_COMMAND, MAKEWPARAM(1847, BN_DOUBLECLICKED), 0, &handled), 0);
  // No page context yet.
  const LONG_PTR context = GetWindowLongPtrW(page, DWLP_USER);
  SetWindowLongPtrW(page, DWLP_USER, 0);
  // The same plain click as a real one, so the empty DWLP_USER is the only reason left for
  // ignoring it.
  EXPECT_EQ(hook_(156, page, WM_COMMAND, 1847, 0, &handled), 0);
  SetWindowLongPtrW(page, DWLP_USER, context);
  EXPECT_EQ(handled, 0);
  EXPECT_TRUE(plat::ui::ChangedPages(sheet_->sheet()).empty());
}

TEST_F(DialogHook, TheModelsMediaTypeDialogTypeChoosesTheTemplate) {
  const struct {
    const char* type;
    int template_id;  // 0: no dialog
  } cases[] = {{"TYPE1", 155}, {"TYPE2", 165}, {"TYPE3", 166}, {"TYPE4", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // Each pass needs VORMEX_D loaded anew with its own description; on the first pass there is
    // nothing to free.
    Release();
    LoadDevice(c.type);
    // NT 5.1: the dialog runs from its template by id.
    plat::ui::SetOsVersion(5, 1, 2600);
    HWND page = OpenConfigurePage();
    ASSERT_NE(page, nullptr);
    // TYPE4 queues no script, so any dialog it opened would reach the failure handler.
    if (c.template_id != 0) plat::ui::OnDialog(c.template_id, {plat::ui::ClickStep(IDOK)});
    ASSERT_TRUE(plat::ui::Click(GetDlgItem(page, vx::ddproc::IDC_MEDIA_TYPE_SETTING)));
    // TYPE2 has template 165, so the page must be marked changed; TYPE4 has 0, so the list must
    // stay empty.
    EXPECT_EQ(plat::ui::ChangedPages(sheet_->sheet()).empty(), c.template_id == 0);
  }
}

TEST_F(DialogHook, DefaultButtonTakesTheFocus) {
  LoadDevice();
  HWND page = OpenConfigurePage();
  ASSERT_NE(page, nullptr);
  HWND info = GetDlgItem(page, 1201), default_button = GetDlgItem(page, vx::IDC_DEFAULT_BUTTON);
  // Moves the focus elsewhere first, so the next check proves that the call moved it.
  ASSERT_TRUE(plat::ui::Focus(info));
  vx::FocusDefaultButton(page);
  EXPECT_EQ(GetFocus(), default_button);
  vx::FocusDefaultButton(page);  // already there: stays
  EXPECT_EQ(GetFocus(), default_button);
}

TEST(DialogHookTable, Template123FollowsTheColourSettingType) {
  auto model = std::make_unique<DeviceModel>();
  std::memset(model.get(), 0, sizeof(DeviceModel));
  DeviceModel* saved = ModuleDeviceModel();
  ModuleDeviceModel() = model.get();
  model->nDlgColorSettingType = 1;
  const auto type1 = vx::ddproc::FindColourDialogProc(123);
  model->nDlgColorSettingType = 3;
  const auto type3 = vx::ddproc::FindColourDialogProc(123);
  // Put back before the first ASSERT, which could return early and leave the module-wide pointer
  // aimed at a model that is then destroyed.
  ModuleDeviceModel() = saved;
  ASSERT_NE(type1, nullptr);
  ASSERT_NE(type3, nullptr);
  EXPECT_NE(type1, type3);
  for (DWORD id : {122u, 124u, 125u, 128u, 2505u, 2506u, 2507u, 2508u, 2529u, 2530u})
    EXPECT_NE(vx::ddproc::FindColourDialogProc(id), nullptr) << id;
  // 156 is the Configure page itself, 126 falls in the gap between 125 and 128, and 2531 lies just
  // past the last known id.
  for (DWORD id : {100u, 156u, 126u, 2531u}) EXPECT_EQ(vx::ddproc::FindColourDialogProc(id), nullptr) << id;
}

}  // namespace
