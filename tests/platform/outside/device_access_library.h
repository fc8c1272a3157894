// build/dist's VORMEX_O loaded through the platform, its exports bound by
// name, and the root settings that send its loopback calls to a test's peer.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <plat/device_access.h>
#include <plat/kernel.h>
#include <plat/store.h>

#include "device_service.h"

namespace outside_test {

struct DeviceAccessLibrary {
  DeviceAccessLibrary() {
    module = LoadLibraryW(plat::PlatformPath(std::filesystem::path(VX_DIST_DIR) / "VORMEX_O.DLL").c_str());
    if (module == nullptr) return;
    check = Bind<DLAPIConfigurationCheckFn>("DLAPIConfigurationCheck");
    init = Bind<DLAPIAccessInitFn>("DLAPIAccessInit");
    end = Bind<DLAPIAccessEndFn>("DLAPIAccessEnd");
    detail = Bind<DLAPIGetErrorDetailFn>("DLAPIGetErrorDetail");
    capability = Bind<DLAPIGetAuthCapabilityFn>("DLAPIGetAuthCapability");
    login = Bind<DLAPILoginFn>("DLAPILogin");
    logout = Bind<DLAPILogoutFn>("DLAPILogout");
    encryption = Bind<DLAPIGetPrinterEncryptionSettingFn>("DLAPIGetPrinterEncryptionSetting");
    permanent = Bind<DLAPIGetDevicePermanentSettingFn>("DLAPIGetDevicePermanentSetting");
    file_info = Bind<DLAPIGetFileInfoFn>("DLAPIGetFileInfo");
    middle_server = Bind<DLAPIGetMiddleServerSettingFn>("DLAPIGetMiddleServerSetting");
  }
  ~DeviceAccessLibrary() {
    if (module != nullptr) FreeLibrary(module);
  }
  template <typename Fn>
  Fn Bind(const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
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
