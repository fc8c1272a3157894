// The stamp dialogs' whole numbers; see number_controls.h.
#include "number_controls.h"

#include <cstdio>

#include <plat/commctrl.h>

namespace vx::dproc {

// Carries whole numbers between dialog controls and LONG values. Numbers go out as decimal text
// and up-down messages, and come back by reading an edit's leading digits.
void SetDlgItemNumber(HWND dialog, int control, LONG number, bool eight_digits) {
  char digits[16];
  std::snprintf(digits, sizeof digits, eight_digits ? "%08ld" : "%ld", long(number));
  WCHAR text[16] = {};
  for (size_t i = 0; digits[i] != 0; ++i) text[i] = WCHAR(digits[i]);
  SetDlgItemTextW(dialog, control, text);
}

void PrepareNumberSpin(HWND dialog, int edit, int spin, LONG low, LONG high, int digits) {
  SendDlgItemMessageW(dialog, edit, EM_LIMITTEXT, WPARAM(digits), 0);
  SendDlgItemMessageW(dialog, spin, UDM_SETBASE, 10, 0);
  SendDlgItemMessageW(dialog, spin, UDM_SETRANGE32, WPARAM(low), LPARAM(high));
}

void ShowSpinNumber(HWND dialog, int edit, int spin, LONG number) {
  // A position outside the range is clamped by the control, while the edit shows `number` as
  // given.
  SendDlgItemMessageW(dialog, spin, UDM_SETPOS32, 0, number);
  SetDlgItemNumber(dialog, edit, number);
}

LONG LeadingEditNumber(HWND dialog, int edit) {
  WCHAR text[64] = {};
  GetDlgItemTextW(dialog, edit, text, 64);
  LONG value = 0;
  for (const WCHAR* c = text; *c >= u'0' && *c <= u'9'; ++c) {
    // Tested before each multiplication, so `value` cannot overflow: nine digits reach at most
    // 999999999, and a tenth answers kEditNumberTooLong.
    if (value >= kEditNumberTooLong) return kEditNumberTooLong;
    value = value * 10 + (*c - u'0');
  }
  return value;
}

}  // namespace vx::dproc
