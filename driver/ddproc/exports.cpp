// Exports of VORMEX_D for the other modules of the driver. The exports of
// the SNMP queries, the local-port status, the capabilities, the printer
// picture and the dialog hook come with their parts; callers bind by name and
// live without the ones that are missing.
#include <plat/memory.h>
#include <vx/export.h>
#include <vx/oemdev.h>

#include <ddproc/device_caps.h>
#include <ddproc/dialog_hook.h>
#include <ddproc/printer_address.h>
#include <ddproc/printer_view.h>
#include <ddproc/query_info.h>

// Network queries of the device are allowed.
VX_EXPORT BOOL DDProc_IsEnableBdcLib() { return TRUE; }

// This model has no device-dependent choice table and no device-dependent
// settings field: the settings core uses its own for every feature. One entry
// point under two names.
VX_EXPORT void* DDProc_FeatureNameItemTable(...) { return nullptr; }
extern "C" __attribute__((visibility("default"), alias("DDProc_FeatureNameItemTable"))) void*
DDProc_FeatureNameValuePtr(...);

// MIB_FreeOverlayInfo and its second name MIB_FreeProfileInfo, the release of
// query blocks and of the built-in SNMP client's memory, are in
// snmp/snmp_memory.cpp.

// The module's constant query data; no module of the driver binds these.
VX_EXPORT const vx::ddproc::ModelCheckList* MIB_ModelCheckInfo() { return &vx::ddproc::kModelCheckList; }
VX_EXPORT LPCSTR MIB_MrkSupReqInfo() { return vx::ddproc::kSupplyCapacityOid; }
VX_EXPORT LPCSTR MIB_OvlReqInfo() { return vx::ddproc::kOverlayNameOid; }
VX_EXPORT LPCSTR MIB_CMProfReqInfo() { return vx::ddproc::kProfileTextOid; }

// The device's network address for the printer `printer` (see ddproc/printer_address.h).
VX_EXPORT BOOL DDProc_GetPrinterIPAddress(LPCWSTR printer, const DevOption* block, LPSTR out, DWORD capacity,
                                          DWORD* needed) {
  return vx::ddproc::GetPrinterIPAddress(printer, block, out, capacity, needed);
}

// The dialog hook (see ddproc/dialog_hook.h).
VX_EXPORT LONG_PTR DDProc_DlgProc(DWORD template_id, HWND dialog, UINT message, WPARAM wparam, LPARAM lparam,
                                  LONG* handled) {
  return vx::ddproc::DDProc_DispatchDialog(template_id, dialog, message, wparam, lparam, handled);
}

// The capabilities that depend on installed options (see ddproc/device_caps.h).
VX_EXPORT BOOL DDProc_DeviceCapabilities(DeviceModel* model, vx::ddproc::DeviceOptionRow* rows, OEMDEV*,
                                         DevOption* block, WORD capability, PVOID output, LONG* result) {
  return vx::ddproc::DDProc_DeviceCapsFromOptions(model, rows, block, capability, output, result);
}

// The printer picture and the logos (see ddproc/printer_view.h).
VX_EXPORT int DrawPrinterView(HDC dc, const RECT* rect, const PrinterViewRequest* request) {
  return vx::ddproc::DrawPrinterView(dc, rect, request);
}
VX_EXPORT int DrawLogoImage(HDC dc, HWND page, const RECT*, int page_kind) {
  return vx::ddproc::Logo_DrawPageLogo(dc, page, page_kind);
}
VX_EXPORT int DrawLogoVersionTab(HDC dc, HWND, int x, int y) { return vx::ddproc::Logo_DrawVersionLogo(dc, x, y); }
