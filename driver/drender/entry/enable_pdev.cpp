// DrvEnablePDEV, DrvCompletePDEV, DrvDisablePDEV and DrvDisableDriver: a
// PDEV from its creation to its destruction. An enable that fails gives back
// everything it took.
#include <algorithm>
#include <cstring>

#include <plat/memory.h>
#include <plat/resources.h>

#include "devmode/pdev_devmode.h"
#include "text/device_font_table.h"
#include "entry/renderer_entry.h"
#include "model/renderer_model.h"
#include "overlay/form_file.h"
#include "registry/printer_info_field.h"

namespace {

// Creates a PDEV for the host, records the host's handle in it and tears it down again.
// DrvEnablePDEV takes the model database reference first, then the block, the devmode, the device
// values and the state areas, and answers the host last, when the geometry, fonts and palette it
// reports exist. Before there is a block, a failure releases the model reference directly;
// afterwards ReleasePdev gives back both. DrvCompletePDEV and DrvDisablePDEV accept only a PDEV
// that passes IsValidPdev.
constexpr DWORD kPrinterNameBytes = 520;

// Each structure is built in full locally and then cut to the host's size: a smaller buffer gets
// the leading bytes, and a larger one keeps zeros after them.
void Answer(PDEV* pdev, ULONG caps_size, ULONG* caps, ULONG info_size, DEVINFO* info) {
  GDIINFO gdi{};
  FillGdiInfo(pdev, &gdi);
  if (caps != nullptr) {
    std::memset(caps, 0, caps_size);
    std::memcpy(caps, &gdi, std::min<size_t>(caps_size, sizeof gdi));
  }
  DEVINFO dev{};
  FillDevInfo(pdev, &dev);
  if (info != nullptr) {
    std::memset(info, 0, info_size);
    std::memcpy(info, &dev, std::min<size_t>(info_size, sizeof dev));
  }
}

}  // namespace

void ReleasePdev(PDEV* pdev) {
  ResetPdevState(pdev, kPdevDisabled);
  FreeDeviceFonts(pdev);
  ReleaseFormFile(pdev);  // a job aborted with the form file still held
  if (pdev->hPalette != nullptr) EngDeletePalette(pdev->hPalette);
  if (pdev->hFontModule != nullptr) EngFreeModule(pdev->hFontModule);
  // pSelf is null when enabling failed before InitPdevDevice set it. Nothing may touch pdev after
  // this line.
  GlobalFree(pdev->pSelf != nullptr ? pdev->pSelf : pdev);
  ReleaseModelDatabase();
}

DHPDEV DrvEnablePDEV(DEVMODEW* devmode, LPWSTR port, ULONG pattern_count, HSURF* patterns, ULONG caps_size,
                     ULONG* caps, ULONG info_size, DEVINFO* info, HDEV, LPWSTR, HANDLE printer) {
  if (!LoadModelDatabase()) return nullptr;
  WCHAR name[kPrinterNameBytes / sizeof(WCHAR)] = {};
  if (!ReadPrinterInfoField(printer, 0, name, kPrinterNameBytes, kPrinterFieldPrinterName)) {
    ReleaseModelDatabase();
    return nullptr;
  }
  auto* pdev = static_cast<PDEV*>(GlobalAlloc(GMEM_ZEROINIT, PDEV_SIZE));
  if (pdev == nullptr) {
    ReleaseModelDatabase();
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  pdev->hPrinter = printer;
  if (!BuildPdevDevmode(&pdev->DevMode, devmode, printer, name)) {
    ReleasePdev(pdev);
    return nullptr;
  }
  pdev->wSignature = pdev->wSignature2 = PDEV_SIGNATURE;
  pdev->lSize = PDEV_SIZE;
  pdev->pDevMode = &pdev->DevMode;
  InitPdevDeviceInfo(pdev);
  if (!InitPdevDevice(pdev, name, port)) {
    ReleasePdev(pdev);
    return nullptr;
  }
  ResetPdevState(pdev, kPdevEnabled);
  LoadDeviceFonts(pdev);
  // Cleared after LoadDeviceFonts and before Answer, so FillDevInfo reports cFonts as 0 and leaves
  // kHorizontalStrikeOut off.
  pdev->dwDevInfoFontCount = 0;
  pdev->dwDevInfoFontFlags = 0;
  Answer(pdev, caps_size, caps, info_size, info);
  if (patterns != nullptr) std::memset(patterns, 0, size_t(pattern_count) * sizeof(HSURF));
  return reinterpret_cast<DHPDEV>(pdev);
}

void DrvCompletePDEV(DHPDEV dhpdev, HDEV dev) {
  if (!IsValidPdev(dhpdev)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return;
  }
  reinterpret_cast<PDEV*>(dhpdev)->hEngineDevice = reinterpret_cast<HANDLE>(dev);
}

void DrvDisablePDEV(DHPDEV dhpdev) {
  if (!IsValidPdev(dhpdev)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return;
  }
  ReleasePdev(reinterpret_cast<PDEV*>(dhpdev));
}

void DrvDisableDriver() {}
