// The settings record the driver starts from on the sample model: the
// defaults built from build/dist's VORMEX_D.VPD as the settings core builds
// them at start-up (without a locale paper), read once per test program.
// Needs driver_shared.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <plat/kernel.h>
#include <vx/default_settings.h>
#include <vx/device_model.h>
#include <vx/vpd_file.h>

namespace vx_test {

inline const OEMDEV& SampleDefaultOemDev() {
  static const std::unique_ptr<vx::DefaultSettings> built = [] {
    auto settings = std::make_unique<vx::DefaultSettings>();
    vx::FillBuiltInOemDev(&settings->oemdev);
    const std::u16string path = plat::PlatformPath(std::filesystem::path(VX_DIST_DIR) / "VORMEX_D.VPD");
    VpdFile* file = VpdOpen(path.c_str());
    DeviceModel* model = file != nullptr ? BuildDeviceModel(file) : nullptr;
    if (model != nullptr) vx::BuildDefaultOEMDEV(file, model, TRUE, nullptr, settings.get());
    else ADD_FAILURE() << "the sample model cannot be read";
    FreeDeviceModel(model);
    if (file != nullptr) VpdClose(file);
    return settings;
  }();
  return built->oemdev;
}

}  // namespace vx_test
