// Exports of VORMEX_C for the spooler, the print dialogs and the renderer.
#include <plat/kernel.h>
#include <vx/export.h>

#include <duicore/document_events.h>
#include <duicore/entry_points.h>
#include <duicore/printer_setup.h>
#include <duicore/sheets.h>

using namespace vx::duicore;

// Gives the printer interface its exported names: most entries hand their arguments straight to
// the vx::duicore function that does the work and return its result unchanged. The two
// document-properties entries meet in CommonDocumentProperties and differ only in where the mode
// comes from. The print queries and the colour profile query are answered here without forwarding.
// No state is kept at this level.
VX_EXPORT BOOL DrvConvertDevMode(LPWSTR printer_name, DEVMODEW* input, DEVMODEW* output, LONG* needed,
                                 DWORD mode) {
  return ConvertDevMode(printer_name, input, output, needed, mode);
}

VX_EXPORT LONG DrvDocumentProperties(HWND window, HANDLE printer, LPWSTR device, DEVMODEW* output,
                                     DEVMODEW* input, DWORD mode) {
  // Output comes before input here, the reverse of DrvConvertDevMode; both are DEVMODEW*, so
  // swapped arguments would still compile.
  return CommonDocumentProperties(window, printer, device, output, input, mode);
}

VX_EXPORT LONG DrvAdvancedDocumentProperties(HWND window, HANDLE printer, LPWSTR device, DEVMODEW* output,
                                             DEVMODEW* input) {
  // This entry receives no mode, so a fixed one asks for the dialog (DM_PROMPT), its advanced form
  // (DM_ADVANCED) and the result copied to output (DM_COPY).
  return CommonDocumentProperties(window, printer, device, output, input, kAdvancedMode);
}

VX_EXPORT LONG DrvDocumentPropertySheets(PROPSHEETUI_INFO* info, LPARAM parameter) {
  return DocumentPropertySheets(info, parameter);
}

VX_EXPORT LONG DrvDevicePropertySheets(PROPSHEETUI_INFO* info, LPARAM parameter) {
  return DevicePropertySheets(info, parameter);
}

VX_EXPORT BOOL PrinterProperties(HWND window, HANDLE printer) { return ShowPrinterProperties(window, printer); }

VX_EXPORT DWORD DrvDeviceCapabilities(HANDLE printer, LPWSTR device, WORD capability, PVOID output,
                                      DEVMODEW* devmode) {
  return DeviceCapabilities(printer, device, capability, output, devmode);
}

// Every DEVMODE is printable as it stands.
VX_EXPORT BOOL DevQueryPrint(HANDLE, DEVMODEW*, DWORD* resource_id) {
  // The id names a string telling why a job cannot print; 0 means there is none.
  if (resource_id != nullptr) *resource_id = 0;
  return TRUE;
}
VX_EXPORT BOOL DevQueryPrintEx(void*) { return TRUE; }

VX_EXPORT BOOL DrvQueryColorProfile(HANDLE, void*, ULONG, PVOID, ULONG*, ULONG*) {
  // Set before returning, so that GetLastError tells an unsupported query from a failed one; the
  // output arguments stay untouched.
  SetLastError(ERROR_NOT_SUPPORTED);
  return FALSE;
}

// The renderer's reset of its 12,072-byte record; it seals the record itself.
VX_EXPORT LONG _UdcResetSelfDMode(DriverDevModeCopy* record, HANDLE printer, LPCWSTR printer_name) {
  return UdcResetSelfDMode(record, printer, printer_name);
}

// The graphics host's document events.
VX_EXPORT int DrvDocumentEvent(HANDLE printer, HDC dc, int event, ULONG in_size, PVOID in, ULONG out_size,
                               PVOID out) {
  return DocumentEvent(printer, dc, event, in_size, in, out_size, out);
}

// The spooler's printer events and driver upgrade.
VX_EXPORT BOOL DrvPrinterEvent(LPWSTR printer_name, INT event, DWORD flags, LPARAM param) {
  // Event 3, PRINTER_EVENT_INITIALIZE, is the one that runs a printer's first-time set-up.
  return PrinterEvent(printer_name, event, flags, param);
}

VX_EXPORT BOOL DrvUpgradePrinter(DWORD level, LPBYTE info) { return UpgradePrinter(level, info); }
