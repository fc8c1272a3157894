// Whether a DEVMODE handed to the module is this driver's own.
#include <vx/devmode_check.h>
#include <vx/oemdev.h>

#include <duicore/devmode.h>

namespace vx::duicore {

SIZE_T ClaimedSize(const DEVMODEW* devmode) {
  return devmode ? SIZE_T(devmode->dmSize) + devmode->dmDriverExtra : 0;
}

BOOL ValidateDevMode(const DEVMODEW* devmode, SIZE_T size) {
  return IsDriverDevMode(devmode, size, OEMDEV_MODEL_CODE, DevModeCheckBy::PrinterInterface);
}

BOOL AcceptDevMode(const DEVMODEW* devmode, SIZE_T size) {
  return devmode != nullptr && size >= DRIVER_DEVMODE_PUBLIC_SIZE && devmode->dmSpecVersion == DM_SPECVERSION &&
         ValidateDevMode(devmode, size);
}

}  // namespace vx::duicore
