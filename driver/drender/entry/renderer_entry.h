// The renderer's entry: the hook table the graphics host reads through
// QueryFunctionTblPtr, the PDEV's creation, completion and destruction, the
// answers to the host (GDIINFO, DEVINFO) and the per-device set-up.
#pragma once

#include <plat/winddi.h>
#include <vx/device_model.h>
#include <vx/pdev.h>

inline constexpr ULONG kHookCount = 32;

// QueryFunctionTblPtr: 32 for a null table; 0 with ERROR_BAD_DRIVER_LEVEL
// for fewer than 32 entries; else the table copied and 32.
ULONG CopyHookTable(DRVFN* table, ULONG count);

// Non-null, both signatures and the block size in place.
BOOL IsValidPdev(const void* pdev);
// The PDEV of a surface, or null when the surface has no valid one.
PDEV* PdevOfSurface(const SURFOBJ* surface);

DHPDEV DrvEnablePDEV(DEVMODEW* devmode, LPWSTR port, ULONG pattern_count, HSURF* patterns, ULONG caps_size,
                     ULONG* caps, ULONG info_size, DEVINFO* info, HDEV dev, LPWSTR device_name, HANDLE printer);
void DrvCompletePDEV(DHPDEV pdev, HDEV dev);
void DrvDisablePDEV(DHPDEV pdev);
void DrvDisableDriver();

// The per-device set-up of DrvEnablePDEV.
void InitPdevDeviceInfo(PDEV* pdev);
BOOL InitPdevDevice(PDEV* pdev, LPCWSTR printer_name, LPCWSTR port);
// The document page's geometry in the job's orientation.
void CalcPageGeometry(const PDEV* pdev, PageGeometry* geometry);
// Unprintable margins (left, top, right, bottom) in pixels at `resolution`
// from the model's per-resolution rows or its margins in 0.1 mm.
void GetDeviceMargins(const DeviceModel* model, LONG resolution, LONG margins[4]);
void FillGdiInfo(PDEV* pdev, GDIINFO* info);
void FillDevInfo(const PDEV* pdev, DEVINFO* info);

// Phases of ResetPdevState.
enum PdevPhase : int {
  kPdevEnabled = 1,
  kPdevDisabled = 2,
  kSurfaceEnabled = 5,
  kSurfaceDisabled = 6,
};
BOOL ResetPdevState(PDEV* pdev, int phase);

// Gives back what an enabled PDEV holds (tables, device fonts, palette,
// font module), frees the block and releases its model reference.
void ReleasePdev(PDEV* pdev);

// 0.1 mm converted to pixels at `resolution` dpi, in the driver's integer
// steps: r x ((v x 1000 + 127) / 254) / 1000.
inline LONG TenthMmToPixels(LONG resolution, LONG value) {
  return LONG(LONGLONG(resolution) * ((LONGLONG(value) * 1000 + 127) / 254) / 1000);
}
