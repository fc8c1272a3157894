// VORMEX_U's binding of the real VORMEX_D: a bare stand-in plays VORMEX_U's
// instance beside VORMEX_D.DLL; exactly the exports VORMEX_D offers are bound.
#include <gtest/gtest.h>

#include <algorithm>

#include <plat/win.h>

#include <dproc/device_procedures.h>

#include "dproc_test_support.h"

namespace {

using namespace vx::dproc;

TEST(Binding, VormexUFindsExactlyThePresentExports) {
  dproctest::DriverDir dir;
  dir.AddStandins("settings_core");
  dir.Add(dproctest::Dist("VORMEX_D.DLL"));
  HMODULE instance = LoadLibraryW(dir.Wide("VORMEX_U.DLL").c_str());
  ASSERT_NE(instance, nullptr);
  BindDeviceProcedures(instance);
  const DeviceProcedureTable& table = DeviceProcedures();
  // Fatal on failure, because the loop below passes this module to GetProcAddress.
  ASSERT_NE(table.hModule, nullptr);
  // Expected exports by enum value. Order is irrelevant, since the loop searches the whole list
  // for every index.
  const DeviceProcedure present[] = {
      kMIB_FreeOverlayInfo,          kMIB_FreeProfileInfo,           kDDProc_FeatureNameItemTable,
      kDDProc_FeatureNameValuePtr,   kDDProc_GetPrinterIPAddress,    kDDProc_IsEnableBdcLib,
      kMIB_IsAccessOK,               kMIB_IsModelOK,                 kMIB_OptionRequest,
      kMIB_MrkSupRequest,            kMIB_OverlayRequest,            kMIB_ProfileRequest,
      kGET_MrkSupItemList,           kDDProc_OptionRequest,          kDDProc_InputTrayStatus,
      kDDProc_IsCommunicateDevice,   kDDProc_GetPrinterStatus_USB,   kDDProc_DeletePrinterStatus_USB,
      kDDProc_IsSupportModel_USB,    kDDProc_OptionRequest_USB,      kDDProc_InputTrayStatus_USB,    kDDProc_DlgProc,
      kDrawPrinterView,              kDrawLogoImage,                 kDrawLogoVersionTab,            kDDProc_DeviceCapabilities};
  // Walks the full table and not just the list, so an entry bound without being listed fails as
  // well as a listed one left null.
  for (DWORD i = 0; i < kDeviceProcedureCount; ++i) {
    const bool expected = std::find(std::begin(present), std::end(present), DeviceProcedure(i)) != std::end(present);
    EXPECT_EQ(table.entries[i] != nullptr, expected) << kDeviceProcedureNames[i];
    // Catches an entry bound to another export's address. For an absent name GetProcAddress gives
    // null, which must match the null entry.
    EXPECT_EQ(table.entries[i], GetProcAddress(table.hModule, kDeviceProcedureNames[i])) << kDeviceProcedureNames[i];
  }
  // Unbinds while the instance given to BindDeviceProcedures is still loaded.
  UnbindDeviceProcedures();
  FreeLibrary(instance);
}

}  // namespace
