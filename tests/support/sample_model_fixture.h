// The sample model (build/dist/VORMEX_D.VPD) as the module's model for the
// length of a test. Suites derive from it and add the records they fill.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include <plat/kernel.h>
#include <vx/device_model.h>
#include <vx/vpd_file.h>

class SampleModelFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::u16string path = plat::PlatformPath(std::filesystem::path(VX_DIST_DIR) / "VORMEX_D.VPD");
    VpdFile* file = VpdOpen(path.c_str());
    ASSERT_NE(file, nullptr);
    ModuleDeviceModel() = BuildDeviceModel(file);
    VpdClose(file);
    ASSERT_NE(model(), nullptr);
  }
  void TearDown() override { FreeDeviceModel(); }

  static DeviceModel* model() { return ModuleDeviceModel(); }
};
