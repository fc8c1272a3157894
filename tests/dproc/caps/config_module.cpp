// A configuration module standing in for the printer interface's
// DrvDeviceCapabilities: the caller's DEVMODE (10,816 bytes) copied into a
// working record, the printer's stored settings area after it, the printer
// handle in the record's slot, then VORMEX_U's export from the same folder.
#include <cstring>
#include <string>

#include <plat/win.h>
#include <vx/bound_export.h>
#include <vx/devmode_ext.h>
#include <vx/export.h>
#include <vx/private_devmode.h>

namespace {

HINSTANCE g_instance = nullptr;

using PrcDeviceCapabilities = LONG (*)(DEVMODEW*, OEMDEV*, DevDMode*, ULONG_PTR, WORD, PVOID);

HMODULE LoadSettingsModule() {
  WCHAR path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(g_instance, path, MAX_PATH);
  std::u16string sibling(path, length);
  sibling.resize(sibling.find_last_of(u"\\/") + 1);
  return LoadLibraryW((sibling + u"VORMEX_U.DLL").c_str());
}

}  // namespace

VX_EXPORT BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) g_instance = instance;
  return TRUE;
}

VX_EXPORT DWORD DrvDeviceCapabilities(HANDLE printer, LPWSTR, WORD capability, PVOID output, DEVMODEW* devmode) {
  DriverDevModeCopy working{};
  if (devmode && devmode->dmSize + devmode->dmDriverExtra == DRIVER_DEVMODE_SIZE) {
    std::memcpy(&working.devmode, devmode, DRIVER_DEVMODE_SIZE);
  } else {
    working.devmode.dm.dmSize = DRIVER_DEVMODE_PUBLIC_SIZE;
    working.devmode.dm.dmDriverExtra = DRIVER_DEVMODE_EXTRA;
  }
  DWORD error = 0;
  ReadPrivateDevModeChunks(printer, &working.DevDMode, &error);
  working.devmode.oem.hPrinter = reinterpret_cast<ULONGLONG>(printer);
  HMODULE settings = LoadSettingsModule();
  if (!settings) return 0xFFFFFFFFu;
  auto call = vx::BoundExport<PrcDeviceCapabilities>(settings, "Prc_DeviceCapabilities");
  const LONG result =
      call ? call(&working.devmode.dm, &working.devmode.oem, &working.DevDMode, 0, capability, output) : -1;
  FreeLibrary(settings);
  return DWORD(result);
}
