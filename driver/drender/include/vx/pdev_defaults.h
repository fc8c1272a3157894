// The values a PDEV starts with: the device parameters set at enabling and
// the built-in colour header that GDIINFO reports (the device parameters'
// colour-block flag is 0, so this header is always the one used).
#pragma once

#include <vx/pdev.h>

inline constexpr LONG PDEV_OUTPUT_BUFFER_SIZE = 512;
inline constexpr LONG PDEV_SURFACE_MODE_DEVICE = 2;
inline constexpr LONG PDEV_PALETTE_ORDER_RGB = 2;
// 0x08 load the device-font module, 0x40 pass the caller's colour adjustment
// to the stretch routines; 0x20 (keep the caller's stretch mode) is clear.
inline constexpr DWORD PDEV_DEVICE_FLAGS = 0x49;
// 0x2 the driver renders DrvCopyBits and DrvStretchBlt, 0x2000 DrvStretchBltROP.
inline constexpr DWORD PDEV_RASTER_FLAGS = 0x2002;
// Bits 16 to 18: DrvBitBlt, DrvLineTo and the path hooks are the driver's.
inline constexpr DWORD PDEV_HOOK_FLAGS = 0x73FF3;

// Chromaticities in 1/10000: x, y, Y of each primary, the alignment white,
// the gammas and the dye values (magenta in cyan, yellow in cyan, cyan in
// magenta, yellow in magenta, cyan in yellow, magenta in yellow).
inline constexpr PdevColorHeader kBuiltInColorHeader = {
    2, 7, 0,
    {{6810, 3050, 0},  {2260, 6550, 0},  {1810, 500, 0},     {2000, 2450, 0}, {5210, 2100, 0},
     {4750, 5100, 0},  {3324, 3474, 10000}, 10000, 10000, 10000, 1422, 952, 787, 495, 324, 248},
};
