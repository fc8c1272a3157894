// The detail dialogs of the stamp page and the dialogs they open: the date
// and time format (template 2083) and the distribution number (183), each
// with its own copy of the settings for Cancel, and the date/time text the
// stamp dialogs show.
#pragma once

#include <plat/winuser.h>
#include <vx/dlg_disp_string.h>
#include <vx/oemdev.h>
#include <vx/option_entry.h>

namespace vx::dproc {

inline constexpr WORD kDateTimeFormatTemplate = 2083;
inline constexpr WORD kDistributionNumberTemplate = 183;
inline constexpr size_t kDateTimeTextChars = 64;  // 63 characters and the end

// The rows of the date and time formats, in list order, up to an end row
// with an empty keyword.
OptionEntry* DateFormatRows();
OptionEntry* TimeFormatRows();
const OptionEntry* FindDateFormatRow(LONG value);
const OptionEntry* FindTimeFormatRow(LONG value);

// The text of a date and time: the date row's name without its first and
// last character and a blank, with `with_time` the time row's name without
// its first character, then the last character of the whole dropped; at
// most 63 characters. A row left null adds nothing.
void DateTimeText(const OptionEntry* date, const OptionEntry* time, bool with_time, WCHAR (&out)[kDateTimeTextChars]);
// The same for a stored block.
void DateTimeText(const OemDateTimeFormat& block, WCHAR (&out)[kDateTimeTextChars]);

DlgDispString* DateTimeFormatStrings();
DlgDispString* DistributionNumberStrings();

// Date and time format (2083), run with the page context; the page work's
// date/time selector picks the block (1 copy protection, else the stamp's).
INT_PTR CALLBACK DateTimeFormatDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
// Distribution number (183); the distribution-number selector picks the
// pair (1 copy protection, else the header/footer's).
INT_PTR CALLBACK DistributionNumberDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace vx::dproc
