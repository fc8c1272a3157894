// Exports of VORMEX_D's device questions: over the network (see
// ddproc/device_queries.h) and through the local-port status job.
#include <vx/export.h>

#include <ddproc/device_queries.h>
#include <ddproc/local_status.h>

using namespace vx::ddproc;

VX_EXPORT BOOL MIB_IsAccessOK(LPCSTR host) { return IsAccessOK(host); }
VX_EXPORT BOOL MIB_IsModelOK(LPCSTR host) { return IsModelOK(host); }
VX_EXPORT BOOL DDProc_IsCommunicateDevice(LPCSTR host, INT* model_ok) { return IsCommunicateDevice(host, model_ok); }

// One entry point, two names.
VX_EXPORT BOOL MIB_OptionRequest(LPCSTR host, DWORD count, OptionQueryItem* items) {
  return OptionRequest(host, count, items);
}
// The alias names its target by linker symbol, and that symbol must be defined in this same source
// file. Both names are one function, so a change to the one above changes both.
extern "C" __attribute__((visibility("default"), alias("MIB_OptionRequest"))) BOOL
DDProc_OptionRequest(LPCSTR host, DWORD count, OptionQueryItem* items);

// Points at a constant table inside the module; the caller must not free it.
VX_EXPORT const SnmpOptionTableInfo* MIB_OptionReqInfo() { return &SnmpOptionTable(); }

VX_EXPORT BOOL MIB_MrkSupRequest(LPCSTR host, DWORD count, SupplyQueryItem* items) {
  return MrkSupRequest(host, count, items);
}
// No count goes with the pointer; the kSupplyTableEnd row marks where to stop.
VX_EXPORT const MarkerSupplyRow* GET_MrkSupItemList() { return MarkerSupplyTable(); }

// The caller owns the returned block, one piece of local memory, and nullptr means that the
// request failed.
VX_EXPORT OverlayInfoList* MIB_OverlayRequest(LPCSTR host, INT kind) { return OverlayRequest(host, kind); }
VX_EXPORT ProfileInfoList* MIB_ProfileRequest(LPCSTR host) { return ProfileRequest(host); }

// ---- The local-port status (see ddproc/local_status.h) ---------------------
VX_EXPORT PrinterStatusBlock* DDProc_GetPrinterStatus_USB(HANDLE printer) { return GetPrinterStatus(printer); }
// Counterpart of DDProc_GetPrinterStatus_USB: the questions below work on the block it returned,
// so delete the block only after the last of them.
VX_EXPORT void DDProc_DeletePrinterStatus_USB(PrinterStatusBlock* block) { DeletePrinterStatus(block); }
// The printer handle is not used; having a status block at all is what counts as support.
VX_EXPORT BOOL DDProc_IsSupportModel_USB(HANDLE, const PrinterStatusBlock* block) { return block != nullptr; }
VX_EXPORT BOOL DDProc_OptionRequest_USB(HANDLE, const PrinterStatusBlock* block, DWORD count,
                                        OptionQueryItem* items) {
  return QueryOptionsFromStatus(block, count, items);
}
VX_EXPORT BOOL DDProc_InputTrayStatus_USB(HANDLE, const PrinterStatusBlock* block, DWORD count,
                                          TrayStatusRecord* records) {
  return QueryTraysFromStatus(block, count, records);
}
VX_EXPORT BOOL DDProc_InputTrayStatus(LPCSTR host, DWORD count, TrayStatusRecord* records) {
  return InputTrayStatus(host, count, records);
}
