// Drop-down lists of choice rows, on the pages and dialogs of several
// families; see dproc/choice_row_combo.h.
#include <plat/winuser.h>
#include <vx/option_entry.h>
#include <vx/page_services.h>

#include <dproc/choice_table.h>
#include <dproc/page_helpers.h>

#include <dproc/choice_row_combo.h>

namespace vx::dproc {
namespace {

// Fills a combo box from a chain of option rows and keeps each row's address as the item data.
// Selection by value, reading the chosen value and drawing all go back to the row through that
// address, so the rows must outlive the items in the combo box. Names are read in place at a fixed
// byte offset inside the row.
LPCWSTR RowName(const OptionHead* row) {
  return reinterpret_cast<LPCWSTR>(reinterpret_cast<const BYTE*>(row) + kOptionNameOffset);
}

// Gives null both for a failed query and for an item without a row; callers need only one test.
const OptionHead* ItemRow(HWND combo, LRESULT index) {
  const LRESULT data = SendMessageW(combo, CB_GETITEMDATA, WPARAM(index), 0);
  return data == CB_ERR || data == 0 ? nullptr : reinterpret_cast<const OptionHead*>(data);
}

struct FoldPicture {
  LONG value;
  UINT image, mask;
};
constexpr FoldPicture kFoldPictures[] = {
    {1, 1002, 1003}, {2, 1002, 1003}, {3, 988, 979},   {4, 990, 991},   {5, 992, 993},
    {6, 994, 995},   {7, 1004, 1005}, {8, 1006, 999},  {9, 980, 981},   {10, 982, 983},
    {11, 984, 985},  {12, 986, 987},  {13, 998, 989},  {14, 1000, 1001}, {15, 996, 997},
};
// Used for 0 and for each value the table does not list, so drawing gets a picture pair in every
// case.
constexpr FoldPicture kOtherFold{0, 178, 180};

FoldPicture FoldPictureOf(LONG value) {
  for (const FoldPicture& p : kFoldPictures)
    if (p.value == value) return p;
  return kOtherFold;
}

}  // namespace

void FillRowCombo(HWND dialog, int control, const void* rows, int item_height) {
  HWND combo = GetDlgItem(dialog, control);
  if (combo == nullptr) return;
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  // Index -1 addresses the selection field; the list items get their height one by one below.
  if (item_height > 0) SendMessageW(combo, CB_SETITEMHEIGHT, WPARAM(-1), item_height);
  for (auto* row = static_cast<const OptionHead*>(rows); OptionIsRow(row); row = OptionNext(row)) {
    const LRESULT index = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(RowName(row)));
    // Both CB_ERR and CB_ERRSPACE are negative; such a row is left out and the rest still go in.
    if (index < 0) continue;
    // The returned index is used rather than a running count, because a sorted combo box may
    // insert the row anywhere.
    SendMessageW(combo, CB_SETITEMDATA, WPARAM(index), reinterpret_cast<LPARAM>(row));
    if (item_height > 0) SendMessageW(combo, CB_SETITEMHEIGHT, WPARAM(index), item_height);
  }
}

void SelectRowByValue(HWND dialog, int control, LONG value) {
  HWND combo = GetDlgItem(dialog, control);
  if (combo == nullptr) return;
  const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
  // The first row with the value wins; if none has it, -1 clears the selection.
  LRESULT found = -1;
  for (LRESULT i = 0; i < count && found < 0; ++i) {
    const OptionHead* row = ItemRow(combo, i);
    if (row != nullptr && row->nValue == value) found = i;
  }
  SendMessageW(combo, CB_SETCURSEL, WPARAM(found), 0);
}

// Writes *value only when it returns TRUE, so a caller's preset survives a missing control, an
// empty selection or an item without a row.
BOOL SelectedRowValue(HWND dialog, int control, LONG* value) {
  HWND combo = GetDlgItem(dialog, control);
  if (combo == nullptr) return FALSE;
  const LRESULT index = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  if (index == CB_ERR) return FALSE;
  const OptionHead* row = ItemRow(combo, index);
  if (row == nullptr) return FALSE;
  *value = row->nValue;
  return TRUE;
}

void DrawRowItem(const DRAWITEMSTRUCT* item, bool fold_pictures) {
  DrawOwnerDrawnRow(item, [&] {
    if (const OptionHead* row = reinterpret_cast<const OptionHead*>(item->itemData)) {
      if (fold_pictures) {
        const FoldPicture p = FoldPictureOf(row->nValue);
        DrawItemMaskedBitmapText(item, p.image, p.mask, 0, RowName(row), 32, 32);
      } else {
        // A zero nMark passes icon 0; otherwise a zero sIcon falls back to the default. The USHORT
        // cast keeps the low 16 bits, so -25536 becomes id 40000.
        DrawItemIconText(item, row->nMark != 0 ? UINT(USHORT(row->sIcon != 0 ? row->sIcon : kOptionDefaultIcon)) : 0,
                         RowName(row));
      }
    }
  });
}

}  // namespace vx::dproc
