// The module code attached to a driver folder of build/dist's files, for the
// tests of its pages and dialogs: the folder's usual files, the rules
// compiled from source text, the attach and the detach that leaves no
// tooltip, stop icon or built-in constraint state to the next test; and a
// fixture with the stand-in sheet state or an option-item host on its
// printer.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <plat/registry.h>
#include <plat/ui_driver.h>
#include <vx/page_context.h>

#include <dproc/builtin_constraints.h>
#include <dproc/constraint_engine.h>
#include <dproc/module_state.h>
#include <dproc/option_tooltips.h>

#include "dproc_test_support.h"
#include "option_item_host_fixture.h"
#include "sample_rules.h"
#include "sheet_state_fixture.h"

namespace dproctest {

// The siblings and data files of build/dist a driver folder holds beside the
// model's VORMEX_D.VPD, which each test writes itself.
inline void AddDistFiles(const DriverDir& dir) {
  for (const char* name : {"VORMEX_S.DLL", "VORMEX_R.DLL", "VORMEX_D.DLL", "VORMEX__.VPD", "VORMEX_M.VPD",
                           "VORMEX__.KEY", "VORMEX_C.VPD"})
    dir.Add(Dist(name));
}

// Writes the folder's VORMEX_C.VPD compiled from `source` (VORMEX_C.vpds
// text); the sample's stays when `source` is empty.
inline void WriteRules(const DriverDir& dir, const std::string& source) {
  if (source.empty()) return;
  dir.Write("VORMEX_C.VPD", vxtest::CompiledRules(source));
}

// Loads the folder's VORMEX_U beside the "instance" stand-ins and attaches
// it, its built-in constraint state fresh.
inline void AttachModule(const DriverDir& dir, HMODULE* instance) {
  dir.AddStandins("instance");
  *instance = LoadLibraryW(dir.Wide("VORMEX_U.DLL").c_str());
  ASSERT_NE(*instance, nullptr);
  vx::dproc::ProcessAttach(*instance);
  ASSERT_NE(vx::dproc::Module().hDialogResources, nullptr);
  vx::dproc::ResetBuiltInConstraintState();
}

// Detaches and frees `instance`, leaving no tooltip, stop icon or built-in
// constraint state behind.
inline void DetachModule(HMODULE instance) {
  vx::dproc::ClearOptionTooltips();
  for (vx::dproc::StopIconEntry* e = vx::dproc::StopIconTable(); e->nCtrlId != 0; ++e)
    e->bShown = e->nFlags = 0, e->hwndTip = nullptr;
  vx::dproc::ResetBuiltInConstraintState();
  vx::dproc::ProcessDetach();
  FreeLibrary(instance);
}

// A dialog run through MyDialogBox with the page context of the stand-in
// sheet state (a document sheet) or, after UseHost, of an option-item host
// on the sheet's printer. The test fills dir_ and calls AttachModule and
// OpenSheet.
class AttachedSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::ui::Reset();
    plat::ui::SetFailureHandler([](const std::string& m) { ADD_FAILURE() << "ui driver: " << m; });
  }
  void TearDown() override {
    host_.reset();
    sheet_.reset();
    plat::ui::Reset();
    if (instance_ != nullptr) DetachModule(instance_);
    dir_.reset();
    plat::ui::SetFailureHandler(nullptr);
  }

  // The stand-in sheet state of a document sheet with change permission
  // `may_change`, and the page context on it.
  void OpenSheet(LONG may_change) {
    vxtest::SheetStateFixture::Options sheet;
    sheet.mode = SHEET_MODE_DOCUMENT;
    sheet.may_change = may_change;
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

  // The download manager's program where its installer puts it (C:\DLMGR
  // of the sheet's root) and registered under its App Paths key.
  void InstallDownloadManager() {
    const auto folder = sheet_->root() / "drive_c" / "DLMGR";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "VXDLMGR.EXE") << "program";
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

  vx::PageContext* Context() { return host_ != nullptr ? host_->page() : &context_; }
  PageWork* Work() {
    if (host_ != nullptr) return &host_->work();
    return sheet_ != nullptr ? &sheet_->state()->Work : nullptr;
  }
  OEMDEV& Settings() { return host_ != nullptr ? host_->settings() : sheet_->working()->devmode.oem; }

  std::unique_ptr<DriverDir> dir_;
  HMODULE instance_ = nullptr;
  std::unique_ptr<vxtest::SheetStateFixture> sheet_;
  std::unique_ptr<vxtest::OptionItemHostFixture> host_;
  vx::PageContext context_{};
};

}  // namespace dproctest
