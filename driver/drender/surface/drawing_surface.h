// The drawing surface: one device-managed 24-bit surface of the printable
// area, a single band not marked for banding, so the host drives each page
// through DrvStartPage and DrvSendPage; and the PDEV's work area, which holds
// the spool writer's output buffer.
#pragma once

#include <vx/pdev.h>

inline constexpr FLONG kSurfaceHooks = 0x225FB;
inline constexpr DWORD kOutputAreaOffset = 1024;
inline constexpr DWORD kWorkAreaGranule = 65536;

struct SurfaceSize {
  LONG width;
  LONG height;
  LONG stride;  // bytes per row, a multiple of 4
};

// The band plan of one band over the saved page geometry's printable area.
void PlanBands(PDEV* pdev, LONG band_count, SurfaceSize* size);
// Creates and associates the surface once; FALSE with the error set.
BOOL CreateDrawingSurface(PDEV* pdev);
void DeleteDrawingSurface(PDEV* pdev);
// The work area with the spool writer's output buffer, when absent.
BOOL AllocWorkArea(PDEV* pdev);
void FreeWorkBuffers(PDEV* pdev);
