// A configuration module for the DeviceCapabilitiesW and PrinterProperties
// tests: it answers three queries from what it is handed, and its printer
// sheet answers whether the printer handle it got can be asked. Built once
// without the exports.
#include <plat/win.h>
#include <vx/export.h>

#include <cstring>

#ifndef CAPS_NO_EXPORT
VX_EXPORT DWORD DrvDeviceCapabilities(HANDLE printer, LPWSTR device, WORD capability, PVOID output,
                                      DEVMODEW* devmode) {
  switch (capability) {
    case DC_PAPERS:  // three codes
      if (output) {
        const WORD codes[] = {9, 256, 0x1003};
        std::memcpy(output, codes, sizeof codes);
      }
      return 3;
    case DC_SIZE:  // the DEVMODE's whole size; the copy is scribbled on
      if (!devmode) return 0;
      devmode->dmSpecVersion = 0xFFFF;
      return devmode->dmSize + devmode->dmDriverExtra;
    case DC_MODEL: {  // the device name, and whether the printer handle is open
      if (output) std::memcpy(output, device, (std::char_traits<char16_t>::length(device) + 1) * sizeof(WCHAR));
      DWORD needed = 0;
      GetPrinterW(printer, 1, nullptr, 0, &needed);
      return needed != 0 ? 1 : 0;
    }
    default:
      return 0xFFFFFFFFu;
  }
}

VX_EXPORT BOOL PrinterProperties(HWND, HANDLE printer) {
  DWORD needed = 0;
  GetPrinterW(printer, 1, nullptr, 0, &needed);
  return needed != 0;
}
#endif
