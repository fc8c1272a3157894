// Binding the 26 device-dependent procedures of VORMEX_D by name.
#include <plat/kernel.h>
#include <vx/vpd_version.h>

#include <dproc/device_procedures.h>

namespace vx::dproc {

// Loads the device library once, keeps the address of each named export in a shared table, and
// passes dialog messages to one of them. A name's position here is its slot in the table, so the
// order must agree with the index constants, such as kDDProc_DlgProc, by which callers pick an
// entry.
const LPCSTR kDeviceProcedureNames[kDeviceProcedureCount] = {
    "DrawPrinterView",
    "MIB_IsAccessOK",
    "MIB_IsModelOK",
    "MIB_OptionRequest",
    "MIB_MrkSupRequest",
    "MIB_OverlayRequest",
    "MIB_FreeOverlayInfo",
    "MIB_ProfileRequest",
    "MIB_FreeProfileInfo",
    "GET_MrkSupItemList",
    "DrawLogoImage",
    "DrawLogoVersionTab",
    "DDProc_DeviceCapabilities",
    "DDProc_DlgProc",
    "DDProc_FeatureNameItemTable",
    "DDProc_FeatureNameValuePtr",
    "DDProc_GetPrinterIPAddress",
    "DDProc_OptionRequest",
    "DDProc_InputTrayStatus",
    "DDProc_IsEnableBdcLib",
    "DDProc_IsCommunicateDevice",
    "DDProc_GetPrinterStatus_USB",
    "DDProc_DeletePrinterStatus_USB",
    "DDProc_IsSupportModel_USB",
    "DDProc_OptionRequest_USB",
    "DDProc_InputTrayStatus_USB",
};

DeviceProcedureTable& DeviceProcedures() {
  static DeviceProcedureTable table;
  return table;
}

void BindDeviceProcedures(HINSTANCE instance) {
  DeviceProcedureTable& table = DeviceProcedures();
  if (table.hModule != nullptr) return;
  WCHAR path[MAX_PATH];
  if (!VpdDataFilePath(instance, u"VORMEX_D.DLL", path, MAX_PATH)) return;
  const HMODULE library = LoadLibraryW(path);
  if (library == nullptr) return;
  // A missing export leaves a null entry, which callers must test. The module handle is stored
  // after the loop and marks the table as bound; after a failed load it stays null, so a later
  // call tries again.
  for (DWORD i = 0; i < kDeviceProcedureCount; ++i) table.entries[i] = GetProcAddress(library, kDeviceProcedureNames[i]);
  table.hModule = library;
}

void UnbindDeviceProcedures() {
  DeviceProcedureTable& table = DeviceProcedures();
  if (table.hModule == nullptr) return;
  FreeLibrary(table.hModule);
  // Clears the addresses that pointed into the released library and lets a later bind start
  // afresh.
  table = DeviceProcedureTable{};
}

bool DeviceDialogHook(DWORD id, HWND window, UINT message, WPARAM wparam, LPARAM lparam, INT_PTR* result) {
  using DlgHookFn = LONG_PTR (*)(DWORD, HWND, UINT, WPARAM, LPARAM, LONG*);
  const auto hook = DeviceEntry<DlgHookFn>(kDDProc_DlgProc);
  if (hook == nullptr) return false;
  LONG handled = 0;
  const LONG_PTR answer = hook(id, window, message, wparam, lparam, &handled);
  // The hook's answer counts only if it set `handled`; otherwise *result stays untouched and the
  // caller goes on with its own processing.
  if (handled == 0) return false;
  *result = answer;
  return true;
}

}  // namespace vx::dproc
