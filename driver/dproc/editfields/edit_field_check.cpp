// The common check of an edit field (filter, range, empty text, length cut)
// and the warnings it gives.
#include <algorithm>

#include <plat/commctrl.h>
#include <plat/winuser.h>

#include <dproc/common_helpers.h>
#include <dproc/data_format.h>
#include <dproc/message_tables.h>

#include "edit_field_text.h"
#include "edit_field_warning.h"

namespace vx::dproc {
namespace {

// A bound in the display unit (minimum rounded up, maximum rounded down) as
// the warnings show it; a missing bound is a single space.
void BoundText(LONG bound, LONG rounding, LONG field_unit, LONG display_unit, LPWSTR out, DWORD capacity) {
  // The marker for a missing bound has to be caught before the conversion, which would treat it as
  // a length.
  if (bound == kEditNoBound) {
    lstrcpynW(out, u" ", int(capacity));
    return;
  }
  ConvertLength(field_unit, display_unit, rounding, &bound);
  // A display unit outside the range from millimetre to thousandth inch is passed on as 0.
  FormatBound(bound, display_unit >= kUnitMillimetre && display_unit <= kUnitThousandthInch ? display_unit : 0, out,
              capacity);
}

}  // namespace

namespace editfield {

BOOL Warn(HWND dialog, LONG control, LONG caption, LONG text, LONG format, std::initializer_list<FormatValue> values) {
  WCHAR title[kMessageEntryUnits] = {}, body[kMessageEntryUnits] = {}, pattern[kMessageEntryUnits] = {};
  WCHAR filled[kMessageEntryUnits] = {};
  WCHAR message[2 * kMessageEntryUnits] = {};
  LoadMsgString(DWORD(caption), title, kMessageEntryUnits);
  LoadMsgString(DWORD(text), body, kMessageEntryUnits);
  LoadMsgString(DWORD(format), pattern, kMessageEntryUnits);
  FillDataFormat(filled, kMessageEntryUnits, pattern, values);
  // Each part holds at most kMessageEntryUnits - 1 characters, so both fit in the doubled buffer
  // with one terminator. The second copy starts at the end of the first and gets only the space
  // left.
  lstrcpynW(message, body, int(std::size(message)));
  lstrcpynW(message + lstrlenW(message), filled, int(std::size(message)) - lstrlenW(message));
  MessageBoxW(dialog, message, title, MB_OK | MB_ICONWARNING);
  // With TRUE as the last argument the first one is a window handle. Unlike a plain SetFocus, this
  // message lets the dialog keep its default button in step with the focus.
  SendMessageW(dialog, WM_NEXTDLGCTL, WPARAM(GetDlgItem(dialog, control)), TRUE);
  // The result is fixed so that a check can return the warning's result as its own failure.
  return FALSE;
}

BOOL RangeWarning(HWND dialog, LONG control, const EditFieldDef& def, LONG field_unit, LONG display_unit) {
  WCHAR low[32] = {}, high[32] = {};
  // A bound that converts to 10.4 is shown as 11 when it is the minimum and as 10 when it is the
  // maximum, so the limits shown are themselves allowed.
  BoundText(def.nMinValue, kRoundUp, field_unit, display_unit, low, 32);
  BoundText(def.nMaxValue, kRoundDown, field_unit, display_unit, high, 32);
  const bool inch = display_unit == kUnitHundredthInch || display_unit == kUnitThousandthInch;
  return Warn(dialog, control, def.nModeCaption, def.nModeText, inch ? def.nInchRangeFormat : def.nRangeFormat,
              {low, high});
}

bool OutOfRange(const EditFieldDef& def, LONG value, LONG field_unit, LONG display_unit) {
  // The rounding has to match RangeWarning, or the user could be told a range other than the one
  // tested.
  LONG low = def.nMinValue, high = def.nMaxValue;
  ConvertLength(field_unit, display_unit, kRoundUp, &low);
  ConvertLength(field_unit, display_unit, kRoundDown, &high);
  // The marker is looked for in the original bounds, because the converted copies no longer show
  // it. Both limits are inclusive.
  return (def.nMinValue != kEditNoBound && value < low) || (def.nMaxValue != kEditNoBound && value > high);
}


}  // namespace editfield

BOOL CheckEditField(HWND dialog, LONG control, const EditFieldDef* def, BOOL decimals, LONG field_unit,
                    LONG display_unit, LONG limit) {
  using namespace editfield;
  // A field without a definition, without a mode or without a control passes unchecked.
  if (def == nullptr || def->nMode == kEditModeNone) return TRUE;
  HWND edit = GetDlgItem(dialog, control);
  if (edit == nullptr) return TRUE;
  const LONG effective = EffectiveLimit(*def, limit);
  FieldText text = ReadFieldText(edit);
  // Taken before any text is written back, since SetWindowTextW resets the selection.
  Selection selection = GetSelection(edit);
  if (!text.empty()) {
    FieldText filtered = text;
    const int removed = FilterFieldText(*def, &filtered);
    if (removed > 0 && def->nMode == kEditModeFilter) {
      text = filtered;
      // Both ends move left by the number of removed characters and stop at 0: with 2 removed, 5
      // becomes 3 and 1 becomes 0. Comparing first keeps the unsigned subtraction from wrapping.
      selection.start = selection.start > DWORD(removed) ? selection.start - removed : 0;
      selection.end = selection.end > DWORD(removed) ? selection.end - removed : 0;
      SetWindowTextW(edit, text.wide.c_str());
      SetSelection(edit, selection);
    } else if (removed > 0 && def->nMode == kEditModeRange) {
      // In range mode the text is left as typed and the user is warned; the filtered copy only
      // serves to detect unwanted characters.
      return RangeWarning(dialog, control, *def, field_unit, display_unit);
    } else if (def->nMode == kEditModeRange && (decimals || text.AllDigits())) {
      // Without decimals, only a text made up of digits is parsed and compared.
      if (OutOfRange(*def, ParseLength(text.wide.c_str(), display_unit), field_unit, display_unit))
        return RangeWarning(dialog, control, *def, field_unit, display_unit);
    }
  }
  // An empty field fails only if its definition asks for a minimum length.
  if (text.empty() && def->nMode == kEditModeRange && def->nClass != kEditClassFree && def->nMinLength > 0)
    return RangeWarning(dialog, control, *def, field_unit, display_unit);
  // The length is measured after filtering, so removed characters do not count towards the limit.
  // The cut is silent and the check still succeeds.
  if (text.Length(def->nClass) > effective) {
    CutFieldText(def->nClass, effective, &text);
    SetWindowTextW(edit, text.wide.c_str());
    SetSelection(edit, selection);
  }
  return TRUE;
}

}  // namespace vx::dproc
