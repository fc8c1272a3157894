// The DEVMODE entry points of VORMEX_C, as the spooler, the print dialogs and
// the renderer call them (exports.cpp exports them under their own names).
#pragma once

#include <plat/winddiui.h>
#include <plat/oemui.h>
#include <plat/winspool.h>
#include <vx/devmode_ext.h>

namespace vx::duicore {

inline constexpr DWORD kAdvancedMode = DM_COPY | DM_PROMPT | DM_ADVANCED;

BOOL ConvertDevMode(LPCWSTR printer_name, DEVMODEW* input, DEVMODEW* output, LONG* needed, DWORD mode);
LONG CommonDocumentProperties(HWND window, HANDLE printer, LPWSTR device, DEVMODEW* output, DEVMODEW* input,
                              DWORD mode);
// The provider of the document property sheet; without sheet information it
// answers the request of `parameter` (a DOCUMENTPROPERTYHEADER) directly.
LONG DocumentPropertySheets(PROPSHEETUI_INFO* info, LPARAM parameter);
DWORD DeviceCapabilities(HANDLE printer, LPWSTR device, WORD capability, PVOID output, DEVMODEW* devmode);
LONG UdcResetSelfDMode(DriverDevModeCopy* record, HANDLE printer, LPCWSTR printer_name);

}  // namespace vx::duicore
