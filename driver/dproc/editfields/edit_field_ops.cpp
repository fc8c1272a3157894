// What the dialogs call for their edit fields: the length limit, filtering
// while typing, the range label and spin range, validation when the field is
// left; and the check of imported texts.
#include <algorithm>
#include <cctype>

#include <plat/commctrl.h>
#include <plat/text.h>
#include <plat/winuser.h>

#include <dproc/edit_fields.h>

#include "named_edit_fields.h"

#include "edit_field_text.h"
#include "edit_field_warning.h"

namespace vx::dproc {

namespace {

using namespace editfield;

// Applies a field's loaded definition to its control in a dialog. The dialog entry points look the
// definition up by control id; without one, the limit falls back to the caller's default, the
// filters and the range label do nothing, and validation passes. While the user types, only
// filter-mode fields reach CheckEditField. When the field is left, ValidateEditField runs the
// length check first, and then the mode decides between the range check, nothing and clamping.
// FitTextToEditFieldDef needs no window: it finds the definition by name and only answers whether
// a text fits.
bool IsUnit(LONG unit) { return unit >= kUnitMillimetre && unit <= kUnitThousandthInch; }

// The length check: classes 101 and 102 between the minimum length (when a
// maximum length is set) and the effective limit.
BOOL CheckLength(HWND dialog, LONG control, const EditFieldDef& def, LONG limit) {
  if (def.nClass != kEditClassWide && def.nClass != kEditClassBytes) return TRUE;
  HWND edit = GetDlgItem(dialog, control);
  if (edit == nullptr) return TRUE;
  const LONG effective = EffectiveLimit(def, limit);
  const LONG length = ReadFieldText(edit).Length(def.nClass);
  // With a minimum of 4, a maximum of 8 and a caller's limit of 16, the effective limit is 8:
  // texts of 4 to 8 pass, while 3 or 9 bring the warning with the values 4 and 8.
  if ((def.nMaxLength == 0 || length >= def.nMinLength) && length <= effective) return TRUE;
  return Warn(dialog, control, def.nCheckCaption, def.nCheckText, def.nCheckFormat, {def.nMinLength, effective});
}

// Clamping: a value outside the range becomes the bound it passed.
BOOL Clamp(HWND dialog, LONG control, const EditFieldDef& def, BOOL decimals, LONG field_unit, LONG display_unit) {
  HWND edit = GetDlgItem(dialog, control);
  if (edit == nullptr) return TRUE;
  FieldText text = ReadFieldText(edit);
  FieldText filtered = text;
  // The filter runs on a copy and only its count matters here: a text that is empty or holds a
  // refused character is left as typed. Without decimals the same goes for anything but digits, so
  // a minus sign also prevents clamping.
  if (text.empty() || FilterFieldText(def, &filtered) > 0 || (!decimals && !text.AllDigits())) return TRUE;
  const LONG value = ParseLength(text.wide.c_str(), display_unit);
  LONG low = def.nMinValue, high = def.nMaxValue;
  // Both bounds round into the range, so a converted bound never lies outside the field's own.
  // From millimetres to hundredths of an inch, a minimum of 100 gives 393.7 and becomes 394; a
  // maximum of 297 gives 1169.3 and becomes 1169.
  ConvertLength(field_unit, display_unit, kRoundUp, &low);
  ConvertLength(field_unit, display_unit, kRoundDown, &high);
  WCHAR shown[32] = {};
  BOOL written = FALSE;
  // The no-bound mark is tested on the definition's values, because the conversion above may have
  // changed it in the local copies.
  if (def.nMinValue != kEditNoBound && value < low) {
    written = FormatLength(def.nMinValue, field_unit, display_unit, shown, 32, kRoundUp);
  } else if (def.nMaxValue != kEditNoBound && value > high) {
    written = FormatLength(def.nMaxValue, field_unit, display_unit, shown, 32, kRoundDown);
  }
  // FormatLength fails when only one of the two units is a length unit; the field then keeps its
  // text.
  if (written) {
    // Setting the text resets the caret, so the selection is read before and put back after.
    const Selection selection = GetSelection(edit);
    SetWindowTextW(edit, shown);
    SetSelection(edit, selection);
  }
  return TRUE;
}

// The comparison ends with the shorter name, so "Prof" agrees with "Prof_FileName", and the first
// agreeing row of the table is taken. The casts keep characters above 127 from reaching tolower as
// negative values.
bool NamesAgree(LPCSTR a, LPCSTR b) {
  for (; *a != 0 && *b != 0; ++a, ++b)
    if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b))) return false;
  return true;
}

}  // namespace

void SetEditFieldLimit(HWND dialog, const PageContext*, LONG control, LONG default_limit) {
  const EditFieldDef* def = FindEditFieldDef(control);
  if (def != nullptr && def->nClass == kEditClassFree) return;
  // The edit control counts characters here, whereas CheckLength counts bytes for class 102, so a
  // text within this limit can still be too long there.
  SendDlgItemMessageW(dialog, control, EM_LIMITTEXT, WPARAM(def != nullptr ? def->nMaxLength : default_limit), 0);
}

