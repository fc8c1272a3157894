// Fill, select and store steps of the colour dialogs' combos.
#include <ddproc/choice_combo.h>

namespace vx::ddproc {

// Loads a combo from a table that ends at an empty keyword and keeps each row's value as item
// data, so selecting and reading go by value and not by position.
void FillChoiceCombo(HWND combo, const OptionEntry* table) {
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  if (table == nullptr) return;
  for (LONG i = 0; table[i].head.szKeyword[0] != 0; ++i) {
    const LRESULT at = SendMessageW(combo, CB_INSERTSTRING, WPARAM(i), LPARAM(table[i].szDisplay));
    if (at >= 0) SendMessageW(combo, CB_SETITEMDATA, WPARAM(at), LPARAM(table[i].head.nValue));
  }
}

BOOL SelectComboByValue(HWND combo, LONG value) {
  const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    if (LONG(SendMessageW(combo, CB_GETITEMDATA, WPARAM(i), 0)) == value) {
      SendMessageW(combo, CB_SETCURSEL, WPARAM(i), 0);
      return TRUE;
    }
  }
  // No item carries the value: an index equal to the count is out of range, so CB_SETCURSEL clears
  // the selection and a later ReadComboChoice returns FALSE.
  SendMessageW(combo, CB_SETCURSEL, WPARAM(count < 0 ? 0 : count), 0);
  return FALSE;
}

BOOL ReadComboChoice(HWND combo, LONG* value) {
  const LRESULT selection = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  if (selection < 0) return FALSE;
  *value = LONG(SendMessageW(combo, CB_GETITEMDATA, WPARAM(selection), 0));
  return TRUE;
}

}  // namespace vx::ddproc
