// The sample model (build/dist/VORMEX_D.VPD) as the renderer's model for the
// length of a test, and a PDEV whose job settings the test fills.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include <plat/kernel.h>
#include <vx/device_model.h>
#include <vx/pdev.h>
#include <vx/vpd_file.h>

class SampleModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::u16string path = plat::PlatformPath(std::filesystem::path(VX_DIST_DIR) / "VORMEX_D.VPD");
    VpdFile* file = VpdOpen(path.c_str());
    ASSERT_NE(file, nullptr);
    ModuleDeviceModel() = BuildDeviceModel(file);
    VpdClose(file);
    ASSERT_NE(model(), nullptr);
    pdev_ = std::make_unique<PDEV>();
    std::memset(pdev_.get(), 0, sizeof(PDEV));
  }
  void TearDown() override { FreeDeviceModel(); }

  static DeviceModel* model() { return ModuleDeviceModel(); }
  OEMDEV& job() { return pdev_->DevMode.devmode.oem; }

  std::unique_ptr<PDEV> pdev_;
};
