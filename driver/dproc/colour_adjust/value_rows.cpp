// The value rows of -9..+9 of the matching and balance panes: an edit with
// its up-down control, a slider and two bound labels.
#include <algorithm>

#include <dproc/colour_adjust.h>
#include <dproc/common_helpers.h>
#include <dproc/consistency_rules.h>
#include <dproc/page_helpers.h>

namespace vx::dproc {
namespace {

// Keeps the edit, up-down control, slider and stored signed char of one adjustment in step. The
// edit's text is the source of the value: typing goes through StoreEdit to the member and the
// slider, while a slider move first goes to the up-down control and is then read back from the
// edit. ColorAdjust_PrepareValueRow sets the limits and has to run before values are shown. Text
// that is no number in range never reaches the member.
constexpr int kEditChars = 64;
constexpr DWORD kRangeCaption = 1, kRangeLeadIn = 2;

// A whole signed decimal number of at most nine digits; FALSE otherwise.
bool ParseSigned(LPCWSTR text, LONG* value) {
  const bool negative = text[0] == u'-';
  int i = negative ? 1 : 0;
  if (text[i] == 0) return false;
  LONG v = 0;
  for (int digits = 0; text[i] != 0; ++i, ++digits) {
    // The limit is tested before the next digit is added, so v is at most 999999999 and cannot
    // overflow a 32-bit LONG. A leading plus sign is refused, and leading zeros count as digits.
    if (text[i] < u'0' || text[i] > u'9' || digits >= 9) return false;
    v = v * 10 + (text[i] - u'0');
  }
  *value = negative ? -v : v;
  return true;
}

BOOL StoreEdit(HWND pane, const ColourValueRow& row, signed char* member, bool move_slider) {
  WCHAR text[kEditChars + 1] = {};
  GetDlgItemTextW(pane, row.edit, text, kEditChars + 1);
  FilterNumericEditText(pane, row.edit, text, TRUE, FALSE);
  LONG value = 0;
  // Half-typed text such as a lone minus sign, or a number out of range such as 12, leaves member,
  // slider and sample as they were. The result is TRUE all the same.
  if (member == nullptr || !ColorAdjust_ReadValue(pane, row.edit, &value)) return TRUE;
  *member = static_cast<signed char>(value);
  if (move_slider) SendDlgItemMessageW(pane, row.slider, TBM_SETPOS, TRUE, value);
  if (row.sample != 0) InvalidateRect(GetDlgItem(pane, row.sample), nullptr, FALSE);
  return TRUE;
}

}  // namespace

void ColorAdjust_PrepareValueRow(HWND pane, const ColourValueRow& row) {
  SendDlgItemMessageW(pane, row.edit, EM_LIMITTEXT, WPARAM(MaxDigitCount(DWORD(kAdjustMin), DWORD(kAdjustMax))), 0);
  SendDlgItemMessageW(pane, row.spin, UDM_SETRANGE32, WPARAM(kAdjustMin), LPARAM(kAdjustMax));
  // The message packs both limits into 16-bit halves: -9 travels as 0xFFF7 and the slider reads it
  // back as signed.
  SendDlgItemMessageW(pane, row.slider, TBM_SETRANGE, TRUE, MAKELPARAM(WORD(SHORT(kAdjustMin)), WORD(SHORT(kAdjustMax))));
  SendDlgItemMessageW(pane, row.slider, TBM_SETTICFREQ, 1, 0);
  SendDlgItemMessageW(pane, row.slider, TBM_SETPAGESIZE, 0, 1);
  SendDlgItemMessageW(pane, row.slider, TBM_SETLINESIZE, 0, 1);
  WCHAR text[16] = {};
  wsprintfW(text, u"%d", kAdjustMin);
  SetDlgItemTextW(pane, row.low_label, text);
  wsprintfW(text, u"+%d", kAdjustMax);
  SetDlgItemTextW(pane, row.high_label, text);
  // A single entry of step 1 from second 0 keeps the arrows from speeding up while held down.
  UDACCEL accel{0, 1};
  SendDlgItemMessageW(pane, row.spin, UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&accel));
}

// Writes the number without a plus sign, which ParseSigned would refuse. The slider is not moved
// here.
void ColorAdjust_ShowValue(HWND pane, const ColourValueRow& row, LONG value) {
  SendDlgItemMessageW(pane, row.spin, UDM_SETPOS32, 0, value);
  WCHAR text[16] = {};
  wsprintfW(text, u"%d", value);
  SetDlgItemTextW(pane, row.edit, text);
}

BOOL ColorAdjust_ReadValue(HWND pane, int edit, LONG* value) {
  WCHAR text[kEditChars + 1] = {};
  GetDlgItemTextW(pane, edit, text, kEditChars + 1);
  LONG v = 0;
  if (!ParseSigned(text, &v) || v < kAdjustMin || v > kAdjustMax) return FALSE;
  *value = v;
  return TRUE;
}

BOOL ColorAdjust_OnValueEdit(HWND pane, const ColourValueRow& row, signed char* member) {
  return StoreEdit(pane, row, member, true);
}

BOOL ColorAdjust_OnValueSlider(HWND pane, const ColourValueRow& row, signed char* member) {
  const LRESULT position = SendDlgItemMessageW(pane, row.slider, TBM_GETPOS, 0, 0);
  // StoreEdit takes the value from the edit, so the up-down control has to pass this position on
  // to the edit's text first. The slider is already in place, hence false for move_slider.
  SendDlgItemMessageW(pane, row.spin, UDM_SETPOS32, 0, position);
  StoreEdit(pane, row, member, false);
  return FALSE;
}

void ColorAdjust_RangeWarning(HWND pane, int edit, DWORD message) {
  MsgBoxFmtInt(pane, kRangeCaption, kRangeLeadIn, message, MB_ICONWARNING, kAdjustMin, kAdjustMax);
  FocusDlgItem(pane, edit);
}

}  // namespace vx::dproc
