// What the two colour adjustments of the copy-protect patterns share: a row
// of slider, edit and up-down control bound to one signed field of the
// settings, and the colour drop-down with its 20-pixel rows.
#pragma once

#include <cstddef>

#include <plat/winuser.h>
#include <vx/dlg_disp_string.h>
#include <vx/oemdev.h>
#include <vx/option_entry.h>

#include <dproc/own_backup_dialog.h>

namespace vx::dproc {

inline constexpr int kColourAdjustItemHeight = 20;

struct AdjustRow {
  int slider, edit, spin;
  SHORT OEMDEV::*field;
  LONG low, high;
  DWORD range_message;  // the "MessageStr" entry that states the range
};

// Edit limit 2, spin base 10, spin and slider over low..high.
void PrepareAdjustRow(HWND dialog, const AdjustRow& row);
// The spin and the edit show `value`; the edit's change moves the slider.
void ShowAdjustValue(HWND dialog, const AdjustRow& row, LONG value);
// EN_CHANGE of the edit: its text cut at the first character that is not a
// digit or '-'; a number within the range goes into the field and the slider.
void OnAdjustEdit(HWND dialog, const AdjustRow& row, OEMDEV* settings);
// WM_HSCROLL: when `slider` is the row's, the spin (and so the edit) takes
// its position and the field is read from the edit. TRUE when it was.
BOOL OnAdjustSlider(HWND dialog, const AdjustRow& row, HWND slider, OEMDEV* settings);
// OK's check of the row: TRUE when the edit holds a number within the range
// (stored); otherwise the range message when the data file has it (caption
// entry 1, entry 2 followed by the row's entry with the bounds) and the
// focus on the edit.
BOOL AcceptAdjustRow(HWND dialog, const AdjustRow& row, OEMDEV* settings);

// The colour drop-down: `rows` in list order; the row of `value` selected.
void ShowColourRows(HWND dialog, int combo, const OptionEntry* rows, LONG value);
// The selected colour row's value; FALSE without a selection.
BOOL SelectedColour(HWND dialog, int combo, LONG* value);
// OK's check of the colour drop-down: TRUE with the selected row's value;
// FALSE with the focus on the drop-down when nothing is selected.
BOOL AcceptColour(HWND dialog, int combo, LONG* value);
// WM_MEASUREITEM: the colour drop-down's field and rows are 20 pixels high.
BOOL MeasureColourItem(MEASUREITEMSTRUCT* item, int combo);

// One colour adjustment: its template and strings, its own backup, the
// colour drop-down with its field and rows, its rows of adjustment, help and
// the controls locked without change permission. With `judge_colour` a
// chosen colour is stored at once and judged by the constraint engine (put
// back when refused); otherwise OK stores it.
struct ColourDialog {
  WORD wTemplate;
  DlgDispString* (*pStrings)();
  OwnBackup* own;
  int combo;
  SHORT OEMDEV::*colour;
  OptionEntry* (*colour_rows)();
  const AdjustRow* const* rows;
  size_t row_count;
  const DWORD* help_ids;  // control, context pairs ending at 0
  DWORD help_context;     // of the Help button (9)
  const int* locked;
  size_t locked_count;
  bool judge_colour;
};
// The procedure of a colour adjustment: the own-backup steps, the rows
// prepared and shown at WM_INITDIALOG, the sliders, the edits and the colour
// drop-down (its items 20 pixels high with their swatches), OK (the colour
// and each row checked), Cancel, Default (the colour and the rows' fields
// from the default settings) and help.
INT_PTR ColourDialogProc(const ColourDialog& d, HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace vx::dproc
