// The settings core's code attached to the sample model and rules of
// build/dist (its siblings load beside the module there), with one page of
// VORMEX_S open in a headless sheet of the printer interface: what the fuzz
// target and the benchmark of the constraint engine run on. Any failure to
// set it up aborts: both run outside a test framework.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>

#include <plat/kernel.h>
#include <plat/ui_driver.h>
#include <plat/win.h>

#include <dproc/constraint_engine.h>
#include <dproc/module_state.h>

#include "sheet_state_fixture.h"

namespace vxtest {

class AttachedSamplePage {
 public:
  explicit AttachedSamplePage(int template_id) {
    module_ = LoadLibraryW(plat::PlatformPath(std::filesystem::path(VX_DIST_DIR) / "VORMEX_U.DLL").c_str());
    if (module_ == nullptr) std::abort();
    vx::dproc::ProcessAttach(module_);
    if (vx::dproc::Module().hDialogResources == nullptr || vx::dproc::ModuleFeatureRecords() == nullptr) std::abort();
    SheetStateFixture::Options options;
    options.mode = SHEET_MODE_DOCUMENT;
    sheet_ = std::make_unique<SheetStateFixture>(options);
    if (!sheet_->ok()) std::abort();
    page_ = sheet_->OpenPage(vx::dproc::Module().hDialogResources, template_id);
    if (page_ == nullptr) std::abort();
    // The sheet host leaves a page's identifier 0; the engine finds the
    // changed feature by it.
    SetWindowLongPtrW(page_, GWLP_ID, template_id);
    vx::dproc::StoreStopIconRect(page_, vx::dproc::StopIconTable());
  }
  ~AttachedSamplePage() {
    sheet_.reset();
    vx::dproc::ProcessDetach();
    FreeLibrary(module_);
  }
  AttachedSamplePage(const AttachedSamplePage&) = delete;
  AttachedSamplePage& operator=(const AttachedSamplePage&) = delete;

  HWND page() const { return page_; }
  OEMDEV* settings() const { return &sheet_->working()->devmode.oem; }
  DevOption* options() const { return &sheet_->working()->DevDMode.DevOption; }

 private:
  HMODULE module_ = nullptr;
  std::unique_ptr<SheetStateFixture> sheet_;
  HWND page_ = nullptr;
};

}  // namespace vxtest
