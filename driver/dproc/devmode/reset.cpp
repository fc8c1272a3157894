// The resets: the document settings from the module defaults, the printer
// settings area and the device options.
#include <cstring>

#include <plat/winspool.h>
#include <vx/device_model.h>

#include <vx/default_settings.h>
#include <dproc/devmode_procedures.h>
#include <vx/page_services.h>

namespace vx::dproc {

// Chromaticities, gammas and dye values of the device, four decimals.
const DevColorInfo kResetColorInfo = {
    {6810, 3050, 0},     {2260, 6550, 0},  {1810, 500, 0},  {2000, 2450, 65534}, {5210, 2100, 0},
    {4750, 5100, 0},     {3324, 3474, 10000},
    10000, 10000, 10000, 1422, 952, 787, 495, 324, 248};

namespace {

// The printer's first-use settings replace the defaults only when the stored
// record is this module's; its credentials and handle slot are cleared.
void ApplyEasySetFirstOemDev(LPCWSTR printer_name, OEMDEV* settings) {
  HANDLE printer = nullptr;
  if (printer_name == nullptr || !OpenPrinterW(printer_name, &printer, nullptr)) return;
  ReadStoredModuleOemDev(printer, u"EasySetFirstOEMDev", settings);
  ClosePrinter(printer);
}

}  // namespace

BOOL ResetDocDMode(DEVMODEW* devmode, OEMDEV* settings, ULONG_PTR reserved, LPCWSTR printer_name) {
  if (settings == nullptr) return TRUE;
  SetDefaultOEMDEVPaper(ModuleDeviceModel());
  *settings = ModuleDefaults().oemdev;
  if (IsMonoDriverName(nullptr, printer_name)) settings->nColorMode = 1;
  ApplyEasySetFirstOemDev(printer_name, settings);
  if (devmode != nullptr) UpdateCmnDModeArea(devmode, settings, nullptr, reserved, printer_name);
  return TRUE;
}

BOOL ResetDevDMode(DevDMode* area) {
  if (area == nullptr) return TRUE;
  std::memset(area, 0, sizeof(*area));
  area->HTFlags = DEVDMODE_HT_FLAG_HAS_BLACK_DYE;
  area->HTPatternSize = DEVDMODE_HT_PATSIZE_8x8_M;
  area->ColorInfo = kResetColorInfo;
  area->DevOption = ModuleDefaults().devoption;
  return TRUE;
}

void ResetDevOption(DevOption* block) {
  if (block != nullptr) *block = ModuleDefaults().devoption;
}

}  // namespace vx::dproc
