// The stamp page's watermark list (1280): one row per entry of the sheet's
// display order, the record a row names, the selection read into the live
// settings, the synchronisation after a refill and the rows' drawing.
#include <algorithm>
#include <cstring>

#include <plat/commctrl.h>
#include <vx/page_services.h>

#include <dproc/doc_page.h>
#include <dproc/page_helpers.h>
#include <dproc/stamp_page.h>

#include "stamp_parts.h"

namespace vx::dproc {
namespace {

// Fills the list box with titles and attaches to each row a pointer to its display entry, which
// later leads back to the full record by scope and title. Reading the selection and synchronising
// after a refill both use that lookup and copy the record found into the live settings. The row
// pointers lead into the page work's display array, so that array must stay in place until the
// list is filled again.
constexpr UINT kListImage = 482, kListMask = 483;
constexpr LONG kIconSize = 16;

HWND List(HWND page) { return GetDlgItem(page, kStampWatermarkList); }

const WmkDisplayRow* RowEntry(HWND page, LONG position) {
  HWND list = List(page);
  // Bounds are tested before the pointer is fetched: with 3 rows only positions 0 to 2 pass, and
  // the -1 of an empty selection is refused.
  if (list == nullptr || position < 0 || position >= LONG(SendMessageW(list, LB_GETCOUNT, 0, 0))) return nullptr;
  const LRESULT data = SendMessageW(list, LB_GETITEMDATA, WPARAM(position), 0);
  return data == LB_ERR ? nullptr : reinterpret_cast<const WmkDisplayRow*>(data);
}

// Titles compared up to their terminator, within their 32 units. Records
// of a WmkInfo array lie at odd addresses: the titles are copied as bytes.
bool SameTitle(const void* record_title, const WCHAR (&name)[32]) {
  WCHAR a[32], b[32];
  std::memcpy(a, record_title, sizeof a);
  std::memcpy(b, name, sizeof b);
  // Units after a common terminator are ignored; two titles that fill all 32 units without one are
  // equal when every unit matches.
  for (int i = 0; i < 32; ++i) {
    if (a[i] != b[i]) return false;
    if (a[i] == 0) return true;
  }
  return true;
}

}  // namespace

void StampFillWatermarkList(HWND page, const PageContext* context) {
  HWND list = List(page);
  const PageWork* work = GetPageWork(context);
  if (list == nullptr) return;
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  for (LONG i = 0; work != nullptr && work->pWmkDisplayList != nullptr && i < work->nWmkDisplayCount; ++i) {
    const WmkDisplayRow& entry = work->pWmkDisplayList[i];
    // The 33rd unit stays zero, so a title that fills all 32 units still ends properly.
    WCHAR name[33] = {};
    std::copy_n(entry.szWmkTitle, 32, name);
    const LRESULT at = SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    // The pointer goes to the index the list box returned, not to i, as the two may differ in a
    // sorted list. A negative answer means that no row was added.
    if (at >= 0) SendMessageW(list, LB_SETITEMDATA, WPARAM(at), reinterpret_cast<LPARAM>(&entry));
  }
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
}

// The entry's bShared picks the one array that is searched, so equal titles in the two lists don't
// mix. Within an array the first match wins, and *shared is written only on success.
const WmkInfo* StampFindWatermark(HWND page, const PageContext* context, LONG position, bool* shared) {
  const WmkDisplayRow* entry = RowEntry(page, position);
  const PageWork* work = GetPageWork(context);
  if (entry == nullptr || work == nullptr) return nullptr;
  const bool is_shared = entry->bShared != 0;
  const WmkInfo* records = is_shared ? work->pSharedWmkList : work->pUserWmkList;
  const LONG count = is_shared ? work->nSharedWmkCount : work->nUserWmkCount;
  for (LONG i = 0; records != nullptr && i < count; ++i) {
    if (!SameTitle(&records[i].szWmkTitle, entry->szWmkTitle)) continue;
    if (shared != nullptr) *shared = is_shared;
    return &records[i];
  }
  return nullptr;
}

BOOL StampReadWatermarkSelection(HWND page, const PageContext* context) {
  OEMDEV* s = GetPageSettings(context);
  HWND list = List(page);
  if (s == nullptr || list == nullptr) return FALSE;
  const LRESULT selected = SendMessageW(list, LB_GETCURSEL, 0, 0);
  if (selected == LB_ERR) return FALSE;
  const WmkInfo* record = StampFindWatermark(page, context, LONG(selected), nullptr);
  if (record == nullptr) return FALSE;
  // Record and position change together; each failure above returns before either is touched.
  s->WmkInfo = *record;
  s->wWmkListPos = WORD(selected);
  return TRUE;
}

void StampSyncWatermark(HWND page, const PageContext* context) {
  OEMDEV* s = GetPageSettings(context);
  HWND list = List(page);
  if (s == nullptr) return;
  const LONG rows = list != nullptr ? LONG(SendMessageW(list, LB_GETCOUNT, 0, 0)) : 0;
  // Position 5 in a list of 4 rows falls back to 0. Position 0 is exempt, so an empty list doesn't
  // mark the page as changed.
  if (s->wWmkListPos != 0 && LONG(s->wWmkListPos) >= rows) {
    s->wWmkListPos = 0;
    MarkPageChanged(page);
  }
  if (const WmkInfo* record = StampFindWatermark(page, context, s->wWmkListPos, nullptr)) {
    // Only title and text decide whether the record is copied again; the page is marked as changed
    // only when a copy is made.
    if (std::memcmp(record->szWmkTitle, s->WmkInfo.szWmkTitle, sizeof record->szWmkTitle) != 0 ||
        std::memcmp(record->szWmkStr, s->WmkInfo.szWmkStr, sizeof record->szWmkStr) != 0) {
      s->WmkInfo = *record;
      MarkPageChanged(page);
    }
  }
  StampPage_UpdateControls(page, context);
  // LB_SETCURSEL sends no selection notification, so this doesn't run the page's selection
  // handling again.
  if (list != nullptr) SendMessageW(list, LB_SETCURSEL, s->wWmkListPos, 0);
}

void StampDrawWatermarkRow(HWND, const DRAWITEMSTRUCT* item) {
  // An item id of -1 comes from an empty list box that has the focus: there is no row data to
  // read.
  if (item == nullptr || item->itemID == UINT(-1)) {
    if (item != nullptr) DrawItemFocus(item);
    return;
  }
  DrawItemBackground(item);
  if (const auto* entry = reinterpret_cast<const WmkDisplayRow*>(item->itemData)) {
    WCHAR name[33] = {};
    std::copy_n(entry->szWmkTitle, 32, name);
    DrawItemMaskedBitmapText(item, kListImage, kListMask, entry->bShared != 0 ? 0 : 1, name, kIconSize, kIconSize);
  }
  if ((item->itemState & ODS_FOCUS) != 0) DrawItemFocus(item);
}

}  // namespace vx::dproc
