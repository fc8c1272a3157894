// build/dist's VORMEX_O loaded through the platform, its exports bound by
// name, and the root settings that send its loopback calls to a test's peer.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <plat/device_access.h>
#include <plat/kernel.h>
#include <plat/store.h>
#include <vx/bound_export.h>

#include "device_service.h"

namespace outside_test {

struct DeviceAccessLibrary {
  DeviceAccessLibrary() {
    module = LoadLibraryW(plat::PlatformPath(std::filesystem::path(VX_DIST_DIR) / "VORMEX_O.DLL").c_str());
    if (module == nullptr) return;
    check = vx::BoundExport<DLAPIConfigurationCheckFn>(module, "DLAPIConfigurationCheck");
    init = vx::BoundExport<DLAPIAccessInitFn>(module, "DLAPIAccessInit");
    end = vx::BoundExport<DLAPIAccessEndFn>(module, "DLAPIAccessEnd");
    detail = vx::BoundExport<DLAPIGetErrorDetailFn>(module, "DLAPIGetErrorDetail");
    capability = vx::BoundExport<DLAPIGetAuthCapabilityFn>(module, "DLAPIGetAuthCapability");
    login = vx::BoundExport<DLAPILoginFn>(module, "DLAPILogin");
    logout = vx::BoundExport<DLAPILogoutFn>(module, "DLAPILogout");
    encryption = vx::BoundExport<DLAPIGetPrinterEncryptionSettingFn>(module, "DLAPIGetPrinterEncryptionSetting");
    permanent = vx::BoundExport<DLAPIGetDevicePermanentSettingFn>(module, "DLAPIGetDevicePermanentSetting");
    file_info = vx::BoundExport<DLAPIGetFileInfoFn>(module, "DLAPIGetFileInfo");
    middle_server = vx::BoundExport<DLAPIGetMiddleServerSettingFn>(module, "DLAPIGetMiddleServerSetting");
  }
  ~DeviceAccessLibrary() {
    if (module != nullptr) FreeLibrary(module);
  }
  bool ready() const { return module != nullptr && check && init && middle_server; }

  HMODULE module = nullptr;
  DLAPIConfigurationCheckFn check = nullptr;
  DLAPIAccessInitFn init = nullptr;
  DLAPIAccessEndFn end = nullptr;
  DLAPIGetErrorDetailFn detail = nullptr;
  DLAPIGetAuthCapabilityFn capability = nullptr;
  DLAPILoginFn login = nullptr;
  DLAPILogoutFn logout = nullptr;
  DLAPIGetPrinterEncryptionSettingFn encryption = nullptr;
  DLAPIGetDevicePermanentSettingFn permanent = nullptr;
  DLAPIGetFileInfoFn file_info = nullptr;
  DLAPIGetMiddleServerSettingFn middle_server = nullptr;
};

// Loopback calls go to `port`, trusting the CA certificates of `trust`.
inline void SendLoopbackTo(std::uint16_t port, const std::filesystem::path& trust) {
  ASSERT_TRUE(plat::store::SetRootSetting(kDeviceAccessPortSetting, std::to_string(port)));
  ASSERT_TRUE(plat::store::SetRootSetting(kDeviceAccessTrustSetting, trust.string()));
}

}  // namespace outside_test
