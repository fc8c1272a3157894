// The page context: the PROPSHEETPAGEW that every property page and
// sub-dialog keeps in its DWLP_USER slot. Its lParam points to the host
// record: the printer interface's sheet state (first byte 0) or the
// option-item host of an OEM plug-in (first byte non-zero). Pages reach their
// settings only through these accessors, so no page knows where the host
// keeps them. Every accessor answers null (the printer handle accessor
// INVALID_HANDLE_VALUE, the flags 0) for a missing context or host.
#pragma once

#include <plat/prsht.h>
#include <vx/devoption.h>
#include <vx/oemdev.h>
#include <vx/sheet_state.h>

namespace vx {

using PageContext = PROPSHEETPAGEW;

// The page context a page keeps in DWLP_USER. Without one: a shared default
// context, zeroed at every call, whose host is a zeroed sheet state (no
// printer, no settings, no permission), so callers never get null.
PageContext* GetPageContext(HWND dialog);
// The printer interface's sheet state behind the page, or null under any
// other host form.
SheetState* GetSheetState(const PageContext* page);
// TRUE when the page lives in the printer interface's property sheet.
BOOL IsSheetStateHost(const PageContext* page);

OEMDEV* GetPageSettings(const PageContext* page);
HANDLE GetPageHPrinter(const PageContext* page);
DEVMODEW* GetPageDevMode(const PageContext* page);
DevOption* GetPageDevOption(const PageContext* page);
PageWork* GetPageWork(const PageContext* page);
OEMDEV* GetPageSettingsBackup(const PageContext* page);
OEMDEV* GetPageSettingsSnapshot(const PageContext* page);
BYTE* GetAcquiredDeviceInfo(const PageContext* page);
LONG* GetPageHostOption(const PageContext* page);
DWORD GetPageHostFlags(const PageContext* page);
BOOL HasChangePermission(const PageContext* page);
BOOL HasDevicePermission(const PageContext* page);
BOOL IsDocumentPropertiesSheet(const PageContext* page);
// A non-zero flag also copies the live record into the snapshot, so that the
// previews keep showing the committed settings while a sub-dialog edits.
void SetSubDialogActive(const PageContext* page, LONG active);
BOOL IsSubDialogActive(const PageContext* page);
// The default settings of the sheet, refilled at every call: the printer's
// "DefaultOEMDEV" when it is the module's, else the module defaults with the
// locale's paper and, for a "... Mono" driver, grey printing.
OEMDEV* GetDefaultSettings(const PageContext* page);

}  // namespace vx
