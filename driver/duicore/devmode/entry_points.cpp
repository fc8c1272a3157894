// DrvConvertDevMode, DrvDocumentProperties and DrvDeviceCapabilities.
#include <memory>
#include <new>

#include <plat/kernel.h>
#include <plat/registry.h>
#include <vx/oemdev.h>

#include <duicore/devmode.h>
#include <duicore/entry_points.h>
#include <duicore/module.h>

#include <duicore/sheets.h>
#include "ui_procedures.h"

namespace vx::duicore {
namespace {

// Both the smallest buffer ConvertDevMode accepts and the size it and the document-properties
// calls report, so a caller that allocates what it was told always passes the check.
constexpr LONG kDevModeSize = DRIVER_DEVMODE_SIZE;

// Once the first preset has been applied, later resets no longer start from it.
void ClearFirstPresetMarker(LPCWSTR printer_name) {
  // Writing printer data needs administer access. For a user without it the open fails, and the
  // marker stays as it was with no error raised.
  PRINTER_DEFAULTSW access{nullptr, nullptr, PRINTER_ACCESS_ADMINISTER};
  HANDLE printer = nullptr;
  if (!OpenPrinterW(const_cast<LPWSTR>(printer_name), &printer, &access)) return;
  DWORD type = 0, needed = 0;
  // A null buffer of size 0 makes the spooler answer ERROR_MORE_DATA with the stored size. Only a
  // value exactly as long as an OEMDEV counts as a preset, so the single byte written below fails
  // this test next time and the write is not repeated.
  if (GetPrinterDataW(printer, u"EasySetFirstOEMDev", &type, nullptr, 0, &needed) == ERROR_MORE_DATA &&
      needed == sizeof(OEMDEV)) {
    BYTE zero = 0;
    SetPrinterDataW(printer, u"EasySetFirstOEMDev", REG_BINARY, &zero, 1);
  }
  ClosePrinter(printer);
}

// A value that is missing, longer than a DWORD or zero counts as not applied.
bool PresetApplied(HANDLE printer) {
  DWORD type = 0, value = 0, needed = 0;
  return GetPrinterDataW(printer, u"SetEasySetPreset", &type, reinterpret_cast<LPBYTE>(&value), sizeof value,
                         &needed) == ERROR_SUCCESS &&
         value != 0;
}

BOOL DriverDefault(LPCWSTR printer_name, DEVMODEW* output, LONG* needed) {
  if (needed == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Doubles as the size query: a null or short buffer fails, but leaves the required size in
  // needed for a second call.
  if (*needed < kDevModeSize || output == nullptr) {
    *needed = kDevModeSize;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  HANDLE printer = nullptr;
  if (!OpenPrinterW(const_cast<LPWSTR>(printer_name), &printer, nullptr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Must come before the merge, which reads the printer's stored settings afresh and so sees
  // whatever this step has stored there.
  if (!PresetApplied(printer)) ui::SetEasySetPreset(printer_name);
  // Without an input or kMergeInput the result is the printer's own normalised settings, or the
  // reset defaults when it has no acceptable stored DEVMODE.
  const BOOL merged = GetMergedDevMode(output, nullptr, printer, printer_name, kMergeCopyOut, kCallerDriverDefault);
  ClosePrinter(printer);
  if (!merged) {
    // GetMergedDevMode returns FALSE only when its working record cannot be allocated, hence this
    // error code.
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  // Reached only after a successful merge, so a failed call leaves the marker for the next one.
  ClearFirstPresetMarker(printer_name);
  *needed = kDevModeSize;
  return TRUE;
}

BOOL Convert(LPCWSTR printer_name, DEVMODEW* input, DEVMODEW* output, LONG* needed) {
  if (input == nullptr || output == nullptr || needed == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (*needed < kDevModeSize) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  HANDLE printer = nullptr;
  if (!OpenPrinterW(const_cast<LPWSTR>(printer_name), &printer, nullptr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The merge builds its result in a separate record and writes output last, so input and output
  // may be the same buffer.
  const BOOL merged =
      GetMergedDevMode(output, input, printer, printer_name, kMergeInput | kMergeCopyOut, kCallerConvert);
  ClosePrinter(printer);
  if (!merged) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  *needed = kDevModeSize;
  return TRUE;
}

// The provider's result, -1 when the sheet could not be shown at all.
LONG ShowDocumentSheet(HWND window, DOCUMENTPROPERTYHEADER* header) {
  DWORD result = DWORD(-1);
  RunCommonPropertySheet(window, DocumentPropertySheets, reinterpret_cast<LPARAM>(header), &result);
  return LONG(result);
}

}  // namespace

// Modes are compared whole, not as bits; CDM_CONVERT351 and other values end in
// ERROR_INVALID_PARAMETER.
BOOL ConvertDevMode(LPCWSTR printer_name, DEVMODEW* input, DEVMODEW* output, LONG* needed, DWORD mode) {
  if (mode == CDM_CONVERT) return Convert(printer_name, input, output, needed);
  if (mode == CDM_DRIVER_DEFAULT) return DriverDefault(printer_name, output, needed);
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}

LONG CommonDocumentProperties(HWND window, HANDLE printer, LPWSTR device, DEVMODEW* output, DEVMODEW* input,
                              DWORD mode) {
  // The size query comes before the pointer checks because such a caller has no buffers yet.
  if (mode == 0) return kDevModeSize;
  if (((mode & DM_COPY) != 0 && output == nullptr) || ((mode & DM_IN_BUFFER) != 0 && input == nullptr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  DOCUMENTPROPERTYHEADER header{};
  header.cbSize = sizeof header;
  header.hPrinter = printer;
  header.pszPrinterName = device;
  header.pdmIn = input;
  header.pdmOut = output;
  header.fMode = mode;
  // With DM_COPY alone the merge runs directly and gives 1; with DM_COPY and DM_PROMPT the sheet
  // runs and its result is returned.
  if ((mode & DM_PROMPT) != 0) return ShowDocumentSheet(window, &header);
  return DocumentPropertySheets(nullptr, reinterpret_cast<LPARAM>(&header));
}

// Serves two callers: a non-null info means the property sheet host is asking for pages, a null
// one that parameter is a header to process without any window.
LONG DocumentPropertySheets(PROPSHEETUI_INFO* info, LPARAM parameter) {
  if (info != nullptr) return DocumentSheetProvider(info, parameter);
  auto* header = reinterpret_cast<DOCUMENTPROPERTYHEADER*>(parameter);
  if (header == nullptr) return -1;
  header->cbOut = kDevModeSize;
  // Without an output buffer there is nothing to merge into, so the size is returned instead of 1.
  if (header->fMode == 0 || header->pdmOut == nullptr) return kDevModeSize;
  if ((header->fMode & (DM_UPDATE | DM_COPY)) != 0 &&
      !GetMergedDevMode(header->pdmOut, header->pdmIn, header->hPrinter, header->pszPrinterName,
                        kMergeInput | kMergeCopyOut, kCallerDocumentProperties))
    return -1;
  return 1;
}

DWORD DeviceCapabilities(HANDLE printer, LPWSTR device, WORD capability, PVOID output, DEVMODEW* devmode) {
  // kMergeWholeRecord copies a full DriverDevModeCopy, so the target must be that type and not a
  // bare DEVMODE. The capability procedure needs the DevDMode part that only this flag delivers.
  std::unique_ptr<DriverDevModeCopy> record(new (std::nothrow) DriverDevModeCopy{});
  if (!record) return DWORD(-1);
  if (!GetMergedDevMode(record.get(), devmode, printer, device, kMergeInput | kMergeWholeRecord, kCallerDeviceCaps))
    return DWORD(-1);
  return DWORD(ui::DeviceCapabilities(record.get(), printer, capability, output));
}

LONG UdcResetSelfDMode(DriverDevModeCopy* record, HANDLE printer, LPCWSTR printer_name) {
  if (record == nullptr) return 0;
  return ResetSelfDMode(record, printer, printer_name);
}

}  // namespace vx::duicore
