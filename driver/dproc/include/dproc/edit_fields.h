// Validation of the free-text and numeric edit fields of the pages and
// dialogs. The rules of each named field (character class, lengths, range,
// character filters, mode, warnings) come from the field's section of the
// device description file, loaded at attach; the dialogs set limits, filter
// while the user types, show the range beside a numeric field and validate a
// field when it is left. The settings import checks imported texts with them.
#pragma once

#include <plat/win.h>

#include <vx/page_context.h>
#include <vx/vpd_file.h>

namespace vx::dproc {

inline constexpr LONG kEditClassWide = 101;   // lengths in characters
inline constexpr LONG kEditClassBytes = 102;  // lengths in ANSI bytes, double-byte characters kept whole
inline constexpr LONG kEditClassFree = 103;   // no length limit
inline constexpr LONG kEditAllowList = 106;
inline constexpr LONG kEditDenyList = 107;
inline constexpr LONG kEditModeFilter = 111;  // filter while typing
inline constexpr LONG kEditModeRange = 112;   // range check with a warning
inline constexpr LONG kEditCheckLength = 113;
inline constexpr LONG kEditModeNone = 114;
inline constexpr LONG kEditNoBound = LONG(0x80000000);
inline constexpr int kEditFilters = 4;  // letters, digits, other below 256, double-byte
inline constexpr int kNamedEditFields = 32;

// Length units of the numeric fields.
inline constexpr LONG kUnitMillimetre = 1;
inline constexpr LONG kUnitTenthMm = 2;
inline constexpr LONG kUnitHundredthInch = 3;
inline constexpr LONG kUnitThousandthInch = 4;
// Rounding of ConvertLength.
inline constexpr LONG kRoundUp = 1;    // towards plus infinity (minimums)
inline constexpr LONG kRoundDown = 2;  // towards minus infinity (maximums)
inline constexpr LONG kRoundNearest = 0;

struct EditFilter {
  LONG nKind;
  DWORD cbData;
  BYTE* pData;  // bytes, or 16-bit codes (lead byte low) for the fourth
};

struct EditFieldDef {
  BYTE part1[12];
  BYTE part2[12];
  LONG nClass;
  LONG nMinLength;
  LONG nMaxLength;
  LONG nMinValue;  // kEditNoBound: none
  LONG nMaxValue;
  LONG nDefault;
  EditFilter Filters[kEditFilters];
  LONG nMode, nModeCaption, nModeText, nRangeFormat, nInchRangeFormat;
  LONG nCheck, nCheckCaption, nCheckText, nCheckFormat, nCheckReserved;
};

// Module state: the definitions of the named fields, from the open device
// description; fields without a section (or with damaged rules) have none.
void LoadEditFieldDefs(VpdFile* file);
void FreeEditFieldDefs();
const EditFieldDef* FindEditFieldDef(LONG control);

void SetEditFieldLimit(HWND dialog, const PageContext* page, LONG control, LONG default_limit);
BOOL FilterEditFieldText(HWND dialog, const PageContext* page, LONG control, LONG, LONG, LONG, LONG limit);
BOOL FilterEditFieldTextRange(HWND dialog, const PageContext* page, LONG control, BOOL decimals, LONG field_unit,
                              LONG display_unit);
void ShowEditRangeText(HWND dialog, const PageContext* page, LONG edit, LONG spin, LONG label, LONG field_unit,
                       LONG display_unit);
BOOL ValidateEditField(HWND dialog, const PageContext* page, LONG control, BOOL decimals, LONG field_unit,
                       LONG display_unit, LONG limit);
BOOL CheckEditField(HWND dialog, LONG control, const EditFieldDef* def, BOOL decimals, LONG field_unit,
                    LONG display_unit, LONG limit);
BOOL FitTextToEditFieldDef(LPCSTR name, LPCWSTR text, LONG max_length);

// Lengths.
void ConvertLength(LONG from, LONG to, LONG rounding, LONG* value);
LONG ParseLength(LPCWSTR text, LONG display_unit);
// Writes `value` (field unit) in the display unit; FALSE when it writes
// nothing. Whole millimetres round by `rounding` (a clamped minimum up, a
// clamped maximum down), so the text reads back inside the range.
BOOL FormatLength(LONG value, LONG field_unit, LONG display_unit, LPWSTR out, DWORD capacity,
                  LONG rounding = kRoundNearest);
// A bound in the display unit as the label and the warnings show it.
void FormatBound(LONG value, LONG display_unit, LPWSTR out, DWORD capacity);

}  // namespace vx::dproc
