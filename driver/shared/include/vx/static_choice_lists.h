// The static choice lists: the module's fixed lists of keywords and values,
// by feature name. Feature rows take their choices from here unless the
// device model supplies the list; the constraint engine turns the option
// names of its rules into values through these rows. Rows are OptionEntry
// rows (144 bytes); each list ends at a row with an empty keyword.
#pragma once

#include <plat/types.h>
#include <vx/option_entry.h>

namespace vx {

// A choice row made at compile time: keyword (cut to fit), value, the default icon.
constexpr OptionEntry ChoiceRow(const char* keyword, LONG value) {
  OptionEntry row{};
  row.head.nSize = sizeof(OptionEntry);
  for (DWORD i = 0; i + 1 < kOptionKeywordSize && keyword[i] != 0; ++i) row.head.szKeyword[i] = keyword[i];
  row.head.nValue = value;
  row.head.sIcon = kOptionDefaultIcon;
  return row;
}

// The end row of a list: its size kept, its keyword empty.
constexpr OptionEntry ChoiceEndRow() {
  OptionEntry row{};
  row.head.nSize = sizeof(OptionEntry);
  return row;
}

struct StaticChoiceList {
  LPCSTR name;       // feature name; null ends the table
  OptionEntry* rows; // null: the feature takes the device model's list
};

inline constexpr DWORD kStaticChoiceListCount = 187;

// The module's table, its end entry included.
StaticChoiceList* StaticChoiceLists();
// The list of `feature` (whole name, case ignored), or null when no entry has
// that name or the entry carries no list.
OptionEntry* FindStaticChoiceList(LPCWSTR feature);
// The entry of `feature`, or null.
StaticChoiceList* FindStaticChoiceEntry(LPCWSTR feature);

// Points "FrontCover_op" and "BackCover_op" at the cover lists of the driver
// (blank, one-sided, two-sided) or of the device (blank, printed).
void SelectCoverModeLists(bool front_by_driver, bool back_by_driver);
// The cover rows of one side, made by the driver or by the device: the rows
// the list of that side points at once selected, and that the device
// description names by keyword.
OptionEntry* CoverModeRows(bool front, bool by_driver);

}  // namespace vx
