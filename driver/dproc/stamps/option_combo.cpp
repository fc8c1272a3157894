// Combo boxes of choice rows; see option_combo.h.
#include "option_combo.h"

#include <cstring>

namespace vx::dproc {
namespace {

// Ties combo items to choice rows by keeping each row's address as item data. FillOptionCombo
// stores the addresses and the selection functions turn them back into pointers, so the rows must
// stay in place as long as the combo holds them.
constexpr size_t kNameChars = 48;

const OptionHead* ItemRow(HWND combo, LRESULT index) {
  const LRESULT data = SendMessageW(combo, CB_GETITEMDATA, WPARAM(index), 0);
  return data == CB_ERR ? nullptr : reinterpret_cast<const OptionHead*>(data);
}

}  // namespace

void FillOptionCombo(HWND dialog, int control, const void* rows, size_t row_size) {
  HWND combo = GetDlgItem(dialog, control);
  if (combo == nullptr || rows == nullptr) return;
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  const BYTE* at = static_cast<const BYTE*>(rows);
  // Stepping by `row_size` lets longer rows with the same beginning share this loop. The row with
  // the empty keyword ends it and is not inserted.
  for (WPARAM index = 0;; ++index, at += row_size) {
    const auto* head = reinterpret_cast<const OptionHead*>(at);
    if (head->szKeyword[0] == 0) break;
    // A marked row may lie at an odd address: its name is copied as bytes.
    WCHAR name[kNameChars] = {};
    std::memcpy(name, at + sizeof(OptionHead), sizeof name);
    // A name filling all 48 characters loses its last one, so the string is terminated.
    name[kNameChars - 1] = 0;
    const LRESULT item = SendMessageW(combo, CB_INSERTSTRING, index, reinterpret_cast<LPARAM>(name));
    if (item >= 0) SendMessageW(combo, CB_SETITEMDATA, WPARAM(item), reinterpret_cast<LPARAM>(head));
  }
}

const OptionHead* SelectedOptionRow(HWND dialog, int control) {
  HWND combo = GetDlgItem(dialog, control);
  const LRESULT at = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  return at == CB_ERR ? nullptr : ItemRow(combo, at);
}

void SelectOptionValue(HWND dialog, int control, LONG value) {
  HWND combo = GetDlgItem(dialog, control);
  const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    const OptionHead* row = ItemRow(combo, i);
    if (row != nullptr && row->nValue == value) {
      SendMessageW(combo, CB_SETCURSEL, WPARAM(i), 0);
      return;
    }
  }
  SendMessageW(combo, CB_SETCURSEL, WPARAM(-1), 0);
}

}  // namespace vx::dproc
