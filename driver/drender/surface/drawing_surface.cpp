// The surface, its band table and the work area.
#include <cstring>

#include <plat/memory.h>
#include <plat/winddi.h>

#include "surface/drawing_surface.h"

namespace {

// Builds and tears down the surface and its buffers as one unit, all recorded in the PDEV.
// CreateDrawingSurface plans the band, creates and associates the engine surface, then allocates
// the work area and the optional buffers. A step that fails goes through Failed, which releases
// what exists so far and leaves hSurface null, so a later call starts afresh.
constexpr LONG kBandOrderPortrait = 17;
constexpr int kOptionalBuffers = 5;

void ClearBand(PDEV* pdev, LONG stride) {
  std::memset(pdev->Bands, 0, sizeof pdev->Bands);
  BandEntry& band = pdev->Bands[0];
  band.lStride = stride;
  band.lFlags = 1;  // active, origin (0, 0)
}

BOOL Failed(PDEV* pdev, DWORD error) {
  DeleteDrawingSurface(pdev);
  // Set after the cleanup, so that the calls made while freeing cannot replace the error.
  SetLastError(error);
  return FALSE;
}

}  // namespace

void PlanBands(PDEV* pdev, LONG band_count, SurfaceSize* size) {
  const LONG w = pdev->SavedGeometry.lPrintableWidthPx;
  const LONG h = pdev->SavedGeometry.lPrintableHeightPx;
  // Three bytes per pixel, rounded up to a multiple of 4: w = 5 gives 16. For w = 3 the stride is
  // 12, so any order but portrait gets a width of 12 / 3 = 4, one pixel more than w.
  const LONG stride = 4 * ((3 * w + 3) / 4);
  size->stride = stride;
  size->width = pdev->lBandPlan[4] == kBandOrderPortrait ? w : stride / 3;
  size->height = h;
  pdev->Surface.nBandCount = band_count;
  ClearBand(pdev, stride);
}

BOOL CreateDrawingSurface(PDEV* pdev) {
  if (pdev->hSurface != nullptr) return TRUE;
  SurfaceSize size{};
  PlanBands(pdev, 1, &size);
  HSURF surface = EngCreateDeviceSurface(reinterpret_cast<DHSURF>(pdev), SIZEL{size.width, size.height}, BMF_24BPP);
  if (surface == nullptr) return Failed(pdev, ERROR_NOT_ENOUGH_MEMORY);
  // Stored before the association, because Failed deletes only the surface it finds here.
  pdev->hSurface = surface;
  if (!EngAssociateSurface(surface, static_cast<HDEV>(pdev->hEngineDevice), kSurfaceHooks))
    return Failed(pdev, ERROR_INVALID_PARAMETER);
  pdev->bBandingSurface = 0;  // one band: never marked for banding
  pdev->Surface.nPaletteOrder = pdev->DevParams.nPaletteOrder;
  pdev->Surface.lSurfaceWidth = size.width;
  pdev->Surface.lSurfaceHeight = size.height;
  pdev->Surface.lSurfaceStride = size.stride;
  if (!AllocWorkArea(pdev)) return Failed(pdev, ERROR_NOT_ENOUGH_MEMORY);
  for (int i = 0; i < kOptionalBuffers; ++i) {
    const DWORD bytes = pdev->DevParams.dwWorkBufferSize[i];
    if (bytes == 0) continue;
    pdev->Work.pWorkBuffers[i] = static_cast<BYTE*>(GlobalAlloc(GPTR, bytes));
    pdev->Work.dwWorkBufferSizes[i] = bytes;
    if (pdev->Work.pWorkBuffers[i] == nullptr) return Failed(pdev, ERROR_NOT_ENOUGH_MEMORY);
  }
  return TRUE;
}

BOOL AllocWorkArea(PDEV* pdev) {
  PdevWorkArea& work = pdev->Work;
  if (work.pWorkArea != nullptr) return TRUE;
  const DWORD capacity = DWORD(pdev->DevParams.nOutputBufferSize);
  const DWORD needed = capacity + kOutputAreaOffset;
  // Rounds up to whole granules: a capacity of 65536 needs 66560 bytes and gets 131072. The slack
  // is not added to dwOutputCapacity.
  const DWORD size = (needed + kWorkAreaGranule - 1) / kWorkAreaGranule * kWorkAreaGranule;
  work.pWorkArea = static_cast<BYTE*>(GlobalAlloc(GPTR, size));
  if (work.pWorkArea == nullptr) return FALSE;
  work.dwWorkAreaSize = size;
  work.pOutputBuffer = work.pWorkArea + kOutputAreaOffset;
  work.dwOutputCapacity = capacity;
  work.dwOutputFill = 0;
  return TRUE;
}

void FreeWorkBuffers(PDEV* pdev) {
  for (int i = 0; i < kOptionalBuffers; ++i) {
    GlobalFree(pdev->Work.pWorkBuffers[i]);
    pdev->Work.pWorkBuffers[i] = nullptr;
    pdev->Work.dwWorkBufferSizes[i] = 0;
  }
}

// Clears each pointer and size it releases; CreateDrawingSurface and AllocWorkArea take a non-null
// pointer as already done.
void DeleteDrawingSurface(PDEV* pdev) {
  if (pdev->hSurface != nullptr) EngDeleteSurface(static_cast<HSURF>(pdev->hSurface));
  pdev->hSurface = nullptr;
  PdevWorkArea& work = pdev->Work;
  GlobalFree(work.pWorkArea);
  work.pWorkArea = nullptr;
  work.dwWorkAreaSize = 0;
  work.pOutputBuffer = nullptr;
  work.dwOutputCapacity = 0;
  work.dwOutputFill = 0;
  FreeWorkBuffers(pdev);
}
