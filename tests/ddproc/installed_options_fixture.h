// VORMEX_D loaded from a temporary driver directory, with a device model and
// its device option rows built by the shared builders from a compiled
// fixture or the sample model, and a DevOption block whose choices each test sets by keyword.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include <plat/win.h>
#include <vx/bound_export.h>
#include <vx/device_model.h>
#include <vx/devoption.h>

#include <vx/device_lists.h>

#include "dproc_test_support.h"

class InstalledOptions : public ::testing::Test {
 protected:
  // Loads VORMEX_D and builds the model and rows of `source`.
  void Load(const std::string& source) {
    dir_.Add(dproctest::Dist("VORMEX_D.DLL"));
    module_ = LoadLibraryW(dir_.Wide("VORMEX_D.DLL").c_str());
    ASSERT_NE(module_, nullptr);
    Build(source);
  }
  // Builds the model and rows of `source` in place of the current ones.
  void Build(const std::string& source) {
    Release();
    file_ = std::make_unique<dproctest::Fixture>(source);
    BuildFrom(file_->get());
  }
  // Builds the model and rows of the sample model, build/dist/VORMEX_D.VPD.
  void BuildSample() {
    Release();
    const std::u16string path = plat::PlatformPath(dproctest::Dist("VORMEX_D.VPD"));
    VpdFile* file = VpdOpen(path.c_str());
    ASSERT_NE(file, nullptr);
    BuildFrom(file);
    VpdClose(file);
  }
  void TearDown() override {
    Release();
    if (module_ != nullptr) FreeLibrary(module_);
  }

  DeviceModel* model() { return ModuleDeviceModel(); }
  vx::DeviceOptionRow* rows() { return rows_; }
  DevOption* block() { return &block_; }
  // The folder's VORMEX_D, whose exports the tests bind.
  HMODULE device() const { return module_; }

  // Sets the choice of row `option` to the row keyed `choice`.
  void Choose(const char* option, const char* choice) {
    for (DWORD i = 0; rows_[i].szKeyword[0] != 0; ++i) {
      if (std::strcmp(rows_[i].szKeyword, option) != 0) continue;
      for (DWORD j = 0; rows_[i].pValues[j].head.szKeyword[0] != 0; ++j) {
        if (std::strcmp(rows_[i].pValues[j].head.szKeyword, choice) == 0) {
          block_.Option[i] = j;
          return;
        }
      }
    }
    ADD_FAILURE() << option << " has no choice " << choice;
  }
  // Stores `index` as the choice of row `option`, whatever the row holds.
  void StoreIndex(const char* option, DWORD index) {
    for (DWORD i = 0; rows_[i].szKeyword[0] != 0; ++i) {
      if (std::strcmp(rows_[i].szKeyword, option) == 0) block_.Option[i] = index;
    }
  }

 private:
  void BuildFrom(VpdFile* file) {
    ModuleDeviceModel() = BuildDeviceModel(file);
    ASSERT_NE(ModuleDeviceModel(), nullptr);
    block_ = DevOption{};
    rows_ = vx::BuildDeviceOptionList(file, ModuleDeviceModel(), &block_);
    ASSERT_NE(rows_, nullptr);
  }
  void Release() {
    if (rows_ != nullptr) vx::FreeDeviceOptionList(rows_);
    rows_ = nullptr;
    FreeDeviceModel();
    file_.reset();
  }

  dproctest::DriverDir dir_;
  HMODULE module_ = nullptr;
  std::unique_ptr<dproctest::Fixture> file_;
  vx::DeviceOptionRow* rows_ = nullptr;
  DevOption block_{};
};
