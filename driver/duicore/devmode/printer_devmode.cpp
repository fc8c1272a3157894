// The printer's stored settings: its DEVMODE from the spooler and the printer
// settings area in two printer data values, read as one record and written
// back.
#include <algorithm>
#include <cstring>
#include <vector>

#include <plat/winspool.h>
#include <vx/devmode_check.h>
#include <vx/private_devmode.h>

#include <duicore/devmode.h>

namespace vx::duicore {
namespace {

// The printer's DEVMODE copied into the record's first 10,816 bytes, no
// further than its own sizes claim and the spooler returned; FALSE without one.
bool CopyStoredDevMode(DriverDevModeCopy* record, HANDLE printer) {
  DWORD needed = 0;
  GetPrinterW(printer, 2, nullptr, 0, &needed);
  if (needed < sizeof(PRINTER_INFO_2W)) return false;
  std::vector<BYTE> buffer(needed);
  if (!GetPrinterW(printer, 2, buffer.data(), needed, &needed)) return false;
  const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
  const auto* stored = reinterpret_cast<const BYTE*>(info->pDevMode);
  if (stored == nullptr || stored < buffer.data() || stored >= buffer.data() + buffer.size()) return false;
  const SIZE_T available = SIZE_T(buffer.data() + buffer.size() - stored);
  if (available < DRIVER_DEVMODE_PUBLIC_SIZE) return false;
  const SIZE_T claimed = ClaimedSize(info->pDevMode);
  const SIZE_T count = std::min({claimed, available, SIZE_T{DRIVER_DEVMODE_SIZE}});
  std::memcpy(&record->devmode, stored, count);
  return count > 0;
}

}  // namespace

void ReadPrinterDevMode(DriverDevModeCopy* record, HANDLE printer, LPCWSTR printer_name) {
  std::memset(&record->devmode, 0, sizeof record->devmode);
  // The record holds at most the 10,816 bytes copied; the checks read no further.
  if (CopyStoredDevMode(record, printer) &&
      AcceptDevMode(&record->devmode.dm, std::min(ClaimedSize(&record->devmode.dm), SIZE_T{DRIVER_DEVMODE_SIZE}))) {
    DWORD error = 0;
    if (ReadPrivateDevModeChunks(printer, &record->DevDMode, &error) == PRIVATE_DEVMODE_OK) return;
  }
  // Nothing of a stored DEVMODE that is not the driver's stays, as when there is none.
  std::memset(&record->devmode, 0, sizeof record->devmode);
  ResetSelfDMode(record, printer, printer_name);
  SealDriverDevMode(&record->devmode);
}

BOOL WritePrivateDevMode(const DriverDevModeCopy* record, HANDLE printer) {
  return WritePrivateDevModeChunks(printer, &record->DevDMode) == PRIVATE_DEVMODE_OK;
}

}  // namespace vx::duicore