BOOL FilterEditFieldText(HWND dialog, const PageContext*, LONG control, LONG, LONG, LONG, LONG limit) {
  const EditFieldDef* def = FindEditFieldDef(control);
  if (def != nullptr && def->nMode == kEditModeFilter) CheckEditField(dialog, control, def, FALSE, 0, 0, limit);
  return TRUE;
}

BOOL FilterEditFieldTextRange(HWND dialog, const PageContext*, LONG control, BOOL decimals, LONG field_unit,
                              LONG display_unit) {
  const EditFieldDef* def = FindEditFieldDef(control);
  if (def != nullptr && def->nMode == kEditModeFilter)
    CheckEditField(dialog, control, def, decimals, field_unit, display_unit, 16);
  return TRUE;
}

void ShowEditRangeText(HWND dialog, const PageContext*, LONG edit, LONG spin, LONG label, LONG field_unit,
                       LONG display_unit) {
  const EditFieldDef* def = FindEditFieldDef(edit);
  if (def == nullptr) return;
  LONG low = def->nMinValue, high = def->nMaxValue;
  ConvertLength(field_unit, display_unit, kRoundUp, &low);
  ConvertLength(field_unit, display_unit, kRoundDown, &high);
  WCHAR low_text[32] = {}, high_text[32] = {}, text[96] = {};
  // A display unit that is not a length is passed as 0, which makes FormatBound write the plain
  // number.
  FormatBound(low, IsUnit(display_unit) ? display_unit : 0, low_text, 32);
  FormatBound(high, IsUnit(display_unit) ? display_unit : 0, high_text, 32);
  const LPCWSTR unit = display_unit == kUnitMillimetre || display_unit == kUnitTenthMm ? u"mm "
                       : IsUnit(display_unit)                                          ? u"inch "
                                                                                       : u"";
  // The longer of the two bound texts sets the typing limit: with texts of 4 and 5 characters, 5
  // can be typed.
  SendDlgItemMessageW(dialog, edit, EM_LIMITTEXT, WPARAM(std::max(lstrlenW(low_text), lstrlenW(high_text))), 0);
  // The spin control works in whole counts of the display unit, the same numbers ParseLength
  // yields, not in the field's unit.
  SendDlgItemMessageW(dialog, spin, UDM_SETRANGE32, WPARAM(low), LPARAM(high));
  _snwprintf(text, 96, u"%s[%s...%s]", unit, low_text, high_text);
  SetDlgItemTextW(dialog, label, text);
}

BOOL ValidateEditField(HWND dialog, const PageContext*, LONG control, BOOL decimals, LONG field_unit,
                       LONG display_unit, LONG limit) {
  const EditFieldDef* def = FindEditFieldDef(control);
  if (def == nullptr) return TRUE;
  // One missing bound is enough to count as unbounded; a field with both bounds skips the length
  // check and is judged by its value alone.
  const bool unbounded = def->nMinValue == kEditNoBound || def->nMaxValue == kEditNoBound;
  if (def->nCheck == kEditCheckLength && !decimals && unbounded && !CheckLength(dialog, control, *def, limit))
    return FALSE;
  if (def->nMode == kEditModeRange) return CheckEditField(dialog, control, def, decimals, field_unit, display_unit, limit);
  if (def->nMode == kEditModeNone) return TRUE;
  // Every remaining mode, the filter mode included, ends in clamping, which corrects the field and
  // does not refuse it.
  return Clamp(dialog, control, *def, decimals, field_unit, display_unit);
}

BOOL FitTextToEditFieldDef(LPCSTR name, LPCWSTR text, LONG max_length) {
  if (name == nullptr) return TRUE;
  const NamedEditField* row = NamedEditFields();
  const NamedEditField* end = row + kNamedEditFields;
  while (row != end && !NamesAgree(row->szName, name)) ++row;
  // A name without a row, a row without a loaded definition and a field without a mode all set no
  // rule, so the text is accepted.
  if (row == end || row->pDef == nullptr || row->pDef->nMode == kEditModeNone) return TRUE;
  const EditFieldDef& def = *row->pDef;
  FieldText field = MakeFieldText(text != nullptr ? text : u"");
  // One refused character rejects the whole text; the filtered copy is dropped and the caller's
  // text stays as it was.
  if (FilterFieldText(def, &field) > 0) return FALSE;
  if (def.nClass != kEditClassWide && def.nClass != kEditClassBytes) return TRUE;
  const LONG limit = std::min(max_length, def.nMaxLength);
  const LONG length = field.Length(def.nClass);
  // With max_length 32, a maximum of 8 and a minimum of 4, lengths 4 to 8 fit. A null text counts
  // as empty and fails as soon as a minimum is set.
  return length <= limit && !(def.nMinLength > 0 && length < def.nMinLength);
}

}  // namespace vx::dproc
