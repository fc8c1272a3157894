// Steps of the printer interface whose work belongs to parts of the module
// that are not built yet. Each is called at its place and does only what is
// written here; the code that builds such a part fills in its step.
#pragma once

#include <plat/winddiui.h>
#include <vx/sheet_state.h>

namespace vx::duicore::pending {

// ---- Property sheets
// The device option acquisition when a sheet opens with automatic
// acquisition: the acquisition block stays zero and nothing changed.
void AcquireOnSheetOpen(SheetState* state, BOOL* options_changed, BOOL* trays_changed);
// The printer sheet's refresh of the device passphrase: nothing yet.
void RefreshDevicePassphrase(SheetState* state);
// The printer has a DEVMODE of this driver: TRUE, nothing is stored.
BOOL EnsurePrinterDevMode(HANDLE printer, LPCWSTR printer_name);
// The printer's first-time set-up has run: TRUE, so no set-up runs yet.
BOOL IsPrinterInitialized(HANDLE printer);
void InitializePrinterSettings(HANDLE printer, LPCWSTR printer_name);
void SetPrinterInitialized(HANDLE printer);

// Start of document, steps 4 to 7. The stored credentials, the
// authentication before printing, the device passphrase and the job's
// authentication values are not handed over yet; no job is refused
// (AuthenticateAndSendDevMode answers 1: print).
void SendStoredCredentials(HANDLE printer, HDC dc);
LONG AuthenticateAndSendDevMode(HANDLE printer, HDC dc);
void SendDevicePassphrase(HANDLE printer, HDC dc);
void SaveJobUserAuth(HANDLE printer, HDC dc);

}  // namespace vx::duicore::pending
