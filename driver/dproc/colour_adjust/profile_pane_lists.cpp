// The lists of the profile pane: the fixed rows of the three profile lists,
// followed under an option-item host by the printer-resident entries of the
// sheet's shared lists; what an item stands for; the stored choice shown and
// read back; and the owner drawing of the items.
#include <vx/profile_display.h>
#include <vx/page_services.h>
#include <vx/static_choice_lists.h>

#include "profile_pane.h"

namespace vx::dproc {
namespace {

// Keeps two kinds of items in each profile combo and translates between items and stored values.
// FillProfileList puts the fixed rows first, with a pointer to the row as item data, and the
// resident entries after them, with a number as item data. The count of fixed rows, kept in
// PageWork, is the border by which ProfileItemValue and DrawProfileItem decide how to read the
// data. Selecting and reading back both go through ProfileItemValue, so they agree on what an item
// stands for. A list must be filled before the other functions are used on it.
constexpr int kDrawAttempts = 5;

HWND List(HWND pane, int control) { return GetDlgItem(pane, control); }

// PageWork is packed: its fields are read and written by name, never
// through a pointer.
void SetFixedCount(PageWork* work, ProfileList list, LONG count) {
  if (work == nullptr) return;
  switch (list) {
    case ProfileList::kRgbSource: work->nRGBSrcFixedCount = count; break;
    case ProfileList::kDestination: work->nDestFixedCount = count; break;
    case ProfileList::kSimulation: work->nSimFixedCount = count; break;
  }
}

}  // namespace

int ProfileListControl(ProfileList list) {
  return list == ProfileList::kRgbSource ? kProfileRgbList : list == ProfileList::kDestination ? kProfileDestList
                                                                                               : kProfileSimList;
}

LONG ProfileFixedCount(const PageContext* page, ProfileList list) {
  const PageWork* work = GetPageWork(page);
  if (work == nullptr) return 0;
  switch (list) {
    case ProfileList::kRgbSource: return work->nRGBSrcFixedCount;
    case ProfileList::kDestination: return work->nDestFixedCount;
    case ProfileList::kSimulation: return work->nSimFixedCount;
  }
  return 0;
}

void FillProfileList(HWND pane, const PageContext* page, ProfileList list) {
  HWND combo = List(pane, ProfileListControl(list));
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  const OptionEntry* rows = ProfileFixedRows(list);
  for (DWORD i = 0; rows != nullptr && OptionIsRow(&rows[i].head); ++i) {
    if (IsHiddenProfileRow(rows[i].head)) continue;
    const LRESULT at = SendMessageW(combo, CB_ADDSTRING, 0, LPARAM(rows[i].szDisplay));
    // The combo keeps the bare pointer, so the rows must outlive the list's content. The index
    // returned by CB_ADDSTRING is used because hidden rows are skipped and i can run ahead of the
    // item position.
    SendMessageW(combo, CB_SETITEMDATA, WPARAM(at), LPARAM(&rows[i]));
  }
  // Counted before any resident entry is added, so that items 0 to fixed - 1 are exactly those
  // holding row pointers.
  const LONG fixed = LONG(SendMessageW(combo, CB_GETCOUNT, 0, 0));
  SetFixedCount(GetPageWork(page), list, fixed);
  if (IsSheetStateHost(page)) return;
  const LONG limit = ProfileIndexLimit(list);
  for (DWORD i = 0, n = SharedProfileCount(page, list); i < n; ++i) {
    const ColorProfileRef* entry = SharedProfileEntry(page, list, limit + LONG(i));
    WCHAR text[kProfileDisplayCapacity];
    // An entry without a display text is left out, so item position and entry number can differ.
    // With 4 fixed rows, a limit of 20 and entry 1 skipped, entries 0 and 2 become items 4 and 5
    // with data 20 and 22.
    if (entry == nullptr || !FormatProfileDisplayName(*entry, text, kProfileDisplayCapacity)) continue;
    const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    // CB_INSERTSTRING at the end never sorts, unlike CB_ADDSTRING in a sorted combo, so no
    // resident entry can land among the fixed rows.
    const LRESULT at = SendMessageW(combo, CB_INSERTSTRING, WPARAM(count), LPARAM(text));
    SendMessageW(combo, CB_SETITEMDATA, WPARAM(at), LPARAM(limit + LONG(i)));
  }
}

BOOL ProfileItemValue(HWND pane, const PageContext* page, ProfileList list, LONG item, LONG* value) {
  HWND combo = List(pane, ProfileListControl(list));
  // CB_GETCURSEL's -1 for no selection is refused here, so SelectedProfileValue needs no test of
  // its own. On FALSE, *value is untouched.
  if (item < 0 || item >= LONG(SendMessageW(combo, CB_GETCOUNT, 0, 0))) return FALSE;
  const LRESULT data = SendMessageW(combo, CB_GETITEMDATA, WPARAM(item), 0);
  if (item < ProfileFixedCount(page, list)) {
    // The data was stored as a pointer to an OptionEntry and is read as its OptionHead, which
    // works only while the head is the entry's first member.
    const auto* row = reinterpret_cast<const OptionHead*>(data);
    if (row == nullptr || data == LRESULT(-1)) return FALSE;
    *value = row->nValue;
  } else {
    *value = LONG(data);
  }
  return TRUE;
}

BOOL SelectedProfileValue(HWND pane, const PageContext* page, ProfileList list, LONG* value) {
  const LONG item = LONG(SendMessageW(List(pane, ProfileListControl(list)), CB_GETCURSEL, 0, 0));
  return ProfileItemValue(pane, page, list, item, value);
}

// Fixed and resident items are compared by the same value. They stay distinct as long as the fixed
// rows' values are below the limit at which the resident ones start. When nothing matches, the
// current selection is left as it is.
BOOL SelectProfileValue(HWND pane, const PageContext* page, ProfileList list, LONG value) {
  HWND combo = List(pane, ProfileListControl(list));
  const LONG count = LONG(SendMessageW(combo, CB_GETCOUNT, 0, 0));
  for (LONG item = 0; item < count; ++item) {
    LONG at = 0;
    if (ProfileItemValue(pane, page, list, item, &at) && at == value) {
      SendMessageW(combo, CB_SETCURSEL, WPARAM(item), 0);
      return TRUE;
    }
  }
  return FALSE;
}

void DrawProfileItem(const PageContext* page, ProfileList list, const DRAWITEMSTRUCT* item) {
  DrawOwnerDrawnRow(item, [&] {
    UINT icon = 0;
    LPCWSTR text = nullptr;
    // Declared outside the branches because text may point into it until the drawing below is
    // done.
    WCHAR resident[kProfileDisplayCapacity];
    if (LONG(item->itemID) < ProfileFixedCount(page, list)) {
      if (const auto* row = reinterpret_cast<const OptionEntry*>(item->itemData)) {
        // An unmarked row gets icon 0. The cast through WORD keeps only the low 16 bits, so -2
        // becomes 65534 instead of a sign-extended 32-bit number.
        icon = row->head.nMark != 0 ? UINT(WORD(row->head.sIcon)) : 0;
        text = row->szDisplay;
      }
    } else if (const ColorProfileRef* entry = SharedProfileEntry(page, list, LONG(item->itemData))) {
      if (FormatProfileDisplayName(*entry, resident, kProfileDisplayCapacity)) text = resident;
    }
    if (text != nullptr) {
      if (list == ProfileList::kRgbSource) {
        // Stops at the first drawing that succeeds and gives up after five tries.
        for (int attempt = 0; attempt < kDrawAttempts && !DrawItemIconText2(item, icon, text); ++attempt) {
        }
      } else {
        DrawItemIconText(item, icon, text);
      }
    }
  });
}

}  // namespace vx::dproc
