// The document and printer property sheets of VORMEX_C on the common property
// sheet: the sheet state every page reaches through its lParam, the page
// table, the providers' reasons and the thunks that hand each page message
// to VORMEX_U's page procedure, looked up by name on every message.
#pragma once

#include <plat/compstui.h>
#include <plat/winddiui.h>
#include <vx/sheet_state.h>

namespace vx::duicore {

// A new state for a document request or a printer request (one of the two),
// or null. It lives in a private heap of its own; DestroySheetState frees both.
SheetState* CreateSheetState(const DOCUMENTPROPERTYHEADER* document, const DEVICEPROPERTYHEADER* device);
void DestroySheetState(SheetState* state);
// Both self pointers hold the state's address and its size is right.
bool IsValidSheetState(const SheetState* state);

// The pages of the sheet mode with their thunks and help flag, then their
// titles; the count is clamped to SHEET_MAX_PAGES.
void SetupPageTable(SheetState* state, LPCWSTR printer_name, LONG mode);
// Each entry's tab title from VORMEX_U's SetDispStringSingle (at most 47
// units); an unknown template, or no VORMEX_U, gives an empty title.
void SetPageTitles(SheetPageEntry* entries, LONG count);

// The body of every page thunk: the page procedure `export_name` of VORMEX_U,
// looked up now, gets the message; without it the page answers 1.
INT_PTR ForwardPageMessage(HWND page, UINT message, WPARAM wparam, LPARAM lparam, LPCSTR export_name);
// The thunk of a page procedure export, or null for a name without one.
DLGPROC PageThunk(LPCSTR export_name);

// CommonPropertySheetUIW of "compstui.dll", loaded for the call: its answer,
// or ERR_CPSUI_GETLASTERROR without the library or export.
LONG RunCommonPropertySheet(HWND window, PFNPROPSHEETUI provider, LPARAM parameter, LPDWORD result);

LONG DocumentSheetProvider(PROPSHEETUI_INFO* info, LPARAM parameter);
LONG DevicePropertySheets(PROPSHEETUI_INFO* info, LPARAM parameter);
BOOL ShowPrinterProperties(HWND window, HANDLE printer);

}  // namespace vx::duicore
