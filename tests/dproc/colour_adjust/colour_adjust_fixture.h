// The Color Adjust dialog (146) and its panes on the module code attached to
// a driver folder of build/dist's files: the sample model, or its variant
// with "ColorAdjustIccProf" on, under the stand-in sheet state or an
// option-item host on the same printer; the dialog run through MyDialogBox
// with the host's page context, as no page opens it.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <plat/registry.h>
#include <plat/ui_driver.h>
#include <vx/colour_lists.h>
#include <vx/page_context.h>

#include <dproc/builtin_constraints.h>
#include <dproc/colour_adjust.h>
#include <dproc/constraint_engine.h>
#include <dproc/dialog_services.h>
#include <dproc/module_state.h>
#include <dproc/option_tooltips.h>

#include "../attached_module.h"
#include "printer_variant.h"
#include "vpd_compile.h"

namespace catest {

using namespace vx;
using namespace vx::dproc;

// The sample's description with the model's colour-profile switch on.
inline void EnableColorAdjustIccProf(std::string& source) {
  vxtest::AddFeatureSettings(source, "  record \"ColorAdjustIccProf\" \"Enable\"\n");
}

struct AttachOptions {
  bool icc = false;     // the variant with "ColorAdjustIccProf" on
  LONG may_change = 1;  // the sheet's change permission
  std::string rules;    // VORMEX_C.vpds source; the sample's when empty
};

// The sample's constraint source with `rule` (a "rule ..." block) first
// among its prohibitions.
inline std::string SampleRulesWith(const std::string& rule) {
  return vxtest::SampleRulesSource({{vxtest::kProhibitions, rule}});
}

class ColourAdjustTest : public dproctest::AttachedSheetTest {
 protected:
  void Attach(const AttachOptions& options = {}) {
    dir_ = std::make_unique<dproctest::DriverDir>();
    dproctest::AddDistFiles(*dir_);
    std::string source = vxtest::SampleDeviceSource();
    if (options.icc) EnableColorAdjustIccProf(source);
    dir_->Write("VORMEX_D.VPD", vx_test::CompileVpdSource(source));
    ASSERT_NO_FATAL_FAILURE(dproctest::WriteRules(*dir_, options.rules));
    ASSERT_NO_FATAL_FAILURE(dproctest::AttachModule(*dir_, &instance_));
    OpenSheet(options.may_change);
  }

  ColorAdjustMFP& Adjust() { return Settings().ColorAdjustMFP; }

  // The download manager installed and named in the model's device
  // settings.
  void InstallDownloadManager() {
    auto& program = ModuleDeviceSettings().downloadManager;
    std::memset(program, 0, sizeof program);
    std::strncpy(program, "VXDLMGR.EXE", sizeof program - 1);
    AttachedSheetTest::InstallDownloadManager();
  }

  // Runs the Color Adjust dialog; `steps` run in it and end it (a last step
  // presses `end` when the dialog is still open). The dialog's result.
  INT_PTR RunColorAdjust(std::vector<plat::ui::Step> steps, int end = IDCANCEL) {
    steps.push_back([end](HWND dialog) {
      if (IsWindow(dialog)) plat::ui::Click(GetDlgItem(dialog, end));
    });
    plat::ui::OnDialog(kColorAdjustDialogId, std::move(steps));
    return MyDialogBox(Module().hDialogResources, nullptr, kColorAdjustDialogId, ColorAdjustDlgProc,
                       reinterpret_cast<LPARAM>(Context()));
  }
};

}  // namespace catest
