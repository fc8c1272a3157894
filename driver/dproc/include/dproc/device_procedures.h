// The device-dependent procedures of VORMEX_D that VORMEX_U binds by name when
// it starts. Every entry may be missing; its users test it first and then
// behave as if the device-dependent part had nothing to add.
#pragma once

#include <plat/types.h>
#include <vx/bound_export.h>

namespace vx::dproc {

enum DeviceProcedure : DWORD {
  kDrawPrinterView,
  kMIB_IsAccessOK,
  kMIB_IsModelOK,
  kMIB_OptionRequest,
  kMIB_MrkSupRequest,
  kMIB_OverlayRequest,
  kMIB_FreeOverlayInfo,
  kMIB_ProfileRequest,
  kMIB_FreeProfileInfo,
  kGET_MrkSupItemList,
  kDrawLogoImage,
  kDrawLogoVersionTab,
  kDDProc_DeviceCapabilities,
  kDDProc_DlgProc,
  kDDProc_FeatureNameItemTable,
  kDDProc_FeatureNameValuePtr,
  kDDProc_GetPrinterIPAddress,
  kDDProc_OptionRequest,
  kDDProc_InputTrayStatus,
  kDDProc_IsEnableBdcLib,
  kDDProc_IsCommunicateDevice,
  kDDProc_GetPrinterStatus_USB,
  kDDProc_DeletePrinterStatus_USB,
  kDDProc_IsSupportModel_USB,
  kDDProc_OptionRequest_USB,
  kDDProc_InputTrayStatus_USB,
  kDeviceProcedureCount
};

// Export names, in the order of the table (and of the look-ups).
extern const LPCSTR kDeviceProcedureNames[kDeviceProcedureCount];

struct DeviceProcedureTable {
  HMODULE hModule = nullptr;  // VORMEX_D, or null when it could not be loaded
  FARPROC entries[kDeviceProcedureCount] = {};
};

// The module's table.
DeviceProcedureTable& DeviceProcedures();
// Loads VORMEX_D.DLL beside `instance` and looks up every export; does nothing
// when already bound, and leaves everything empty when the library is absent.
void BindDeviceProcedures(HINSTANCE instance);
// Frees VORMEX_D when bound and clears the entries.
void UnbindDeviceProcedures();

// The entry `which` as the function type it has; nullptr when missing.
template <typename Fn>
Fn DeviceEntry(DeviceProcedure which) {
  return AsFunction<Fn>(DeviceProcedures().entries[which]);
}

// DDProc_DlgProc's view of a message to dialog or page `id`: true, with its
// answer in *result, when the device module handled it; false when it did
// not or has no hook, and the dialog goes on as its own.
bool DeviceDialogHook(DWORD id, HWND window, UINT message, WPARAM wparam, LPARAM lparam, INT_PTR* result);

}  // namespace vx::dproc
