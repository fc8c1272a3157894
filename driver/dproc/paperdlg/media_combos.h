// The four media combos that the auto-tray paper and Paper Setting dialogs
// share (type, basis weight, colour, pre-punched), each with its label, the
// model's list it offers, the column of the tray list that decides whether
// it shows, and the field of a tray record it edits; private to the dialogs.
#pragma once

#include <array>

#include <plat/winuser.h>
#include <vx/oemdev.h>
#include <vx/option_entry.h>

namespace vx::dproc {

enum MediaComboId : int { kMediaTypeCombo = 1003, kMediaWeightCombo = 1086, kMediaColorCombo = 1091,
                          kMediaHoleCombo = 1094 };

struct MediaCombo {
  int label;
  int combo;
  const char* column;  // the tray list's column key
};
const std::array<MediaCombo, 4>& MediaCombos();
const MediaCombo* MediaComboOf(int combo);

// Every row of the combo's list, text the display name, item data the row.
void FillMediaCombos(HWND dialog);
// The row whose value equals the record's field (int16, the pre-punched
// state a byte); no selection when none does or without a record.
void SelectMediaCombo(HWND dialog, int combo, const PaperTrayInfo* record);
// The value of the combo's chosen row into the record's field; FALSE (the
// field unchanged) without a choice.
BOOL ReadMediaCombo(HWND dialog, int combo, PaperTrayInfo* record);
// The record's field of the combo as a number, and its setting.
LONG MediaField(const PaperTrayInfo& record, int combo);
void SetMediaField(PaperTrayInfo* record, int combo, LONG value);
// The display name of the list's row for the record's field, or null.
LPCWSTR MediaFieldName(const PaperTrayInfo& record, int combo);
// Shows the label and combo of each column the tray list shows, hides the others.
BOOL IsMediaColumnShown(const MediaCombo& combo);

// Owner draw of the combos: item height 16 and the row's icon and name.
BOOL MeasureMediaCombo(MEASUREITEMSTRUCT* item);
BOOL DrawMediaCombo(const DRAWITEMSTRUCT* item);

}  // namespace vx::dproc
