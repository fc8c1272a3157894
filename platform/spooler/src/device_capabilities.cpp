// DeviceCapabilitiesW: the spooler hands the query to the printer's
// configuration module, loaded for the one call.
#include <plat/kernel.h>
#include <plat/winspool.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The printer's driver record (level 2), or empty.
std::vector<BYTE> DriverInfo(HANDLE printer) {
  DWORD needed = 0;
  GetPrinterDriverW(printer, nullptr, 2, nullptr, 0, &needed);
  if (needed < sizeof(DRIVER_INFO_2W)) return {};
  std::vector<BYTE> buffer(needed);
  if (!GetPrinterDriverW(printer, nullptr, 2, buffer.data(), needed, &needed)) return {};
  return buffer;
}

// A copy the module may write in: the public part and its driver extra.
std::vector<BYTE> DevmodeCopy(const DEVMODEW* devmode) {
  if (!devmode) return {};
  const auto* bytes = reinterpret_cast<const BYTE*>(devmode);
  return std::vector<BYTE>(bytes, bytes + devmode->dmSize + devmode->dmDriverExtra);
}

int AskModule(HANDLE printer, LPCWSTR device, WORD capability, LPWSTR output, const DEVMODEW* devmode) {
  const std::vector<BYTE> info = DriverInfo(printer);
  if (info.empty()) return -1;
  const auto* driver = reinterpret_cast<const DRIVER_INFO_2W*>(info.data());
  if (!driver->pConfigFile || !*driver->pConfigFile) return -1;
  HMODULE module = LoadLibraryW(driver->pConfigFile);
  if (!module) return -1;
  int result = -1;
  if (auto call = reinterpret_cast<PFN_DrvDeviceCapabilities>(
          reinterpret_cast<void*>(GetProcAddress(module, "DrvDeviceCapabilities")))) {
    std::vector<WCHAR> name(device, device + std::char_traits<char16_t>::length(device) + 1);
    std::vector<BYTE> mode = DevmodeCopy(devmode);
    result = static_cast<int>(call(printer, name.data(), capability, output,
                                   mode.empty() ? nullptr : reinterpret_cast<DEVMODEW*>(mode.data())));
  }
  FreeLibrary(module);
  return result;
}

}  // namespace

extern "C" int DeviceCapabilitiesW(LPCWSTR device, LPCWSTR, WORD capability, LPWSTR output,
                                   const DEVMODEW* devmode) {
  if (!device || !*device) {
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
