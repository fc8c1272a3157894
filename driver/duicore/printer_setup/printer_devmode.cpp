// The printer sheet's check that the printer has a DEVMODE: systems before
// 2000 are asked and updated at level 2, later ones at level 8.
#include <vector>

#include <plat/kernel.h>
#include <plat/winspool.h>

#include <duicore/printer_setup.h>

namespace vx::duicore {
namespace {

bool BeforeWindows2000() {
  OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof version;
  return GetVersionExW(&version) && version.dwMajorVersion < 5;
}

}  // namespace

BOOL EnsurePrinterDevMode(HANDLE printer, DriverDevModeCopy* record) {
  if (printer == nullptr || record == nullptr) return FALSE;
  const DWORD level = BeforeWindows2000() ? 2 : 8;
  DWORD needed = 0;
  GetPrinterW(printer, level, nullptr, 0, &needed);
  if (needed == 0) return FALSE;
  std::vector<BYTE> buffer(needed);
  if (!GetPrinterW(printer, level, buffer.data(), needed, &needed)) return FALSE;
  DEVMODEW** devmode = level == 2 ? &reinterpret_cast<PRINTER_INFO_2W*>(buffer.data())->pDevMode
                                  : &reinterpret_cast<PRINTER_INFO_8W*>(buffer.data())->pDevMode;
  if (*devmode != nullptr) return TRUE;
  *devmode = &record->devmode.dm;
  return SetPrinterW(printer, level, buffer.data(), 0);
}

}  // namespace vx::duicore
