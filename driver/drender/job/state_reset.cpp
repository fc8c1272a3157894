// The printer's state after a page: the graphics-state cache made unknown,
// and the fonts the job downloaded removed from the printer.
#include <cstring>

#include <plat/memory.h>

#include "entry/pdev_state.h"
#include "job/job_control.h"
#include "textops/remove_font.h"

namespace {

constexpr DWORD kUnknownRop3 = 0xFFFFFFFF;
constexpr WORD kNoEntry = 0xFFFF;

// The entry's name as written into the download list: at most its 64 bytes.
void RemoveEntryFonts(PDEV* pdev, DownloadCacheEntry& entry) {
  char name[sizeof entry.szName + 1] = {};
  std::memcpy(name, entry.szName, sizeof entry.szName);
  for (WORD r = 0; entry.ppRecords != nullptr && r < entry.nRecords; ++r) {
    WriteXLRemoveFont(pdev, name);
    if (entry.ppRecords[r] != nullptr) GlobalFree(entry.ppRecords[r]);
  }
  if (entry.ppRecords != nullptr) GlobalFree(entry.ppRecords);
  entry = DownloadCacheEntry{};
}

}  // namespace

void RemoveDownloadedFonts(PDEV* pdev) {
  DownloadCacheHead& list = pdev->XLState.Downloads;
  for (WORD i = 0; list.pEntries != nullptr && i < PDEV_DOWNLOAD_ENTRIES; ++i)
    RemoveEntryFonts(pdev, list.pEntries[i]);
  DownloadCacheEntry* entries = list.pEntries;
  list = DownloadCacheHead{};
  list.pEntries = entries;
  list.nCurrentEntry = list.nCurrentRecord = list.nLastFoundEntry = kNoEntry;
  PdevXLState& state = pdev->XLState;
  state.dwLastFontKey = 0;
  state.fCharScaleX = state.fCharScaleY = 0.0f;
  state.nCharAngle = 0;
}

void ResetXLStateCache(PDEV* pdev) {
  if (pdev->DevMode.devmode.oem.nFontDownLoad == 2) RemoveDownloadedFonts(pdev);
  PrepareXLState(pdev);
  pdev->XLState.dwRop3 = kUnknownRop3;
  FreeClipPathCache(pdev);
  pdev->bDrawingStarted = 0;
}
