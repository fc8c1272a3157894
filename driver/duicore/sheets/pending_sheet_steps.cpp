#include "../pending_steps.h"

namespace vx::duicore::pending {

BOOL EnsurePrinterDevMode(HANDLE, LPCWSTR) { return TRUE; }

BOOL IsPrinterInitialized(HANDLE) { return TRUE; }

void InitializePrinterSettings(HANDLE, LPCWSTR) {}

void SetPrinterInitialized(HANDLE) {}

}  // namespace vx::duicore::pending
