// Preparing and releasing the shared state areas of a PDEV.
#include <cstring>

#include <plat/memory.h>
#include <vx/job_choices.h>

#include "entry/pdev_state.h"
#include "text/download_cache.h"
#include "entry/renderer_entry.h"
#include "state/state_cache.h"

namespace {

// Fields of the packed PDEV are read and written by value: the heap block
// is freed and the field cleared by the caller's assignment.
template <typename T>
T* Freed(T* block) {
  if (block != nullptr) GlobalFree(block);
  return nullptr;
}

}  // namespace

void PrepareXLState(PDEV* pdev) {
  FreeXLStateCopies(pdev);
  PdevXLState& c = pdev->XLState;
  c.byPaintTxMode = c.bySourceTxMode = 255;
  c.bScreenTxModes = 0;
  c.dwRop3 = kPreparedRop3;
  c.wPenWidth = 0xFFFF;
  c.byLineCapSet = c.byLineJoinSet = 255;
  c.byFillMode = 0;
  c.byBrushKind = c.byPenKind = 255;
  c.bPenWhite = 0;
  c.byColorSpaceKind = c.byColorSpace = 255;
  c.bPaletteVisible = 0;
  c.byDashKind = 255;
  c.nPatternId = 1;
  c.bPatternChanged = 1;
  c.crPatternFore = c.crPatternBack = 0xFFFFFF;
  const float attribute = JobNupMode(pdev->DevMode.devmode.oem, ModuleDeviceModel()) != 0 ? -1.0f : 0.0f;
  c.fCharScaleX = c.fCharScaleY = c.fCharShearX = c.fCharShearY = c.fCharBoldValue = attribute;
  c.nCharAngle = SHORT(attribute);
  c.bBeginCharOpen = 0;
  // No font is selected: the next text writes SetFont, whatever it last was.
  c.dwLastFontKey = 0;
  std::memset(c.Downloads.szLastFontName, 0, sizeof c.Downloads.szLastFontName);
  pdev->Clip = PdevClipState{};
  pdev->Clip.wPageClipState = 0xFFFF;
}

void FreeDownloadList(PDEV* pdev) {
  DownloadCacheHead& d = pdev->XLState.Downloads;
  const WORD capacity = DownloadCacheCapacity(d);
  for (WORD i = 0; i < capacity; ++i) ReleaseDownloadCacheEntry(pdev, d.pEntries[i], FALSE);
  d.pEntries = Freed(d.pEntries);
  d = DownloadCacheHead{};
  d.nCurrentEntry = d.nCurrentRecord = d.nLastFoundEntry = 0xFFFF;
}

BOOL NewDownloadList(PDEV* pdev) {
  FreeDownloadList(pdev);
  DownloadCacheHead& d = pdev->XLState.Downloads;
  d.pEntries = static_cast<DownloadCacheEntry*>(GlobalAlloc(GMEM_ZEROINIT, PDEV_DOWNLOAD_ENTRIES * sizeof(DownloadCacheEntry)));
  return d.pEntries != nullptr;
}

void FreeClipPathCache(PDEV* pdev) {
  for (DWORD i = 0; pdev->ppClipPathBlocks != nullptr && i < pdev->nClipPathRecords; ++i)
    pdev->ppClipPathBlocks[i] = Freed(pdev->ppClipPathBlocks[i]);
  pdev->ppClipPathBlocks = Freed(pdev->ppClipPathBlocks);
  pdev->pClipPathSizes = Freed(pdev->pClipPathSizes);
  pdev->nClipPathRecords = 0;
}
