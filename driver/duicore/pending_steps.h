// Steps of the printer interface whose work belongs to parts of the module
// that are not built yet. Each is called at its place and does only what is
// written here; the code that builds such a part fills in its step.
#pragma once

#include <plat/winddiui.h>
#include <vx/sheet_state.h>

namespace vx::duicore::pending {

// ---- Property sheets
// The printer has a DEVMODE of this driver: TRUE, nothing is stored.
BOOL EnsurePrinterDevMode(HANDLE printer, LPCWSTR printer_name);
// The printer's first-time set-up has run: TRUE, so no set-up runs yet.
BOOL IsPrinterInitialized(HANDLE printer);
void InitializePrinterSettings(HANDLE printer, LPCWSTR printer_name);
void SetPrinterInitialized(HANDLE printer);

// The end of a page: no watermark is drawn.
void DrawPageWatermark(HANDLE printer, HDC dc);

}  // namespace vx::duicore::pending
