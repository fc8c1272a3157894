// Steps of the printer interface whose work belongs to parts of the module
// that are not built yet. Each is called at its place and does only what is
// written here; the code that builds such a part fills in its step.
#pragma once

#include <plat/winddiui.h>
#include <vx/devmode_ext.h>
#include <vx/sheet_state.h>

namespace vx::duicore::pending {

// ---- Property sheets
// The device option acquisition when a sheet opens with automatic
// acquisition: the acquisition block stays zero and nothing changed.
void AcquireOnSheetOpen(SheetState* state, BOOL* options_changed, BOOL* trays_changed);
// The printer sheet's refresh of the device passphrase: nothing yet.
void RefreshDevicePassphrase(SheetState* state);

// ---- First-time printer set-up
// The device's options and tray media and its passphrase, refreshed into the
// new printer's record: nothing yet, the record keeps its defaults.
void RefreshFromDeviceOnInit(HANDLE printer, LPCWSTR printer_name, DriverDevModeCopy* record);

// Start of document, steps 4 to 7. The stored credentials, the
// authentication before printing, the device passphrase and the job's
// authentication values are not handed over yet; no job is refused
// (AuthenticateAndSendDevMode answers 1: print).
void SendStoredCredentials(HANDLE printer, HDC dc);
LONG AuthenticateAndSendDevMode(HANDLE printer, HDC dc);
void SendDevicePassphrase(HANDLE printer, HDC dc);
void SaveJobUserAuth(HANDLE printer, HDC dc);

}  // namespace vx::duicore::pending
