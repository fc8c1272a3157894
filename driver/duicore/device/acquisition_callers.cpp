// The acquisition when a sheet opens and at a printer's first set-up.
#include <algorithm>
#include <cstring>

#include <plat/winspool.h>

#include <duicore/device_options.h>
#include <duicore/devmode.h>
#include <duicore/module.h>

namespace vx::duicore {
namespace {

// The sheet's acquisition block (744 bytes): acquired flag, number of
// choices, the choices (room for 64), the ten tray records.
#pragma pack(push, 1)
struct AcquisitionBlock {
  LONG bAcquired;
  LONG nCount;
  DWORD Option[DEVOPTION_MAX_OPTIONS];
  TrayMediaEntry TrayMedia[DEVOPTION_TRAYS];
};
#pragma pack(pop)
// The block is copied as raw bytes over the array in the sheet state, so both must have the same
// size.
static_assert(sizeof(AcquisitionBlock) == sizeof(SheetState::AcquiredDeviceInfo));
// Two LONGs take 8 bytes and 64 DWORDs another 256, which puts the trays at 264.
static_assert(offsetof(AcquisitionBlock, Option) == 8 && offsetof(AcquisitionBlock, TrayMedia) == 264);

}  // namespace

void FillAcquisitionBlock(SheetState* state, const DevOption& refreshed) {
  // Zeroed first, so the choices past nCount read as zero.
  AcquisitionBlock block{};
  block.bAcquired = 1;
  // However many rows the stored block claims, the acquisition block holds 64.
  block.nCount = std::clamp<LONG>(refreshed.OptionCount, 0, DEVOPTION_MAX_OPTIONS);
  std::memcpy(block.Option, refreshed.Option, sizeof(DWORD) * size_t(block.nCount));
  std::memcpy(block.TrayMedia, refreshed.TrayMedia, sizeof block.TrayMedia);
  std::memcpy(state->AcquiredDeviceInfo, &block, sizeof block);
}

void AcquireOnSheetOpen(SheetState* state, BOOL* options_changed, BOOL* trays_changed) {
  BOOL options = FALSE, trays = FALSE;
  if (state != nullptr && state->pWorkDevMode != nullptr) {
    if (HMODULE device = LoadDeviceProcLibrary()) {
      DevOption copy;
      std::memcpy(&copy, &state->pWorkDevMode->DevDMode.DevOption, sizeof copy);
      if (AcquireDeviceOptions(TRUE, device, state->szPrinterName, &copy, &options, &trays) == kAcquireDone) {
        FillAcquisitionBlock(state, copy);
        // In device mode the work record is written back only on a reported change; in the other
        // modes a successful acquisition is always stored.
        if (state->nSheetMode != SHEET_MODE_DEVICE || options || trays)
          std::memcpy(&state->pWorkDevMode->DevDMode.DevOption, &copy, sizeof copy);
      } else {
        options = trays = FALSE;
      }
      // Unloaded only after AcquireDeviceOptions has returned, because that call runs exports of
      // this module.
      FreeLibrary(device);
    }
  }
  // Reached on every path, so a caller reads FALSE when there was no state, no library or no
  // successful acquisition.
  if (options_changed != nullptr) *options_changed = options;
  if (trays_changed != nullptr) *trays_changed = trays;
}

// TRUE means that the refreshed record was also stored for the printer. After FALSE the record may
// still hold new options, since the acquisition works directly on its block.
BOOL RefreshDeviceOptionsOnInit(LPCWSTR printer_name, DriverDevModeCopy* record) {
  if (printer_name == nullptr || record == nullptr || record->DevDMode.DevOption.AutoAcquisition == 0) return FALSE;
  HMODULE device = LoadDeviceProcLibrary();
  if (device == nullptr) return FALSE;
  BOOL stored = FALSE;
  if (AcquireDeviceOptions(FALSE, device, printer_name, &record->DevDMode.DevOption, nullptr, nullptr) ==
      kAcquireDone) {
    // Storing asks for full access, while the acquisition opens its own handle with default
    // access, hence a second handle.
    PRINTER_DEFAULTSW access{nullptr, nullptr, PRINTER_ALL_ACCESS};
    HANDLE printer = nullptr;
    if (OpenPrinterW(const_cast<LPWSTR>(printer_name), &printer, &access)) {
      stored = WritePrivateDevMode(record, printer);
      ClosePrinter(printer);
    }
  }
  FreeLibrary(device);
  return stored;
}

}  // namespace vx::duicore
