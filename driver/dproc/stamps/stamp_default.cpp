// The stamp page's Default button: the page's fields from the default
// settings, the built-in watermarks of the sheet's shared list restored, and
// the changed step only when a copied field differed.
#include <cstring>

#include <plat/text.h>
#include <vx/colour_lists.h>

#include <dproc/constraint_engine.h>
#include <dproc/doc_page.h>
#include <dproc/hints_tooltips.h>
#include <dproc/page_helpers.h>
#include <dproc/stamp_page.h>

#include "stamp_parts.h"

namespace vx::dproc {
namespace {

// Copies `from` into `to`; TRUE when they differed.
template <typename T>
bool Take(T& to, const T& from) {
  // The comparison is by bytes, which lets one template serve flags, numbers and whole structures
  // such as WmkInfo. Any differing byte counts as a change, including bytes behind a text's
  // terminator.
  if (std::memcmp(&to, &from, sizeof(T)) == 0) return false;
  std::memcpy(&to, &from, sizeof(T));
  return true;
}

// The built-in row whose key is `key` (case ignored), or null.
const WmkInfo* BuiltInByKey(const CHAR (&key)[32]) {
  // The 33rd byte stays zero, so a key that fills all 32 bytes is still terminated for lstrcmpiA.
  CHAR wanted[33] = {};
  std::memcpy(wanted, key, sizeof key);
  // An empty key means that the record does not come from a built-in row; without this test it
  // could match a built-in row whose own key is empty.
  if (wanted[0] == 0) return nullptr;
  const ColourLists& lists = ModuleColourLists();
  for (const WmkInfo& row : lists.defaultWatermarks) {
    // An empty title ends the table, so rows behind it are not searched.
    if (row.szWmkTitle[0] == 0) break;
    CHAR row_key[33] = {};
    std::memcpy(row_key, row.szKey, sizeof row.szKey);
    if (lstrcmpiA(row_key, wanted) == 0) return &row;
  }
  return nullptr;
}

// Every shared row of the display order whose record carries a built-in key
// gets the built-in record back under the row's name.
void RestoreBuiltInWatermarks(const PageContext* context) {
  // Display rows and shared records are linked by title alone. For each shared display row the
  // records are searched for the same title, and the first match is reset if its key is a built-in
  // one. The settings are not touched here.
  PageWork* work = GetPageWork(context);
  if (work == nullptr || work->pWmkDisplayList == nullptr || work->pSharedWmkList == nullptr) return;
  for (LONG i = 0; i < work->nWmkDisplayCount; ++i) {
    const WmkDisplayRow& entry = work->pWmkDisplayList[i];
    if (entry.bShared == 0) continue;
    for (LONG n = 0; n < work->nSharedWmkCount; ++n) {
      WmkInfo& record = work->pSharedWmkList[n];
      // The whole title array is compared, so two titles that read alike but differ behind the
      // terminator do not match.
      if (std::memcmp(record.szWmkTitle, entry.szWmkTitle, sizeof record.szWmkTitle) != 0) continue;
      if (const WmkInfo* built_in = BuiltInByKey(record.szKey)) {
        record = *built_in;
        // The assignment above also brought in the built-in title. Putting the row's name back
        // keeps the record findable by title; otherwise a renamed row would lose its record.
        std::memcpy(record.szWmkTitle, entry.szWmkTitle, sizeof record.szWmkTitle);
      }
      // The search ends at the first record with this title, whether or not it was restored.
      break;
    }
  }
}

// The switch and list position are taken in both modes. Form-file mode adds the layout and Create
// New Overlay fields; device-form mode adds the stored file name.
bool TakeOverlay(HWND page, const PageContext* context, OEMDEV& s, const OEMDEV& d) {
  bool changed = Take(s.bOverlay, d.bOverlay);
  // Take stands on the left of the || so that it runs even when an earlier field has already
  // differed. The other way round, the first difference would stop all later copies.
  changed = Take(s.nFormListPos, d.nFormListPos) || changed;
  if (StampFormFileMode()) {
    changed = Take(s.nOverlay, d.nOverlay) || changed;
    changed = Take(s.nFormLaying, d.nFormLaying) || changed;
    changed = Take(s.bCreateForm, d.bCreateForm) || changed;
    StampCheck(page, kStampOverlay, s.bOverlay);
    // Follows the copy of nFormListPos because it selects that position from the page settings,
    // and may correct it to 0 or -1 if the list is too short.
    StampSelectOverlayPosition(page, context);
    StampCheck(page, kStampCreateForm, s.bCreateForm);
    return changed;
  }
  CHAR old_name[sizeof s.szOvlFname_PS + 1] = {}, new_name[sizeof s.szOvlFname_PS + 1] = {};
  std::memcpy(old_name, s.szOvlFname_PS, sizeof s.szOvlFname_PS);
  std::memcpy(new_name, d.szOvlFname_PS, sizeof d.szOvlFname_PS);
  // The names are compared without regard to case but copied regardless, so a name that differs
  // only in case is replaced without counting as a change.
  changed = lstrcmpiA(old_name, new_name) != 0 || changed;
  std::memcpy(s.szOvlFname_PS, d.szOvlFname_PS, sizeof s.szOvlFname_PS);
  changed = Take(s.nOverlay, d.nOverlay) || changed;
  StampCheck(page, kStampOverlay, s.bOverlay);
  StampSelectOverlayPosition(page, context);
  return changed;
}

}  // namespace

void StampPage_Default(HWND page, const PageContext* context) {
  FocusDlgItem(page, kStampDefault);
  OEMDEV* s = GetPageSettings(context);
  const OEMDEV* defaults = GetDefaultSettings(context);
  if (s == nullptr || defaults == nullptr) return;
  // A local copy keeps the source values fixed while the calls below work through the page's
  // context.
  const OEMDEV d = *defaults;
  bool changed = Take(s->bWmk, d.bWmk);
  changed = Take(s->wWmkListPos, d.wWmkListPos) || changed;
  changed = Take(s->WmkInfo, d.WmkInfo) || changed;
  changed = Take(s->bHeadFooter, d.bHeadFooter) || changed;
  changed = Take(s->bNumbering, d.bNumbering) || changed;
  changed = Take(s->nHFE_DevSetting, d.nHFE_DevSetting) || changed;
  changed = Take(s->bCopyProtect, d.bCopyProtect) || changed;
  // Comes before StampShowSwitches, which refills the watermark list. Restored records do not
  // count towards `changed`, so they alone do not mark the page changed.
  RestoreBuiltInWatermarks(context);
  StampShowSwitches(page, context, *s);
  StampSelectDevSetting(page, *s);
  changed = TakeOverlay(page, context, *s, d) || changed;
  changed = Take(s->DateTimePageNo.bDateTime, d.DateTimePageNo.bDateTime) || changed;
  changed = Take(s->DateTimePageNo.bPageNo, d.DateTimePageNo.bPageNo) || changed;
  StampCheck(page, kStampDateTime, s->DateTimePageNo.bDateTime);
  StampCheck(page, kStampPageNumber, s->DateTimePageNo.bPageNo);
  // Constraints and hints run only after a real difference and once all fields are copied, so they
  // see the complete set of defaults.
  if (changed) {
    DoConstraints(0, page, StampState().tooltip, 0, -1);
    DispHintControl(page, context, kStampPageId);
    MarkPageChanged(page);
  }
  // The redisplay happens even when nothing differed. The controls come first, then the draw
  // record is rebuilt from the WmkInfo just taken, and the panel is invalidated after that so it
  // repaints from the new record.
  StampPage_UpdateControls(page, context);
  InvalidateRect(page, nullptr, FALSE);
  StampRebuildDrawRecord(context);
  StampInvalidatePanel(page);
}

}  // namespace vx::dproc
