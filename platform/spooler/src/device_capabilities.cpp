// DeviceCapabilitiesW: the spooler hands the query to the printer's
// configuration module, loaded for the one call.
#include <plat/kernel.h>
#include <plat/winspool.h>

#include <cstring>
#include <string>
#include <vector>

#include "config_module.h"

namespace {

// A copy the module may write in: the public part and its driver extra.
std::vector<BYTE> DevmodeCopy(const DEVMODEW* devmode) {
  if (!devmode) return {};
  const auto* bytes = reinterpret_cast<const BYTE*>(devmode);
  return std::vector<BYTE>(bytes, bytes + devmode->dmSize + devmode->dmDriverExtra);
}

int AskModule(HANDLE printer, LPCWSTR device, WORD capability, LPWSTR output, const DEVMODEW* devmode) {
  const plat::spool::ConfigModule module(printer);
  auto call = plat::BoundExport<PFN_DrvDeviceCapabilities>(module.handle(), "DrvDeviceCapabilities");
  if (!call) return -1;
  std::vector<WCHAR> name(device, device + std::char_traits<char16_t>::length(device) + 1);
  std::vector<BYTE> mode = DevmodeCopy(devmode);
  return static_cast<int>(call(printer, name.data(), capability, output,
                               mode.empty() ? nullptr : reinterpret_cast<DEVMODEW*>(mode.data())));
}

}  // namespace

extern "C" int DeviceCapabilitiesW(LPCWSTR device, LPCWSTR, WORD capability, LPWSTR output,
                                   const DEVMODEW* devmode) {
  if (!device || !*device || plat::spool::RefusedDevMode(devmode)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  HANDLE printer = nullptr;
  PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ACCESS_USE};
  if (!OpenPrinterW(device, &printer, &defaults)) return -1;
  const int result = AskModule(printer, device, capability, output, devmode);
  ClosePrinter(printer);
  return result;
}
