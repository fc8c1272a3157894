// DrvEnableSurface and DrvDisableSurface.
#include "entry/pending_hooks.h"
#include "entry/renderer_entry.h"
#include "surface/drawing_surface.h"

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
