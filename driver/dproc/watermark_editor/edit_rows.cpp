// The editor's rows written back into the sheet's watermark lists, and the
// enable states the rows decide.
#include <cstring>

#include <dproc/watermark_editor.h>

namespace vx::dproc {

// Splits the dialog's rows into the shared and private lists plus a display list that keeps their
// common order, and works out which controls the current row allows. A row whose own list is
// absent or full is left out of the display list too. Counts are written last, and only for lists
// that exist.
void StoreWatermarkRows(PageWork* work, const WatermarkEditRow* const* rows, LONG count) {
  if (work == nullptr) return;
  LONG shared = 0, priv = 0, order = 0;
  for (LONG i = 0; rows != nullptr && i < count; ++i) {
    const WatermarkEditRow* row = rows[i];
    if (row == nullptr) continue;
    if (row->bShared != 0) {
      if (work->pSharedWmkList == nullptr || shared == kMaxSharedWatermarks) continue;
      std::memcpy(&work->pSharedWmkList[shared++], &row->info, sizeof(WmkInfo));
    } else {
      if (work->pUserWmkList == nullptr || priv == kMaxPrivateWatermarks) continue;
      std::memcpy(&work->pUserWmkList[priv++], &row->info, sizeof(WmkInfo));
    }
    if (work->pWmkDisplayList == nullptr || order == kMaxWatermarkRows) continue;
    WmkOrderEntry entry{};
    entry.bShared = row->bShared != 0 ? 1 : 0;
    // The entry holds just flag and title; FillList finds the full record again by that title in
    // the list the flag names.
    std::memcpy(entry.szWmkTitle, row->info.szWmkTitle, sizeof entry.szWmkTitle);
    std::memcpy(&work->pWmkDisplayList[order++], &entry, sizeof entry);
  }
  if (work->pSharedWmkList != nullptr) work->nSharedWmkCount = shared;
  if (work->pUserWmkList != nullptr) work->nUserWmkCount = priv;
  if (work->pWmkDisplayList != nullptr) work->nWmkDisplayCount = order;
}

WatermarkEnableStates WatermarkEnableStatesFor(const WatermarkEditFacts& f) {
  const LONG rows = f.nShared + f.nPrivate;
  const bool any = rows > 0;
  WatermarkEnableStates e;
  e.fields = any && (!f.current_shared || f.admin);
  // A row may change sides only while the other list has room for it.
  e.sharing = f.admin && any &&
              (f.current_shared ? f.nPrivate < kMaxPrivateWatermarks && !f.built_in
                                : f.nShared < kMaxSharedWatermarks);
  e.add = f.nPrivate < kMaxPrivateWatermarks || (f.admin && f.nShared < kMaxSharedWatermarks);
  e.remove = any && (!f.current_shared || (f.admin && !f.built_in));
  e.up = f.nCurrent != 0;
  // With 3 rows and row 2 current, 2 + 1 < 3 fails, so the last row cannot go down.
  e.down = f.nCurrent + 1 < rows;
  e.switches = any;
  return e;
}

}  // namespace vx::dproc
