// DrvEnableSurface, DrvDisableSurface and the band hooks.
#include "entry/renderer_entry.h"
#include "job/job_control.h"
#include "job/job_hooks.h"
#include "surface/drawing_surface.h"
#include "surface/surface_hooks.h"

// Connects the host's surface and banding calls to the PDEV. Enabling validates the handle,
// creates the surface and then resets the PDEV state; if the reset fails, the surface is deleted
// again, so no half-enabled PDEV keeps one. The band hooks share nCurrentBand: DrvStartBanding
// sets it to 0, and DrvNextBand relies on that to know when to open the page.
HSURF DrvEnableSurface(DHPDEV handle) {
  if (!IsValidPdev(handle)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  PDEV* pdev = reinterpret_cast<PDEV*>(handle);
  if (!CreateDrawingSurface(pdev)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  if (!ResetPdevState(pdev, kSurfaceEnabled)) {
    DeleteDrawingSurface(pdev);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  return static_cast<HSURF>(pdev->hSurface);
}

void DrvDisableSurface(DHPDEV handle) {
  if (!IsValidPdev(handle)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return;
  }
  PDEV* pdev = reinterpret_cast<PDEV*>(handle);
  DeleteDrawingSurface(pdev);
  ResetPdevState(pdev, kSurfaceDisabled);
}

BOOL DrvStartBanding(SURFOBJ* surface, POINTL* origin) {
  PDEV* pdev = PdevOfSurface(surface);
  if (pdev == nullptr || origin == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  pdev->nCurrentBand = 0;
  *origin = POINTL{pdev->Bands[0].x, pdev->Bands[0].y};
  return TRUE;
}

BOOL DrvNextBand(SURFOBJ* surface, POINTL* origin) {
  PDEV* pdev = PdevOfSurface(surface);
  if (pdev == nullptr || origin == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (pdev->nCurrentBand == 0) OpenJobPage(pdev);
  const LONG next = pdev->nCurrentBand + 1;
  // With one band, next is 1 at the first call, so the page is opened and closed in that same call
  // and nCurrentBand stays 0.
  if (next >= pdev->Surface.nBandCount) {
    CloseJobPage(pdev);
    *origin = POINTL{-1, -1};
  } else {
    pdev->nCurrentBand = next;
    *origin = POINTL{pdev->Bands[next].x, pdev->Bands[next].y};
  }
  return JobOutputHolds(pdev);
}
