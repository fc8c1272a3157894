// The width edit of the Perfect Binding Setting and TAB image shift dialogs;
// see width_editor.h and dproc/finish_page.h.
#include <cstring>

#include <plat/commctrl.h>
#include <plat/text.h>
#include <plat/winuser.h>

#include <dproc/common_helpers.h>
#include <dproc/constraint_engine.h>
#include <dproc/data_format.h>
#include <dproc/finish_page.h>
#include <dproc/hints_tooltips.h>
#include <dproc/message_tables.h>
#include <dproc/module_state.h>
#include <dproc/page_helpers.h>
#include <dproc/sub_dialog.h>

#include "width_editor.h"

namespace vx::dproc {
namespace {

// Edits a width that is stored both in 0.1 mm and in 0.001 inch, for any dialog that describes its
// controls and fields in a WidthEditor. Typing reaches OnWidthTyped, which moves the spin and
// stores the value if it is in range; a spin step writes the text instead and marks itself with
// kSubDlgSpinStep so that the two do not chase each other. Limits come from the editor in mm and
// are converted for inches. The unit in the settings decides how ReadWidth parses the text, so it
// must match what the edit shows.
constexpr DWORD kJoinedUnits = 290;    // the joined format text
constexpr DWORD kMessageUnits = 260;   // the filled message
constexpr DWORD kLabelUnits = 260;
constexpr int kMaxWholeDigits = 6;     // more cannot be a width, nor fit a number
constexpr int kHelpButton = 9;

// The text's number scaled by 100 or 1,000; a text with more whole digits
// than a width can have answers a value beyond every range, with its sign.
LONG ParseScaled(LPCWSTR text, int places) {
  LPCWSTR p = text;
  while (*p == u' ' || *p == u'\t') ++p;
  const bool negative = *p == u'-';
  if (*p == u'-' || *p == u'+') ++p;
  int digits = 0;
  while (*p >= u'0' && *p <= u'9') ++p, ++digits;
  // Even after TypedValue divides by ten this is 13,421,772, well above what a SHORT width can
  // hold, so the range test rejects it.
  if (digits > kMaxWholeDigits) return negative ? -0x7FFFFFF : 0x7FFFFFF;
  return places == 2 ? StrToFixed2(text) : StrToFixed3(text);
}

// The typed value in the unit of the radios: 0.1 mm or 0.001 inch.
LONG TypedValue(LPCWSTR text, bool mm) { return mm ? ParseScaled(text, 2) / 10 : ParseScaled(text, 3); }

void FormatBound(LONG unit, LONG value, LPWSTR out, DWORD capacity) {
  if (unit == 1) FixedToStr3(value, out, capacity);
  else FixedToStr1(value, out, capacity);
}

}  // namespace

// The pointer test matters because memcpy must not be given the same block as source and target.
void KeepBackup(const PageContext* context) {
  const OEMDEV* live = GetPageSettings(context);
  OEMDEV* backup = GetPageSettingsBackup(context);
  if (live != nullptr && backup != nullptr && live != backup) std::memcpy(backup, live, sizeof(OEMDEV));
}

// An inch is 254 tenths of a mm. Adding half the divisor rounds widths from zero up to the nearest
// step: 100 gives 394, and 394 turns back into 100.
LONG MmToInchWidth(LONG tenths) { return (tenths * 1000 + 127) / 254; }
LONG InchToMmWidth(LONG thousandths) { return (thousandths * 254 + 500) / 1000; }

// Rounds both ends inward so that no inch limit passes its mm limit: 10 to 300 becomes 40 to 1181.
// Ends of equal size, as in -50 to 50, give a symmetric range, here -196 to 196.
IntLimits MmRangeToInch(LONG minimum, LONG maximum) {
  const LONG low = minimum < 0 ? -minimum : minimum, high = maximum < 0 ? -maximum : maximum;
  if (low == high) return IntLimits{-(low * 1000 / 254), low * 1000 / 254};
  return IntLimits{(minimum * 1000 + 253) / 254, maximum * 1000 / 254};
}

// Writes magnitudes without signs: 10 to 300 in mm gives mm[1.0...30.0], and 40 to 1181 in inches
// gives inch[0.040...1.181]. A range of two zeros leaves the text empty.
void FormatWidthRangeLabel(LONG unit, LONG minimum, LONG maximum, LPWSTR out, DWORD capacity) {
  if (out == nullptr || capacity == 0) return;
  if (capacity > kLabelUnits) capacity = kLabelUnits;
  out[0] = 0;
  if (minimum == 0 && maximum == 0) return;
  const LONG scale = unit == 1 ? 1000 : 10;
  const LONG low = minimum < 0 ? -minimum : minimum, high = maximum < 0 ? -maximum : maximum;
  _snwprintf(out, capacity, unit == 1 ? u"inch[%d.%03d...%d.%03d]" : u"mm[%d.%0d...%d.%0d]", int(low / scale),
             int(low % scale), int(high / scale), int(high % scale));
  // _snwprintf writes no terminator when the text fills the buffer.
  out[capacity - 1] = 0;
}

// Runs before the spin moves, so the new value is worked out here from position and step, then
// held to the spin's range. Writing it to the buddy edit raises EN_UPDATE, which stores it through
// OnWidthTyped.
BOOL WidthSpin_OnDeltaPos(HWND dialog, const PageContext* context, const NMUPDOWN* change) {
  if (change == nullptr) return TRUE;
  HWND spin = change->hdr.hwndFrom;
  HWND buddy = reinterpret_cast<HWND>(SendMessageW(spin, UDM_GETBUDDY, 0, 0));
  INT low = 0, high = 0;
  SendMessageW(spin, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
  LONG value = change->iPos + change->iDelta;
  if (value > high) value = high;
  if (value < low) value = low;
  WCHAR text[kWidthTextUnits] = {};
  if (IsDlgButtonChecked(dialog, kUnitMmRadio) == BST_CHECKED) FixedToStr1(value, text, kWidthTextUnits);
  else FixedToStr3(value, text, kWidthTextUnits);
  // Must be set before SetWindowTextW, whose EN_UPDATE arrives inside that call.
  if (PageWork* work = GetPageWork(context)) work->nPageFlags |= kSubDlgSpinStep;
  SetWindowTextW(buddy, text);
  SetWindowLongPtrW(dialog, DWLP_MSGRESULT, 0);  // the spin takes the step
  return TRUE;
}

IntLimits WidthBounds(const WidthEditor& editor, LONG unit) {
  const IntLimits mm = editor.range();
  return unit == 1 ? MmRangeToInch(mm.nMin, mm.nMax) : mm;
}

// Takes the unit from the settings, not from the radios, so callers store the unit first. Typing
// is limited to the length of the longer bound.
void SetWidthRange(HWND dialog, const WidthEditor& editor, const OEMDEV& settings) {
  const LONG unit = settings.*editor.unit;
  const IntLimits bounds = WidthBounds(editor, unit);
  WCHAR low[kWidthTextUnits] = {}, high[kWidthTextUnits] = {}, label[kLabelUnits] = {};
  FormatBound(unit, bounds.nMin, low, kWidthTextUnits);
  FormatBound(unit, bounds.nMax, high, kWidthTextUnits);
  const int longer = lstrlenW(low) > lstrlenW(high) ? lstrlenW(low) : lstrlenW(high);
  SendDlgItemMessageW(dialog, editor.edit, EM_LIMITTEXT, WPARAM(longer), 0);
  SendDlgItemMessageW(dialog, editor.spin, UDM_SETRANGE32, WPARAM(bounds.nMin), LPARAM(bounds.nMax));
  FormatWidthRangeLabel(unit, bounds.nMin, bounds.nMax, label, kLabelUnits);
  SetDlgItemTextW(dialog, editor.label, label);
}

// Unit 1 is inch and every other value counts as mm, the same test the rest of the editor uses.
void ShowWidthUnit(HWND dialog, LONG unit) {
  CheckDlgButton(dialog, kUnitMmRadio, unit == 1 ? BST_UNCHECKED : BST_CHECKED);
  CheckDlgButton(dialog, kUnitInchRadio, unit == 1 ? BST_CHECKED : BST_UNCHECKED);
}

void ShowWidth(HWND dialog, const WidthEditor& editor, const OEMDEV& settings) {
  const bool inch = settings.*editor.unit == 1;
  // Read before the text is set, because the EN_UPDATE that follows can store widths again.
  const LONG value = inch ? settings.*editor.inch : settings.*editor.mm;
  WCHAR text[kWidthTextUnits] = {};
  FormatBound(inch ? 1 : 0, value, text, kWidthTextUnits);
  SetDlgItemTextW(dialog, editor.edit, text);
  SendDlgItemMessageW(dialog, editor.spin, UDM_SETPOS32, 0, LPARAM(SHORT(value)));
}

// Returns FALSE and leaves the settings alone for missing settings, empty text, or a width out of
// range when clamp is off. Otherwise it stores the width in both units, converting the one not
// typed.
BOOL ReadWidth(HWND dialog, const WidthEditor& editor, OEMDEV* settings, BOOL clamp) {
  if (settings == nullptr) return FALSE;
  WCHAR text[kWidthTextUnits + 1] = {};
  GetDlgItemTextW(dialog, editor.edit, text, kWidthTextUnits + 1);
  text[kWidthTextUnits] = 0;
  if (text[0] == 0) return FALSE;
  const bool inch = settings->*editor.unit == 1;
  const IntLimits bounds = WidthBounds(editor, inch ? 1 : 0);
  LONG value = TypedValue(text, !inch);
  if (value < bounds.nMin || value > bounds.nMax) {
    if (!clamp) return FALSE;
    value = value < bounds.nMin ? bounds.nMin : bounds.nMax;
  }
  settings->*editor.inch = SHORT(inch ? value : MmToInchWidth(value));
  settings->*editor.mm = SHORT(inch ? InchToMmWidth(value) : value);
  return TRUE;
}

void ShowWidthRangeMessage(HWND dialog, const WidthEditor& editor, const OEMDEV& settings) {
  const bool inch = settings.*editor.unit == 1;
  const IntLimits b = WidthBounds(editor, inch ? 1 : 0);
  WCHAR format[kJoinedUnits] = {}, text[kMessageUnits] = {}, caption[kMessageEntryUnits] = {};
  RangeMessageFormat(inch ? editor.inch_message : editor.mm_message, format, kJoinedUnits);
  // Remainders are taken from magnitudes, so the digits after the point are never negative. Limits
  // 40 and 1181 fill in 0, 40, 1 and 181; the mm message gets whole mm only, 1 and 30 for 10 and
  // 300.
  const LONG low = b.nMin < 0 ? -b.nMin : b.nMin, high = b.nMax < 0 ? -b.nMax : b.nMax;
  if (inch) FillDataFormat(text, kMessageUnits, format, {b.nMin / 1000, low % 1000, b.nMax / 1000, high % 1000});
  else FillDataFormat(text, kMessageUnits, format, {b.nMin / 10, b.nMax / 10});
  LoadMsgString(1, caption, kMessageEntryUnits);
  MessageBoxW(dialog, text, caption, MB_ICONEXCLAMATION | MB_OK);
}

void PrepareWidthSpin(HWND dialog, const WidthEditor& editor) {
  const IntLimits mm = editor.range();
  WCHAR low[kWidthTextUnits] = {}, high[kWidthTextUnits] = {};
  FixedToStr1(mm.nMin, low, kWidthTextUnits);
  FixedToStr1(mm.nMax, high, kWidthTextUnits);
  const int longer = lstrlenW(low) > lstrlenW(high) ? lstrlenW(low) : lstrlenW(high);
  SendDlgItemMessageW(dialog, editor.edit, EM_LIMITTEXT, WPARAM(longer), 0);
  HWND spin = GetDlgItem(dialog, editor.spin);
  // WidthSpin_OnDeltaPos finds the edit again through this buddy link.
  SendMessageW(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(GetDlgItem(dialog, editor.edit)), 0);
  if (SendMessageW(spin, UDM_GETBASE, 0, 0) != 10) SendMessageW(spin, UDM_SETBASE, 10, 0);
  SendMessageW(spin, UDM_SETRANGE32, WPARAM(mm.nMin), LPARAM(mm.nMax));
}

void OnWidthTyped(HWND dialog, const PageContext* context, const WidthEditor& editor) {
  WCHAR text[kWidthTextUnits + 1] = {};
  GetDlgItemTextW(dialog, editor.edit, text, kWidthTextUnits + 1);
  text[kWidthTextUnits] = 0;
  const LONG kept = FilterNumericEditText(dialog, editor.edit, text, TRUE, TRUE);
  if (kept >= 0 && kept <= LONG(kWidthTextUnits)) text[kept] = 0;
  PageWork* work = GetPageWork(context);
  // The text came from a spin step, and the spin is about to move by itself. Setting its position
  // here too would count the step twice, so the flag is only cleared.
  if (work != nullptr && (work->nPageFlags & kSubDlgSpinStep) != 0) {
    work->nPageFlags &= ~kSubDlgSpinStep;
  } else {
    const bool mm = IsDlgButtonChecked(dialog, kUnitMmRadio) == BST_CHECKED;
    SendDlgItemMessageW(dialog, editor.spin, UDM_SETPOS32, 0, LPARAM(SHORT(TypedValue(text, mm))));
  }
  // Half-typed text is often out of range: with a minimum of 10.0 mm, the 1 of 12.0 is not stored
  // and the last valid width stays.
  ReadWidth(dialog, editor, GetPageSettings(context), FALSE);
}

INT_PTR WidthDialogCommand(const WidthDialog& d, HWND dialog, const PageContext* context, int control, int code) {
  const WidthEditor& editor = *d.editor;
  // Tested ahead of the switch because the edit's id is known only at run time, and case labels
  // must be constants.
  if (control == editor.edit) {
    if (code != EN_UPDATE) return FALSE;
    OnWidthTyped(dialog, context, editor);
    return TRUE;
  }
  switch (control) {
    case kUnitMmRadio:
    case kUnitInchRadio:
      if (code != BN_CLICKED) return FALSE;
      OnWidthUnitClicked(dialog, context, editor, *d.tooltip, WORD(control), d.hint_dialog);
      d.after_unit(dialog, context);
      return TRUE;
    case IDC_DEFAULT_BUTTON: d.on_default(dialog, context); return TRUE;
    case IDOK:
      // An empty or out-of-range width keeps the dialog open, with the focus back in the edit.
      if (ReadWidth(dialog, editor, GetPageSettings(context), FALSE)) {
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (const OEMDEV* s = GetPageSettings(context)) ShowWidthRangeMessage(dialog, editor, *s);
      FocusDlgItem(dialog, editor.edit);
      return TRUE;
    case IDCANCEL: SubDialogCancel(dialog); return TRUE;
    case kHelpButton: ShowDriverHelp(dialog, HELP_CONTEXT, d.help_context); return TRUE;
    default: return FALSE;
  }
}

void OnWidthUnitClicked(HWND dialog, const PageContext* context, const WidthEditor& editor, HWND tooltip,
                        WORD radio, WORD hint_dialog) {
  OEMDEV* settings = GetPageSettings(context);
  if (settings == nullptr) return;
  const BYTE old_unit = settings->*editor.unit;
  // Has to run while the settings still hold the old unit, since the text was typed in it.
  // Clamping keeps a wrong entry from blocking the switch.
  ReadWidth(dialog, editor, settings, TRUE);
  settings->*editor.unit = IsDlgButtonChecked(dialog, kUnitMmRadio) == BST_CHECKED ? 0 : 1;
  const LONG result = DoConstraints(0, dialog, tooltip, radio, -1);
  if (result == kConstraintDeclined || result == kConstraintRefused) {
    settings->*editor.unit = old_unit;
    ShowWidthUnit(dialog, old_unit);
  }
  DispHintControl(dialog, context, hint_dialog);
  SetWidthRange(dialog, editor, *settings);
  ShowWidth(dialog, editor, *settings);
  // Converting can land just outside the rounded limits: 1.0 mm becomes 39, while the inch minimum
  // for 10 is 40. Reading back with clamp stores 40, which is still 10 in mm, and the last call
  // shows 0.040.
  ReadWidth(dialog, editor, settings, TRUE);
  ShowWidth(dialog, editor, *settings);
}

}  // namespace vx::dproc
