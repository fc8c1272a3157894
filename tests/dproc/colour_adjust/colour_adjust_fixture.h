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

#include "../dproc_test_support.h"
#include "constraint_source.h"
#include "option_item_host_fixture.h"
#include "printer_variant.h"
#include "sheet_state_fixture.h"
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
  std::ifstream in(std::string(VX_SOURCE_DIR) + "/data/VORMEX_C.vpds");
  std::stringstream source;
  source << in.rdbuf();
  std::string text = source.str();
  text.insert(text.find('\n', text.find("# ---- Prohibitions")) + 1, rule + "\n");
  return text;
}

class ColourAdjustTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::ui::Reset();
    plat::ui::SetFailureHandler([](const std::string& m) { ADD_FAILURE() << "ui driver: " << m; });
  }
  void TearDown() override {
    host_.reset();
    sheet_.reset();
    plat::ui::Reset();
    if (instance_ != nullptr) {
      ClearOptionTooltips();
      for (StopIconEntry* e = StopIconTable(); e->nCtrlId != 0; ++e) e->bShown = e->nFlags = 0, e->hwndTip = nullptr;
      ResetBuiltInConstraintState();
      ProcessDetach();
      FreeLibrary(instance_);
    }
    dir_.reset();
    plat::ui::SetFailureHandler(nullptr);
  }

  void Attach(const AttachOptions& options = {}) {
    dir_ = std::make_unique<dproctest::DriverDir>();
    for (const char* name : {"VORMEX_S.DLL", "VORMEX_R.DLL", "VORMEX_D.DLL", "VORMEX__.VPD", "VORMEX_M.VPD",
                             "VORMEX__.KEY", "VORMEX_C.VPD"})
      dir_->Add(dproctest::Dist(name));
    std::string source = vxtest::SampleDeviceSource();
    if (options.icc) EnableColorAdjustIccProf(source);
    dir_->Write("VORMEX_D.VPD", vx_test::CompileVpdSource(source));
    if (!options.rules.empty()) {
      vpdc::ConstraintSource rules;
      std::vector<uint8_t> bytes;
      std::string error;
      ASSERT_TRUE(vpdc::ParseConstraintSource(options.rules, &rules, &error) &&
                  vpdc::WriteConstraintBinary(rules, &bytes, &error))
          << error;
      dir_->Write("VORMEX_C.VPD", bytes);
    }
    dir_->AddStandins("instance");
    instance_ = LoadLibraryW(dir_->Wide("VORMEX_U.DLL").c_str());
    ASSERT_NE(instance_, nullptr);
    ProcessAttach(instance_);
    ASSERT_NE(Module().hDialogResources, nullptr);
    ResetBuiltInConstraintState();
    vxtest::SheetStateFixture::Options sheet;
    sheet.mode = SHEET_MODE_DOCUMENT;
    sheet.may_change = options.may_change;
    sheet_ = std::make_unique<vxtest::SheetStateFixture>(sheet);
    ASSERT_TRUE(sheet_->ok());
    context_.dwSize = sizeof context_;
    context_.lParam = reinterpret_cast<LPARAM>(sheet_->state());
  }
  // An option-item host on the sheet's printer from here on.
  void UseHost() {
    host_ = std::make_unique<vxtest::OptionItemHostFixture>(sheet_->printer());
    host_->settings() = sheet_->working()->devmode.oem;
  }

  PageContext* Context() { return host_ != nullptr ? host_->page() : &context_; }
  PageWork* Work() {
    if (host_ != nullptr) return &host_->work();
    return sheet_ != nullptr ? &sheet_->state()->Work : nullptr;
  }
  OEMDEV& Settings() { return host_ != nullptr ? host_->settings() : sheet_->working()->devmode.oem; }
  ColorAdjustMFP& Adjust() { return Settings().ColorAdjustMFP; }

  // The download manager as its installer registers it (C:\DLMGR of the
  // sheet's root under its App Paths key).
  void InstallDownloadManager() {
    const auto folder = sheet_->root() / "drive_c" / "DLMGR";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "VXDLMGR.EXE") << "program";
    auto& program = ModuleDeviceSettings().downloadManager;
    std::memset(program, 0, sizeof program);
    std::strncpy(program, "VXDLMGR.EXE", sizeof program - 1);
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE,
                              u"Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\App Paths\\VXDLMGR.EXE", 0,
                              nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const std::u16string path = u"C:\\DLMGR";
    ASSERT_EQ(RegSetValueExW(key, u"Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                             DWORD((path.size() + 1) * 2)),
              ERROR_SUCCESS);
    RegCloseKey(key);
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

  std::unique_ptr<dproctest::DriverDir> dir_;
  HMODULE instance_ = nullptr;
  std::unique_ptr<vxtest::SheetStateFixture> sheet_;
  std::unique_ptr<vxtest::OptionItemHostFixture> host_;
  PageContext context_{};
};

}  // namespace catest
