// The printer's state after a page: the graphics-state cache made unknown,
// and the fonts the job downloaded removed from the printer.
#include <plat/memory.h>

#include "job/job_control.h"
#include "state/page_state.h"
#include "text/download_cache.h"

void RemoveDownloadedFonts(PDEV* pdev) {
  DownloadCacheHead& list = pdev->XLState.Downloads;
  const WORD capacity = DownloadCacheCapacity(list);
  for (WORD i = 0; i < capacity; ++i) ReleaseDownloadCacheEntry(pdev, list.pEntries[i], TRUE);
  DownloadCacheEntry* entries = list.pEntries;
  list = DownloadCacheHead{};
  list.pEntries = entries;
  list.nCurrentEntry = list.nCurrentRecord = list.nLastFoundEntry = kNoDownloadEntry;
  PdevXLState& state = pdev->XLState;
  state.dwLastFontKey = 0;
  state.fCharScaleX = state.fCharScaleY = 0.0f;
  state.nCharAngle = 0;
}

void ResetXLStateCache(PDEV* pdev) {
  if (pdev->DevMode.devmode.oem.nFontDownLoad == 2) RemoveDownloadedFonts(pdev);
  ResetGraphicsStateCache(pdev);
}
