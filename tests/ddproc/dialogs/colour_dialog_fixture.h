// The colour dialog engine on the real VORMEX_S templates: a temporary driver
// directory with a bare VORMEX_D instance, the sample device description,
// VORMEX_S and (unless a test leaves it out) the recording VORMEX_U; the
// module code attached to that instance; the dialog run modally through the
// UI driver with a procedure that hands every message to the engine (or to
// the procedure the hook names for the template), as the settings core's
// procedure hands it to the hook.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <plat/ui_driver.h>
#include <plat/win.h>
#include <vx/bound_export.h>

#include <ddproc/colour_dialog.h>
#include <ddproc/dialog_hook.h>
#include <ddproc/model_data.h>
#include <ddproc/module_state.h>
#include <vx/option_item_host.h>

#include "dproc_test_support.h"
#include "sheet_state_fixture.h"
#include "standins/ui_recorder.h"

namespace ddproctest {

using vx::ddproc::ColourDialogTemplate;
using vx::ddproc::ColourField;
using vx::ddproc::ColourStep;
using vx::ddproc::ColourStepKind;
using vx::ddproc::ColourVariant;
using vx::ddproc::HelpIdPair;

// A step list: each id with one kind, its variant where the map names one.
inline std::vector<ColourStep> Each(ColourStepKind kind, std::initializer_list<WORD> ids,
                                    const std::map<WORD, ColourVariant>& variants = {}) {
  std::vector<ColourStep> steps;
  for (WORD id : ids) {
    const auto v = variants.find(id);
    steps.push_back({id, kind, v == variants.end() ? ColourVariant::kStandard : v->second});
  }
  return steps;
}
inline std::vector<ColourStep> Ended(std::vector<ColourStep> a, const std::vector<ColourStep>& b = {}) {
  a.insert(a.end(), b.begin(), b.end());
  a.push_back({0, ColourStepKind::kFill});
  return a;
}

// A printer-resident profile as the profile manager lists it.
inline ColorProfileRef ProfileRef(const std::u16string& download, const std::u16string& name) {
  ColorProfileRef p{};
  download.copy(p.szDownloadName, 40);
  name.copy(p.szProfileName, 40);
  return p;
}

class ColourDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::ui::Reset();
    plat::ui::SetFailureHandler([](const std::string& m) { ADD_FAILURE() << "ui driver: " << m; });
  }
  // The driver directory and the module code attached to it; `with_ui`: the
  // recording VORMEX_U lies beside VORMEX_D.
  void Attach(bool with_ui = true) {
    dir_.AddStandins("instance");
    dir_.Add(dproctest::Dist("VORMEX_S.DLL"));
    dir_.Add(dproctest::Dist("VORMEX_D.VPD"));
    if (with_ui) dir_.AddStandins("ui_recorder");
    instance_ = LoadLibraryW(dir_.Wide("VORMEX_D.DLL").c_str());
    ASSERT_NE(instance_, nullptr);
    vx::ddproc::ProcessAttach(instance_);
    if (!with_ui) return;
    // Held for the whole test, so the recorded calls outlive each dialog.
    ui_ = LoadLibraryW(dir_.Wide("VORMEX_U.DLL").c_str());
    ASSERT_NE(ui_, nullptr);
    auto state = vx::BoundExport<TestUiStateFn>(ui_, "TestUi_State");
    ASSERT_NE(state, nullptr);
    ui_state_ = state();
  }
  void TearDown() override {
    sheet_.reset();
    plat::ui::Reset();
    plat::ui::SetFailureHandler(nullptr);
    if (instance_ != nullptr) {
      vx::ddproc::ProcessDetach();
      FreeLibrary(instance_);
    }
    if (ui_ != nullptr) FreeLibrary(ui_);
  }

  // A page context under the printer interface's sheet.
  vx::PageContext* SheetPage(vxtest::SheetStateFixture::Options options = {}) {
    sheet_ = std::make_unique<vxtest::SheetStateFixture>(std::move(options));
    EXPECT_TRUE(sheet_->ok());
    page_ = {};
    page_.lParam = reinterpret_cast<LPARAM>(sheet_->state());
    return &page_;
  }
  // A page context under the option-item host form, with its own record.
  vx::PageContext* HostPage() {
    host_ = std::make_unique<vx::OptionItemHost>();
    host_->byKind = 2;
    own_ = std::make_unique<OEMDEV>(vx::ModuleDefaults().oemdev);
    host_->pOwnSettings = own_.get();
    page_ = {};
    page_.lParam = reinterpret_cast<LPARAM>(host_.get());
    return &page_;
  }
  OEMDEV* Live() { return vx::GetPageSettings(&page_); }
  PageWork* Work() { return vx::GetPageWork(&page_); }
  // Points the page work area's three profile lists at rgb_, sim_ and dest_;
  // again after a test changes their size.
  void ListProfiles() {
    PageWork* work = Work();
    work->pRgbSourceProfiles = rgb_.data();
    work->nRgbSourceProfiles = DWORD(rgb_.size());
    work->pSimulationProfiles = sim_.data();
    work->nSimulationProfiles = DWORD(sim_.size());
    work->pDestinationProfiles = dest_.data();
    work->nDestinationProfiles = DWORD(dest_.size());
  }

  // Runs template `id` with `steps` after WM_INITDIALOG; the dialog's result.
  INT_PTR Run(int id, const ColourDialogTemplate& t, std::vector<plat::ui::Step> steps) {
    Current() = &t;
    plat::ui::OnDialog(id, std::move(steps));
    return DialogBoxParamW(HINSTANCE(vx::ddproc::Module().hDialogResources), MAKEINTRESOURCEW(id), nullptr, Proc,
                           reinterpret_cast<LPARAM>(&page_));
  }
  // Runs template `id` with the procedure the hook names for it.
  INT_PTR RunHooked(int id, std::vector<plat::ui::Step> steps) {
    CurrentProc() = vx::ddproc::FindColourDialogProc(DWORD(id));
    EXPECT_NE(CurrentProc(), nullptr) << id;
    plat::ui::OnDialog(id, std::move(steps));
    return DialogBoxParamW(HINSTANCE(vx::ddproc::Module().hDialogResources), MAKEINTRESOURCEW(id), nullptr,
                           HookedProc, reinterpret_cast<LPARAM>(&page_));
  }
  static vx::ddproc::HookedDialogProc& CurrentProc() {
    static vx::ddproc::HookedDialogProc proc = nullptr;
    return proc;
  }
  static INT_PTR CALLBACK HookedProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    LONG handled = 0;
    const INT_PTR result = CurrentProc()(dialog, message, wparam, lparam, &handled);
    if (handled != 0) return result;
    return message == WM_INITDIALOG;
  }
  static const ColourDialogTemplate*& Current() {
    static const ColourDialogTemplate* t = nullptr;
    return t;
  }
  static INT_PTR CALLBACK Proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    LONG handled = 0;
    const INT_PTR result = vx::ddproc::RunColourDialog(*Current(), dialog, message, wparam, lparam, &handled);
    if (handled != 0) return result;
    return message == WM_INITDIALOG;
  }

  dproctest::DriverDir dir_;
  HMODULE instance_ = nullptr;
  HMODULE ui_ = nullptr;
  UiRecorderState* ui_state_ = nullptr;
  std::unique_ptr<vxtest::SheetStateFixture> sheet_;
  std::unique_ptr<vx::OptionItemHost> host_;
  std::unique_ptr<OEMDEV> own_;
  vx::PageContext page_{};
  std::vector<ColorProfileRef> rgb_, sim_, dest_;
};

}  // namespace ddproctest
