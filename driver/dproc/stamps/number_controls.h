// The whole numbers of the stamp dialogs: an edit with its up-down control
// over a range, a number shown in decimal, and the number an edit holds.
#pragma once

#include <plat/winuser.h>

namespace vx::dproc {

// Above every range these dialogs offer: what LeadingEditNumber answers at
// the latest once the digits run past nine.
inline constexpr LONG kEditNumberTooLong = 100'000'000;

// `number` in decimal as the text of `control`; with `eight_digits` at least
// eight digits, filled with leading zeros.
void SetDlgItemNumber(HWND dialog, int control, LONG number, bool eight_digits = false);
// The edit takes at most `digits` characters; the up-down control counts
// in decimal over low..high.
void PrepareNumberSpin(HWND dialog, int edit, int spin, LONG low, LONG high, int digits);
// The up-down control's position and the edit's text from `number`.
void ShowSpinNumber(HWND dialog, int edit, int spin, LONG number);
// The edit's number: its digits up to the first other character; 0 when
// there are none, and at least kEditNumberTooLong when there are more than
// eight.
LONG LeadingEditNumber(HWND dialog, int edit);

}  // namespace vx::dproc
